// The desktop's places and programs: the user's documents directory, and handing a file to
// the program the desktop opens that kind of file with.
#include <pwd.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "platform/internal/sys.h"

namespace plat {
namespace {

bool is_directory(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string home_directory() {
  const char* home = std::getenv("HOME");
  if (home && *home) return home;
  const passwd* pw = ::getpwuid(::getuid());
  return pw && pw->pw_dir ? pw->pw_dir : "";
}

// What `xdg-user-dir DOCUMENTS` prints, without its line end; empty when it cannot be run.
std::string xdg_documents() {
  std::FILE* pipe = ::popen("xdg-user-dir DOCUMENTS 2>/dev/null", "r");
  if (!pipe) return "";
  char line[PATH_MAX];
  std::string out;
  if (std::fgets(line, sizeof line, pipe)) out = line;
  ::pclose(pipe);
  while (!out.empty() && (out.back() == '\n' || out.back() == '/')) out.pop_back();
  return out;
}

}  // namespace

std::string documents_dir() {
  std::string dir = xdg_documents();
  return dir.empty() || dir[0] != '/' || !is_directory(dir) ? home_directory() : dir;
}

bool open_with_desktop(const std::string& path) {
  // A shell starts the opener in the background and ends at once, so that nothing waits for
  // the opener and no zombie is left; it ends with 127 when there is no opener to start.
  static const char kScript[] =
      "command -v xdg-open >/dev/null 2>&1 || exit 127; xdg-open \"$1\" >/dev/null 2>&1 &";
  const char* argv[] = {"sh", "-c", kScript, "sh", path.c_str(), nullptr};
  pid_t shell;
  if (::posix_spawnp(&shell, "sh", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0)
    return false;
  int status = 0;
  while (::waitpid(shell, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace plat
