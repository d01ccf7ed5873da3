// zembrapp-headless: the program on a virtual screen, driven by a script (docs/harness.md).
//
//   zembrapp-headless [--dir DIR] [SCRIPT]
//   zembrapp-headless [--dir DIR] --export-history NAME|--all [FILE]
#include <unistd.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "platform/backend/headless/headless_backend.h"
#include "platform/backend/headless/script.h"
#include "platform/backend/headless/script_runner.h"
#include "platform/internal/core.h"
#include "platform/internal/sys.h"

namespace {

using namespace plat::headless;

// Serves as the output while the configuration is read, before there is a backend to report
// through. It flushes each line, as the backend's report() does.
void print_line(std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

struct CommandLine {
  std::string dir;
  std::string script;  // empty: standard input
  std::string job;     // a job of the command line, run with no script
};

bool parse_command_line(int argc, char** argv, CommandLine& out) {
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    std::string why;
    if (int next = plat::read_job_arguments(argc, argv, i, out.job, why); next != i) {
      if (next < 0 || !out.script.empty()) return false;
      i = next - 1;
    } else if (arg == "--dir" && i + 1 < argc && out.dir.empty()) {
      out.dir = argv[++i];
    } else if (!arg.starts_with("-") && out.script.empty() && out.job.empty()) {
      out.script = argv[i];
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  CommandLine args;
  if (!parse_command_line(argc, argv, args)) {
    std::fprintf(stderr,
                 "usage: zembrapp-headless [--dir DIR] [SCRIPT]\n"
                 "       zembrapp-headless [--dir DIR] --export-history NAME|--all [FILE]\n");
    return kStatusScriptError;
  }
  if (!args.dir.empty() && access(args.dir.c_str(), F_OK) != 0) {
    std::fprintf(stderr, "zembrapp-headless: no program directory %s\n", args.dir.c_str());
    return kStatusScriptError;
  }
  if (!args.job.empty()) {
    plat::set_program_dir(args.dir.empty() ? plat::executable_dir() : args.dir);
    return plat::run_program_job(WinMain, args.job);
  }
  std::FILE* in = stdin;
  if (!args.script.empty() && !(in = std::fopen(args.script.c_str(), "r"))) {
    std::fprintf(stderr, "zembrapp-headless: cannot read the script %s\n", args.script.c_str());
    return kStatusScriptError;
  }

  ScriptReader reader(in);
  HeadlessConfig config;
  if (!read_configuration(reader, config, print_line)) return kStatusScriptError;

  HeadlessBackend backend(config);
  ScriptRunner runner(reader, backend);
  backend.set_idle_handler([&runner] { runner.on_idle(); });
  plat::set_backend(&backend);
  plat::set_program_dir(args.dir.empty() ? plat::executable_dir() : args.dir);
  WriteProfileString("windows", "device",
                     config.printer.empty() ? nullptr : config.printer.c_str());

  const int code = plat::run_program(WinMain, &ProgramResources,
                                     plat::another_copy_running() || config.previous_instance);
  backend.report("exit\t" + std::to_string(code));
  return code;
}
