// Scratch files: where a file's new content is written before it is renamed into place.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/internal/core.h"
#include "platform/internal/sys.h"

namespace plat {
namespace {

// What follows the file's own name in the name of its scratch file, then the six characters
// mkstemp fills in. No file the program did not make carries it, so a scratch file left by a
// killed run can be told from a file of the user's.
constexpr std::string_view kScratchTag = ".zembrapp-scratch-";
constexpr size_t kUniqueChars = 6;

std::string directory_part(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

std::string name_part(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool unique_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Whether `entry` is the name of a scratch file of a file called `owner` (any owner when empty).
bool scratch_name(std::string_view entry, std::string_view owner) {
  if (entry.size() < kScratchTag.size() + kUniqueChars) return false;
  size_t tag_at = entry.size() - kUniqueChars - kScratchTag.size();
  if (entry.substr(tag_at, kScratchTag.size()) != kScratchTag) return false;
  if (!owner.empty() && entry.substr(0, tag_at) != owner) return false;
  for (char c : entry.substr(entry.size() - kUniqueChars))
    if (!unique_char(c)) return false;
  return tag_at > 0;
}

// Removes from `dir` the regular files that are scratch files of `owner`.
void remove_scratch_in(const std::string& dir, std::string_view owner) {
  DIR* d = ::opendir(dir.c_str());
  if (!d) return;
  while (dirent* e = ::readdir(d)) {
    if (!scratch_name(e->d_name, owner)) continue;
    struct stat st;
    std::string path = dir + "/" + e->d_name;
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(path.c_str());
  }
  ::closedir(d);
}

}  // namespace

int make_scratch(const std::string& target, mode_t mode, std::string& scratch) {
  scratch = target + std::string(kScratchTag) + std::string(kUniqueChars, 'X');
  int fd = ::mkostemp(scratch.data(), O_CLOEXEC);
  if (fd < 0) {
    scratch.clear();
    return -1;
  }
  ::fchmod(fd, mode);
  return fd;
}

bool put_scratch_in_place(const std::string& scratch, const std::string& target) {
  if (::rename(scratch.c_str(), target.c_str()) != 0) return false;
  int dir = ::open(directory_part(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);  // the new file is in place either way; this only makes it last
    ::close(dir);
  }
  return true;
}

bool replace_file(const std::string& target, std::string_view data, mode_t mode) {
  if (int err = injected_write_error(false)) {
    errno = err;
    return false;
  }
  std::string scratch;
  int fd = make_scratch(target, mode, scratch);
  if (fd < 0) return false;
  size_t done = 0;
  int err = injected_write_error(true);
  while (done < data.size() && !err) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) err = n < 0 ? errno : ENOSPC;
    else done += static_cast<size_t>(n);
  }
  if (!err && ::fsync(fd) != 0) err = errno;
  if (::close(fd) != 0 && !err) err = errno;
  if (!err && !put_scratch_in_place(scratch, target)) err = errno;
  if (err) {
    ::unlink(scratch.c_str());
    errno = err;
    return false;
  }
  return true;
}

void remove_stale_scratch(const std::string& target) {
  remove_scratch_in(directory_part(target), name_part(target));
}

void remove_stale_scratch_files() { remove_scratch_in(program_dir(), {}); }

mode_t new_file_mode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace plat
