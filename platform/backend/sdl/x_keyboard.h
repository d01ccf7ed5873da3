// The keyboard layout the X server has now, read with xkbcommon-x11: kept out of the other
// backend files, which need neither xcb nor xkbcommon.
#pragma once

#include "platform/win16.h"

namespace plat::sdl {

// The layout of the X server's core keyboard in its current group, with the dead-key
// sequences of the person's locale; false when there is no X display or it has no keyboard
// extension.
bool x_keyboard_layout(KEYBOARDLAYOUT& out);

}  // namespace plat::sdl
