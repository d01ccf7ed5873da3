// zembrapp's command line.
#pragma once

#include <string>

namespace plat::sdl {

struct CommandLine {
  std::string dir;  // --dir DIR: the program directory; empty for the usual one
  std::string job;  // a job of the command line (--export-history), run with no display
  // What the program itself is told (its entry point's command line): "--zoom N" when the
  // zoom was given, else empty.
  std::string program_options;
};

// The status the program ends with before it runs: after --help or --version (printed on
// standard output), or a bad command line (a message on standard error).
inline constexpr int kRunProgram = -1;
inline constexpr int kBadCommandLine = 2;
// kRunProgram when the program should run with `out`, otherwise the exit status.
int read_command_line(int argc, char** argv, CommandLine& out);

}  // namespace plat::sdl
