/*
 * Reads one number from the X resource database over a short-lived connection of its own, so it
 * needs no window.
 */
#include "platform/backend/sdl/x_resources.h"

#include <X11/Xlib.h>

#include <cstdlib>
#include <cstring>

namespace plat::sdl {

int x_resource_dpi() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 0;
  int dpi = 0;
  // The resource database as the desktop set it: lines of "name:\tvalue".
  if (const char* resources = XResourceManagerString(display)) {
    constexpr const char kName[] = "Xft.dpi:";
    for (const char* line = resources; line && *line;) {
      if (std::strncmp(line, kName, sizeof kName - 1) == 0) {
        dpi = static_cast<int>(std::strtod(line + sizeof kName - 1, nullptr));
        break;
      }
      line = std::strchr(line, '\n');
      // Names are compared only at line starts; after the last line strchr gives null, which ends
      // the loop.
      if (line) ++line;
    }
  }
  XCloseDisplay(display);
  return dpi;
}

}  // namespace plat::sdl
