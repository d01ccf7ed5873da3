// Files: OpenFile, _lcreat, _lread, _lwrite, _llseek, _lclose, and the program's own file name.
// Handles are small numbers into a table of this layer, as the old system's file handles
// were, so that a stale or made-up handle reaches no file of the process.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <string>

#include "platform/internal/core.h"
#include "platform/internal/sys.h"

namespace plat {
namespace {

// The old system's error numbers, as OFSTRUCT::nErrCode reports them.
constexpr UINT kErrFileNotFound = 2;
constexpr UINT kErrPathNotFound = 3;
constexpr UINT kErrTooManyOpen = 4;
constexpr UINT kErrAccessDenied = 5;
constexpr UINT kErrDiskFull = 39;
constexpr UINT kErrGeneral = 31;

constexpr int kFirstHandle = 5;  // 0 to 4 were the standard devices
constexpr int kMaxOpenFiles = 32;
std::array<int, kMaxOpenFiles> g_open_fds = [] {
  std::array<int, kMaxOpenFiles> a;
  a.fill(-1);
  return a;
}();

int g_injected_error = 0;

int fd_of(HFILE file) {
  if (file == StandardOutputFile || file == StandardErrorFile)
    return standard_files_open() ? file : -1;
  int slot = file - kFirstHandle;
  if (slot < 0 || slot >= kMaxOpenFiles) return -1;
  return g_open_fds[slot];
}

bool parent_exists(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return true;
  struct stat st;
  std::string dir = slash == 0 ? "/" : path.substr(0, slash);
  return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

UINT error_number(int err, const std::string& path) {
  switch (err) {
    case ENOENT: return parent_exists(path) ? kErrFileNotFound : kErrPathNotFound;
    case ENOTDIR: return kErrPathNotFound;
    case EMFILE:
    case ENFILE: return kErrTooManyOpen;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY: return kErrAccessDenied;
    case ENOSPC:
    case EDQUOT: return kErrDiskFull;
    default: return kErrGeneral;
  }
}

bool is_bare_name(const char* name) { return std::strpbrk(name, "\\/:") == nullptr; }

bool is_directory(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Where an existing file of this name is: a bare name in the program directory, then in the
// current directory; any other name where it points. A file only read may also come from
// the installed data directory.
bool find_existing(const char* name, bool to_read, std::string& path, UINT& err) {
  if (is_bare_name(name)) {
    std::string in_program = to_read ? program_file_to_read(name) : program_file(name);
    struct stat st;
    if (::stat(in_program.c_str(), &st) == 0) {
      path = in_program;
      return true;
    }
  }
  if (!real_path(name, path, to_read)) {
    err = kErrPathNotFound;
    return false;
  }
  if (::access(path.c_str(), F_OK) != 0) {
    err = error_number(errno, path);
    return false;
  }
  return true;
}

// Where a new file of this name goes: a bare name into the program directory, beside the
// files the program looks for there first.
bool place_new(const char* name, std::string& path, UINT& err) {
  if (is_bare_name(name)) {
    path = program_file(name);
    return true;
  }
  if (real_path(name, path)) return true;
  err = kErrPathNotFound;
  return false;
}

// The name as the program would see it: under the program folder when it lies there or in
// the installed data directory that stands in for it.
void program_view(const std::string& path, char* out, size_t size) {
  std::string shown = path;
  for (const std::string* dir : {&program_dir(), &installed_data_dir()}) {
    if (!dir->empty() && path.size() > dir->size() && path.compare(0, dir->size(), *dir) == 0 &&
        path[dir->size()] == '/') {
      shown = std::string(kProgramFolder) + "\\" + path.substr(dir->size() + 1);
      std::replace(shown.begin(), shown.end(), '/', '\\');
      break;
    }
  }
  size_t n = std::min(shown.size(), size - 1);
  std::memcpy(out, shown.data(), n);
  out[n] = '\0';
}

HFILE add_handle(int fd, UINT& err) {
  for (int slot = 0; slot < kMaxOpenFiles; ++slot) {
    if (g_open_fds[slot] < 0) {
      g_open_fds[slot] = fd;
      return static_cast<HFILE>(kFirstHandle + slot);
    }
  }
  ::close(fd);
  err = kErrTooManyOpen;
  return HFILE_ERROR;
}

HFILE open_path(const std::string& path, int flags, UINT& err) {
  if (!(flags & O_CREAT) && is_directory(path)) {  // the old system opened no directory
    errno = EISDIR;
    err = kErrAccessDenied;
    return HFILE_ERROR;
  }
  if ((flags & O_ACCMODE) != O_RDONLY && injected_write_error(false)) {
    errno = injected_write_error(false);  // as the kernel would say it
    err = error_number(errno, path);
    return HFILE_ERROR;
  }
  int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0644);
  if (fd < 0) {
    err = error_number(errno, path);
    return HFILE_ERROR;
  }
  return add_handle(fd, err);
}

int access_flags(UINT style) {
  switch (style & 3) {
    case OF_WRITE: return O_WRONLY;
    case OF_READWRITE: return O_RDWR;
    default: return O_RDONLY;
  }
}

}  // namespace

void fail_file_writes(int error) { g_injected_error = error; }

int injected_write_error(bool writing_data) {
  bool at_data = g_injected_error == ENOSPC || g_injected_error == EDQUOT;
  return at_data == writing_data ? g_injected_error : 0;
}

}  // namespace plat

using namespace plat;

HFILE OpenFile(LPCSTR fileName, OFSTRUCT* of, UINT style) {
  OFSTRUCT scratch;
  if (!of) of = &scratch;
  std::memset(of, 0, sizeof *of);
  of->cBytes = sizeof *of;
  of->fFixedDisk = 1;
  if (!fileName || !*fileName) {
    of->nErrCode = kErrFileNotFound;
    return HFILE_ERROR;
  }

  UINT err = 0;
  std::string path;
  bool creating = (style & OF_CREATE) != 0;
  // Only a file opened to be read, and not to be deleted, may be an installed one.
  bool to_read = (style & 3) == OF_READ && !(style & OF_DELETE);
  bool found =
      creating ? place_new(fileName, path, err) : find_existing(fileName, to_read, path, err);
  if (!found) {
    of->nErrCode = err;
    return HFILE_ERROR;
  }
  program_view(path, of->szPathName, sizeof of->szPathName);

  if (style & OF_PARSE) return 0;
  if (style & OF_DELETE) {
    if (::unlink(path.c_str()) != 0) {
      of->nErrCode = error_number(errno, path);
      return HFILE_ERROR;
    }
    return 1;
  }

  int flags = creating ? O_RDWR | O_CREAT | O_TRUNC : access_flags(style);
  HFILE h = open_path(path, flags, err);
  if (h == HFILE_ERROR) {
    of->nErrCode = err;
    return HFILE_ERROR;
  }
  if (style & OF_EXIST) {  // the file is opened to prove it is there, and closed again
    _lclose(h);
  }
  return h;
}

HFILE _lcreat(LPCSTR fileName, int16_t attribute) {
  (void)attribute;  // read-only, hidden and system bits have no meaning here
  UINT err = 0;
  std::string path;
  if (!fileName || !*fileName || !place_new(fileName, path, err)) return HFILE_ERROR;
  return open_path(path, O_RDWR | O_CREAT | O_TRUNC, err);
}

BOOL CreateFileWhole(LPCSTR fileName, OFSTRUCT* of, const void* data, UINT count) {
  OFSTRUCT scratch;
  if (!of) of = &scratch;
  std::memset(of, 0, sizeof *of);
  of->cBytes = sizeof *of;
  of->fFixedDisk = 1;
  UINT err = kErrFileNotFound;
  std::string path;
  if (!fileName || !*fileName || (!data && count) || !place_new(fileName, path, err)) {
    of->nErrCode = err;
    return FALSE;
  }
  program_view(path, of->szPathName, sizeof of->szPathName);
  if (!replace_file(path, {static_cast<const char*>(data), count}, new_file_mode() & 0644)) {
    of->nErrCode = error_number(errno, path);
    return FALSE;
  }
  return TRUE;
}

UINT _lread(HFILE file, void* buffer, UINT count) {
  int fd = fd_of(file);
  if (fd < 0 || (!buffer && count)) return static_cast<UINT>(-1);
  auto* out = static_cast<char*>(buffer);
  UINT done = 0;
  while (done < count) {
    ssize_t n = ::read(fd, out + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return done ? done : static_cast<UINT>(-1);
    if (n == 0) break;  // end of file: a short count
    done += static_cast<UINT>(n);
  }
  return done;
}

UINT _lwrite(HFILE file, const void* buffer, UINT count) {
  int fd = fd_of(file);
  if (fd < 0) return static_cast<UINT>(-1);
  if (count == 0) {  // the old call cut the file at the current position
    off_t pos = ::lseek(fd, 0, SEEK_CUR);
    return pos >= 0 && ::ftruncate(fd, pos) == 0 ? 0 : static_cast<UINT>(-1);
  }
  if (!buffer) return static_cast<UINT>(-1);
  if (int injected = injected_write_error(true)) {
    errno = injected;
    return static_cast<UINT>(-1);
  }
  auto* in = static_cast<const char*>(buffer);
  UINT done = 0;
  while (done < count) {
    ssize_t n = ::write(fd, in + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return done ? done : static_cast<UINT>(-1);  // a full disk: what fitted
    done += static_cast<UINT>(n);
  }
  return done;
}

LONG _llseek(HFILE file, LONG offset, int16_t origin) {
  int fd = fd_of(file);
  int whence = origin == SeekFromStart     ? SEEK_SET
               : origin == SeekFromCurrent ? SEEK_CUR
               : origin == SeekFromEnd     ? SEEK_END
                                           : -1;
  if (fd < 0 || whence < 0) return -1;
  off_t pos = ::lseek(fd, offset, whence);
  if (pos < 0 || pos > 0x7FFFFFFF) return -1;
  return static_cast<LONG>(pos);
}

HFILE _lclose(HFILE file) {
  int fd = fd_of(file);
  if (fd < 0 || file < kFirstHandle) return HFILE_ERROR;
  g_open_fds[file - kFirstHandle] = -1;
  return ::close(fd) == 0 ? 0 : HFILE_ERROR;
}

int16_t GetDesktopPathName(LPCSTR name, LPSTR buffer, int16_t size) {
  std::string path;
  if (!buffer || size <= 0 || !plat::real_path(name, path, false)) return 0;
  if (path.size() > 1 && path.back() == '/') path.pop_back();  // the folder, not its slash
  const size_t kept = std::min(path.size(), static_cast<size_t>(size - 1));
  std::memcpy(buffer, path.data(), kept);
  buffer[kept] = '\0';
  return static_cast<int16_t>(kept);
}

UINT GetSystemDirectory(LPSTR buffer, UINT size) {
  std::string dir = std::string(kProgramFolder) + "\\SYSTEM";
  if (!buffer || size == 0) return static_cast<UINT>(dir.size() + 1);
  if (dir.size() >= size) return static_cast<UINT>(dir.size() + 1);  // the size it needs
  std::memcpy(buffer, dir.c_str(), dir.size() + 1);
  return static_cast<UINT>(dir.size());
}
