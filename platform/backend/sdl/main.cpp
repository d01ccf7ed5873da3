// zembrapp: the program on the desktop.
#include <cstdio>
#include <string>

#include "platform/backend/sdl/command_line.h"
#include "platform/backend/sdl/sdl_backend.h"
#include "platform/gdi/fonts.h"
#include "platform/internal/core.h"
#include "platform/internal/sys.h"

int main(int argc, char** argv) {
  plat::sdl::CommandLine args;
  if (int status = plat::sdl::read_command_line(argc, argv, args); status != plat::sdl::kRunProgram)
    return status;
  plat::ProgramDirs dirs;
  std::string why;
  if (!plat::choose_program_dirs(plat::executable_dir(), args.dir, dirs, why)) {
    std::fprintf(stderr, "zembrapp: %s\n", why.c_str());
    return 1;
  }
  if (!args.job.empty()) {  // no display: the job reads and writes files only
    plat::set_program_dir(dirs.program);
    plat::set_installed_dirs(dirs.data, dirs.library);
    return plat::run_program_job(WinMain, args.job);
  }
  plat::sdl::SdlBackend backend;
  if (!backend.open(why)) {
    std::fprintf(stderr, "zembrapp: no desktop display to open a window on (%s)\n", why.c_str());
    return 1;
  }
  // Only now: with a second thread running, the C library locks its streams for every
  // character that opening the display reads.
  plat::gdi::start_font_setup(backend.cache_dir());
  plat::set_backend(&backend);
  plat::set_program_dir(dirs.program);
  plat::set_installed_dirs(dirs.data, dirs.library);
  plat::set_system_printer_fallback(true);  // no printer in win.ini: CUPS's default, or a PDF file
  return plat::run_program(WinMain, &ProgramResources, plat::another_copy_running(),
                           args.program_options);
}
