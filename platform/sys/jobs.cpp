// Jobs of the command line, the program's named reports, and the user's documents folder.
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/internal/core.h"
#include "platform/internal/sys.h"

namespace plat {
namespace {

constexpr const char* kExportHistory = "--export-history";
constexpr const char* kAllUsers = "--all";
// The instance a job's entry point gets, as run_program gives the program's own.
constexpr uint16_t kJobInstance = 0x2000;

struct ReportSlot {
  std::string name;
  ReportFn report = nullptr;
};
std::array<ReportSlot, 8> g_reports;
bool g_job_running = false;

// The argument for WinMain: in double quotes, a quote inside doubled.
std::string quoted(const std::string& argument) {
  std::string out = "\"";
  for (char c : argument) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

std::string absolute(const std::string& path) {
  if (path.empty() || path[0] == '/') return path;
  char cwd[PATH_MAX];
  return ::getcwd(cwd, sizeof cwd) ? std::string(cwd) + "/" + path : path;
}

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

bool standard_files_open() { return g_job_running; }

int run_program_job(EntryPoint entry, const std::string& command_line) {
  std::string line = command_line;
  g_job_running = true;
  const int status = entry(HINSTANCE(kJobInstance), HINSTANCE(), line.data(), SW_HIDE);
  g_job_running = false;
  return status;
}

int read_job_arguments(int argc, char** argv, int i, std::string& job, std::string& why) {
  if (std::strcmp(argv[i], kExportHistory) != 0) return i;
  if (i + 1 >= argc) {
    why = std::string(kExportHistory) + " takes a user's name or " + kAllUsers;
    return -1;
  }
  std::string who = argv[i + 1];
  job = std::string(kExportHistory) + " " + (who == kAllUsers ? who : quoted(who));
  int next = i + 2;
  if (next < argc && argv[next][0] != '-') job += " " + quoted(absolute(argv[next++]));
  return next;
}

bool run_report(const std::string& name, const std::function<void(std::string_view)>& line) {
  for (const ReportSlot& slot : g_reports) {
    if (slot.report && slot.name == name) {
      static const std::function<void(std::string_view)>* g_line = nullptr;
      g_line = &line;
      slot.report([](LPCSTR text) { (*g_line)(text); });
      return true;
    }
  }
  return false;
}

}  // namespace plat

void RegisterReport(LPCSTR name, ReportFn report) {
  using plat::g_reports;
  for (plat::ReportSlot& slot : g_reports) {
    if (slot.report && slot.name == name) {
      slot.report = report;
      return;
    }
  }
  for (plat::ReportSlot& slot : g_reports) {
    if (!slot.report) {
      slot = {name, report};
      return;
    }
  }
}

int16_t GetDocumentsDirectory(LPSTR buffer, int16_t size) {
  if (!buffer || size <= 0) return 0;
  std::string dir = plat::xdg_documents();
  if (dir.empty() || dir[0] != '/' || !plat::is_directory(dir)) dir = plat::home_directory();
  if (dir.empty() || dir.size() >= static_cast<size_t>(size)) return 0;
  std::memcpy(buffer, dir.c_str(), dir.size() + 1);
  return static_cast<int16_t>(dir.size());
}
