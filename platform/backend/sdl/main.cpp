// zembrapp: the program on the desktop.
#include <cstdio>
#include <string>

#include "platform/backend/sdl/sdl_backend.h"
#include "platform/gdi/fonts.h"
#include "platform/internal/core.h"
#include "platform/internal/sys.h"

int main() {
  plat::gdi::start_font_setup();  // while the display opens
  plat::sdl::SdlBackend backend;
  std::string why;
  if (!backend.open(why)) {
    std::fprintf(stderr, "zembrapp: no desktop display to open a window on (%s)\n", why.c_str());
    return 1;
  }
  plat::set_backend(&backend);
  plat::set_program_dir(plat::executable_dir());
  plat::set_system_printer_fallback(true);  // no printer in win.ini: CUPS's default, or a PDF file
  return plat::run_program(WinMain, &ProgramResources, plat::another_copy_running());
}
