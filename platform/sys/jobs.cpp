// Jobs of the command line, the program's named reports, and the user's documents folder.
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
  const std::string dir = plat::documents_dir();
  if (dir.empty() || dir.size() >= static_cast<size_t>(size)) return 0;
  std::memcpy(buffer, dir.c_str(), dir.size() + 1);
  return static_cast<int16_t>(dir.size());
}
