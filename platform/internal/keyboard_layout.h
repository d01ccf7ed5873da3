// The keyboard layout tables of GetKeyboardLayoutInfo, made from an xkb keymap: the desktop
// build's from the display server's, the headless run's compiled from names. Only this part
// of the layer and the backends name xkbcommon.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/win16.h"

struct xkb_context;
struct xkb_keymap;
struct xkb_state;

namespace plat {

// Owning pointers of xkbcommon's objects, each given back with its unref.
struct XkbUnref {
  void operator()(xkb_context* context) const;
  void operator()(xkb_keymap* keymap) const;
  void operator()(xkb_state* state) const;
};
using XkbContextPtr = std::unique_ptr<xkb_context, XkbUnref>;
using XkbKeymapPtr = std::unique_ptr<xkb_keymap, XkbUnref>;
using XkbStatePtr = std::unique_ptr<xkb_state, XkbUnref>;

// No key types anything, no character can be typed.
void clear_layout(KEYBOARDLAYOUT& out);

// Fills `out` with what `keymap` types in its layout (group) `group`. Dead-key sequences are
// those of the compose table of `locale` (the en_US.UTF-8 one when it has none).
void layout_from_keymap(xkb_context* context, xkb_keymap* keymap, uint32_t group,
                        const char* locale, KEYBOARDLAYOUT& out);

// Compiles the keymap of the xkb layout names "LAYOUT[,VARIANT]" ("de", "us,colemak") and
// fills `out` from it, with the en_US.UTF-8 dead-key sequences. An empty `names` takes the
// system's default layout. False, with `why`, for names the system has no layout of.
bool layout_from_names(std::string_view names, KEYBOARDLAYOUT& out, std::string& why);

// The key position of an old keyboard scan code (set 1), or -1 for a key outside the main
// block's character keys; and the scan code of a position.
int key_position_of_scan(uint8_t scan);
uint8_t scan_of_key_position(int position);

}  // namespace plat
