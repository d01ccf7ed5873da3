// What the X desktop says through its resource manager, apart from SDL (which does not
// read it): kept out of the other backend files, whose names Xlib's macros would clash with.
#pragma once

namespace plat::sdl {

// The desktop's font density (`Xft.dpi`, set by GNOME, KDE and Xfce for a high-density
// screen); 0 when the display is not an X display or the resource is not set.
int x_resource_dpi();

}  // namespace plat::sdl
