// The program's view of paths: its directory as C:\ZEMBRA, backslashes, names without case;
// the installed data and library directories behind it.
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <cctype>
#include <cstring>

#include "platform/internal/core.h"
#include "platform/internal/sys.h"

namespace plat {

namespace {

std::string g_data_dir;     // empty: not installed
std::string g_library_dir;  // empty: libraries are in the program directory

bool exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

// When `path` is missing but its directory holds the same name in another case, that entry.
std::string with_existing_case(const std::string& path) {
  if (exists(path)) return path;
  size_t slash = path.rfind('/');
  std::string dir = slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
  std::string leaf = slash == std::string::npos ? path : path.substr(slash + 1);
  if (leaf.empty()) return path;
  DIR* d = ::opendir(dir.c_str());
  if (!d) return path;
  std::string found = path;
  while (dirent* e = ::readdir(d)) {
    if (::strcasecmp(e->d_name, leaf.c_str()) == 0) {
      found = (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + e->d_name;
      break;
    }
  }
  ::closedir(d);
  return found;
}

// Length of the program folder prefix at the start of `name` (with its separator), or 0.
// `name` has its backslashes turned into slashes already.
size_t program_folder_prefix(const std::string& name) {
  std::string folder = kProgramFolder;
  for (char& c : folder)
    if (c == '\\') c = '/';
  size_t n = folder.size();
  if (name.size() < n || ::strncasecmp(name.c_str(), folder.c_str(), n) != 0) return 0;
  if (name.size() == n) return n;
  return name[n] == '/' ? n + 1 : 0;
}

}  // namespace

void set_installed_dirs(std::string data_dir, std::string library_dir) {
  g_data_dir = std::move(data_dir);
  g_library_dir = std::move(library_dir);
}
const std::string& installed_data_dir() { return g_data_dir; }

std::string program_file(const std::string& bare_name) {
  const std::string& dir = program_dir();
  std::string path = dir.empty() ? bare_name : dir + "/" + bare_name;
  return with_existing_case(path);
}

std::string program_file_to_read(const std::string& bare_name) {
  std::string own = program_file(bare_name);
  if (g_data_dir.empty() || bare_name.empty() || exists(own)) return own;
  std::string installed = with_existing_case(g_data_dir + "/" + bare_name);
  return exists(installed) ? installed : own;
}

std::string library_file(const std::string& bare_name) {
  if (g_library_dir.empty()) return program_file(bare_name);
  return with_existing_case(g_library_dir + "/" + bare_name);
}

bool real_path(const char* name, std::string& out, bool to_read) {
  if (!name || !*name) return false;
  std::string p(name);
  for (char& c : p)
    if (c == '\\') c = '/';
  if (size_t skip = program_folder_prefix(p)) {
    out = to_read ? program_file_to_read(p.substr(skip)) : program_file(p.substr(skip));
    return true;
  }
  bool drive = p.size() >= 2 && std::isalpha(static_cast<unsigned char>(p[0])) && p[1] == ':';
  if (drive) return false;  // a drive other than the program's folder
  out = with_existing_case(p);
  return true;
}

}  // namespace plat
