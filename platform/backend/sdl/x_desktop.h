// What the backend asks of an X desktop apart from SDL, which does not offer it: kept out of
// the other backend files, whose names Xlib's macros would clash with.
#pragma once

#include <SDL.h>

namespace plat::sdl {

// The desktop's font density (`Xft.dpi`, set by GNOME, KDE and Xfce for a high-density
// screen); 0 when the display is not an X display or the resource is not set.
int x_resource_dpi();

// The window that has the keyboard now (an X window id, or the X focus values None and
// PointerRoot), seen through the display of `window`; 0 when it is not an X window.
unsigned long x_input_focus(SDL_Window* window);
// Without a window manager nobody gives the keyboard on when a window that has it goes: when
// `leaving` has it, it goes back to `to` (as x_input_focus gave it).
void x_return_focus(SDL_Window* leaving, unsigned long to);

// Sends the requests still buffered for the display of `window`, then sleeps until an event
// is there to read, a signal comes or `timeout_ms` passes (-1: no limit). False, at once,
// when `window` is not an X window.
bool x_wait_for_event(SDL_Window* window, int timeout_ms);

}  // namespace plat::sdl
