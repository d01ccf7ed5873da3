// The desktop program's directories: the build tree's bin directory, or, installed, the
// user's own directory with the installed data and library directories behind it.
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/internal/sys.h"

namespace plat {

const char* const kDataDirFromBin = ZEM_DATA_DIR_FROM_BIN;
const char* const kLibraryDirFromBin = ZEM_LIBRARY_DIR_FROM_BIN;

namespace {

constexpr const char* kUserDirName = "zembra";

bool is_directory(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The absolute path without "..", or empty when it does not exist.
std::string resolved(const std::string& path) {
  char buffer[PATH_MAX];
  return ::realpath(path.c_str(), buffer) ? std::string(buffer) : std::string();
}

// $XDG_DATA_HOME, or ~/.local/share when it is unset or not absolute (the base directory
// rules ignore a relative one).
std::string user_data_home() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return xdg;
  const char* home = std::getenv("HOME");
  if (!home || !*home) {
    const passwd* pw = ::getpwuid(::getuid());
    home = pw ? pw->pw_dir : nullptr;
  }
  return home && *home ? std::string(home) + "/.local/share" : std::string();
}

// Makes `path` and any missing directory above it, private to the user as the base
// directory rules ask.
bool make_directories(const std::string& path, std::string& why) {
  for (size_t slash = 1; slash != std::string::npos;) {
    slash = path.find('/', slash + 1);
    std::string part = path.substr(0, slash);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
      why = "cannot make the directory " + part + " (" + std::strerror(errno) + ")";
      return false;
    }
  }
  if (!is_directory(path)) {
    why = path + " is not a directory";
    return false;
  }
  return true;
}

}  // namespace

bool choose_program_dirs(const std::string& exe_dir, const std::string& dir_option,
                         ProgramDirs& out, std::string& why) {
  out = {};
  out.data = resolved(exe_dir + "/" + kDataDirFromBin);
  if (!out.data.empty()) {
    std::string library = exe_dir + "/" + kLibraryDirFromBin;
    out.library = resolved(library);
    if (out.library.empty()) out.library = library;  // a load from it says what is missing
  }

  if (!dir_option.empty()) {
    if (!is_directory(dir_option)) {
      why = "no program directory " + dir_option;
      return false;
    }
    out.program = dir_option;
    return true;
  }
  if (out.data.empty()) {
    out.program = exe_dir;
    return true;
  }
  std::string home = user_data_home();
  if (home.empty()) {
    why = "no home directory to keep your files in";
    return false;
  }
  out.program = home + "/" + kUserDirName;
  return make_directories(out.program, why);
}

}  // namespace plat
