// zembrapp: the program on the desktop.
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <string>

#include "platform/backend/sdl/sdl_backend.h"
#include "platform/gdi/fonts.h"
#include "platform/internal/core.h"
#include "platform/internal/sys.h"

namespace {

std::string executable_dir() {
  char path[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return ".";
  std::string p(path, static_cast<size_t>(n));
  size_t slash = p.rfind('/');
  return slash == std::string::npos ? "." : p.substr(0, slash);
}

}  // namespace

int main() {
  plat::gdi::start_font_setup();  // while the display opens
  plat::sdl::SdlBackend backend;
  std::string why;
  if (!backend.open(why)) {
    std::fprintf(stderr, "zembrapp: no desktop display to open a window on (%s)\n", why.c_str());
    return 1;
  }
  plat::set_backend(&backend);
  plat::set_program_dir(executable_dir());
  plat::set_system_printer_fallback(true);  // no printer in win.ini: the CUPS default
  return plat::run_program(WinMain, &ProgramResources, plat::another_copy_running());
}
