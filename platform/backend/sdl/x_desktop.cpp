#include "platform/backend/sdl/x_desktop.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <poll.h>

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
        // strtod skips the tab and stops at the line's end; the cast cuts a fraction, so 96.5
        // gives 96.
        dpi = static_cast<int>(std::strtod(line + sizeof kName - 1, nullptr));
        break;
      }
      line = std::strchr(line, '\n');
      if (line) ++line;
    }
  }
  XCloseDisplay(display);
  return dpi;
}

namespace {

bool x11_of(SDL_Window* window, Display*& display, ::Window& xwindow) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
    return false;
  display = info.info.x11.display;
  xwindow = info.info.x11.window;
  return true;
}

}  // namespace

unsigned long x_input_focus(SDL_Window* window) {
  Display* display;
  ::Window xwindow, focus;
  int revert;
  if (!x11_of(window, display, xwindow)) return 0;
  XGetInputFocus(display, &focus, &revert);
  return focus;
}

void x_return_focus(SDL_Window* leaving, unsigned long to) {
  Display* display;
  ::Window xwindow, focus;
  int revert;
  if (!x11_of(leaving, display, xwindow) || to == None) return;
  XGetInputFocus(display, &focus, &revert);
  if (focus != xwindow) return;
  // The window may be gone meanwhile: the error that would bring is of no consequence.
  auto old_handler = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  XSetInputFocus(display, to, to == PointerRoot ? RevertToPointerRoot : RevertToParent,
                 CurrentTime);
  XSync(display, False);
  XSetErrorHandler(old_handler);
}

bool x_wait_for_event(SDL_Window* window, int timeout_ms) {
  Display* display;
  ::Window xwindow;
  if (!x11_of(window, display, xwindow)) return false;
  // Events read with an earlier reply wait in Xlib's queue, not on the connection.
  if (XEventsQueued(display, QueuedAfterFlush) > 0) return true;
  pollfd connection{ConnectionNumber(display), POLLIN, 0};
  poll(&connection, 1, timeout_ms);
  return true;
}

}  // namespace plat::sdl
