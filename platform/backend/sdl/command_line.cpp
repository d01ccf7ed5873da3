// zembrapp's command line: --help, --version, --dir DIR, --zoom N and --export-history.
#include "platform/backend/sdl/command_line.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "platform/internal/core.h"
#include "platform/win16.h"

namespace plat::sdl {
namespace {

constexpr const char* kProductName = "Zembra for Windows";
constexpr const char* kUsage =
    "usage: zembrapp [--dir DIR] [--zoom N]\n"
    "       zembrapp [--dir DIR] --export-history NAME|--all [FILE]\n";

constexpr const char* kHelp =
    "\n"
    "  --dir DIR   keep the settings, statistics and other files in DIR (it must exist)\n"
    "  --zoom N    show everything N times as large (1, 2 or 3) for this run; Options >\n"
    "              Zoom chooses the size kept from one run to the next\n"
    "  --export-history NAME|--all [FILE]\n"
    "              write the user's history (or every user's, with a first column user)\n"
    "              as CSV to FILE or standard output, and exit\n"
    "  --help      print this help and exit\n"
    "  --version   print the version and exit\n"
    "\n"
    "Installed, the program keeps each user's files in $XDG_DATA_HOME/zembra\n"
    "(~/.local/share/zembra); a zembrapp.dat or zembrapp.hlp there is used in place of\n"
    "the installed one. Run from its build tree, it keeps them beside itself.\n"
    "See zembrapp(1).\n";

// One of the zoom factors the desktop shows, as one digit.
bool is_zoom(std::string_view text) {
  return text.size() == 1 && text[0] >= '1' && text[0] <= '0' + MaxDesktopZoom;
}

}  // namespace

int read_command_line(int argc, char** argv, CommandLine& out) {
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--help") {
      std::printf("%s%s, a touch-typing tutor.\n%s", kUsage, kProductName, kHelp);
      return 0;
    }
    if (arg == "--version") {
      std::printf("%s %s\n", kProductName, ZEM_VERSION);
      return 0;
    }
    std::string why;
    if (int next = read_job_arguments(argc, argv, i, out.job, why); next > i) {
      i = next - 1;
    } else if (arg == "--dir" && i + 1 < argc && out.dir.empty()) {
      out.dir = argv[++i];
    } else if (arg == "--zoom" && i + 1 < argc && out.program_options.empty() &&
               is_zoom(argv[i + 1])) {
      out.program_options = "--zoom " + std::string(argv[++i]);
    } else {
      std::string what = next < 0               ? why
                         : arg == "--dir"       ? std::string("--dir takes one directory, once")
                         : arg == "--zoom"      ? std::string("--zoom takes 1, 2 or 3, once")
                         : arg.starts_with("-") ? "unknown option " + std::string(arg)
                                                : "unexpected argument " + std::string(arg);
      std::fprintf(stderr, "zembrapp: %s\n%s", what.c_str(), kUsage);
      return kBadCommandLine;
    }
  }
  return kRunProgram;
}

}  // namespace plat::sdl
