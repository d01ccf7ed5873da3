#include "platform/backend/sdl/x_keyboard.h"

#include <xcb/xcb.h>
#include <xkbcommon/xkbcommon-x11.h>

#include <cstdlib>
#include <memory>

#include "platform/internal/keyboard_layout.h"

namespace plat::sdl {
namespace {

struct ConnectionFree {
  void operator()(xcb_connection_t* c) const { xcb_disconnect(c); }
};

// The locale whose compose sequences the desktop's text input uses.
const char* text_locale() {
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) return value;
  }
  return nullptr;
}

}  // namespace

bool x_keyboard_layout(KEYBOARDLAYOUT& out) {
  // A connection of its own: SDL's is Xlib's, and the keymap is read once in a while.
  std::unique_ptr<xcb_connection_t, ConnectionFree> connection(xcb_connect(nullptr, nullptr));
  if (!connection || xcb_connection_has_error(connection.get())) return false;
  if (!xkb_x11_setup_xkb_extension(
          connection.get(), XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
          XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, nullptr, nullptr)) {
    return false;
  }
  const int32_t device = xkb_x11_get_core_keyboard_device_id(connection.get());
  XkbContextPtr context(xkb_context_new(XKB_CONTEXT_NO_FLAGS));
  if (device < 0 || !context) return false;
  XkbKeymapPtr keymap(xkb_x11_keymap_new_from_device(context.get(), connection.get(), device,
                                                     XKB_KEYMAP_COMPILE_NO_FLAGS));
  if (!keymap) return false;
  XkbStatePtr state(xkb_x11_state_new_from_device(keymap.get(), connection.get(), device));
  if (!state) return false;
  const xkb_layout_index_t group =
      xkb_state_serialize_layout(state.get(), XKB_STATE_LAYOUT_EFFECTIVE);
  layout_from_keymap(context.get(), keymap.get(), group, text_locale(), out);
  return true;
}

}  // namespace plat::sdl
