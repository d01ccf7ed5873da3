// The keys a person presses to give a character (on a US keyboard, or in a keyboard layout)
// or a named key, and the key events that pressing them makes (modifiers down first, up
// last).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/win16.h"

namespace plat::headless {

// One key with the modifiers held around it.
struct KeyPress {
  WPARAM vk = 0;     // 0: a character no key gives (it arrives as text of its own)
  uint8_t scan = 0;  // the keyboard's scan code
  bool extended = false;
  bool shift = false, ctrl = false, alt = false;
  uint8_t ch = 0;     // the character the key gives with these modifiers, 0 if none
  bool dead = false;  // a dead key: ch is its accent, the character comes with the next key
};

// One key going down or up, as the core's input_key takes it.
struct KeyEvent {
  WPARAM vk;
  bool down;
  LPARAM key_data;
  uint8_t ch;
  bool dead = false;
  friend bool operator==(const KeyEvent&, const KeyEvent&) = default;
};

// The key that types `c` (Windows-1252). Characters without a key of their own get vk 0.
KeyPress key_for_char(uint8_t c);

// The keys that type `c` in `layout`: its dead key first when it needs one. A character
// the layout has no key for, and the control characters, are typed as key_for_char types
// them. AltGr is not pressed as a key of its own: the key gives its third-level character.
struct CharKeys {
  KeyPress keys[2];
  int count = 0;
};
CharKeys keys_for_char(uint8_t c, const KEYBOARDLAYOUT& layout);

// A key name with optional "Alt+", "Ctrl+", "Shift+" prefixes ("Alt+F", "Down", "KP/").
// False when the name or a prefix is unknown.
bool parse_key_name(std::string_view key_text, KeyPress& out);

// The events of pressing and releasing `key`: modifiers down, the key down and up,
// modifiers up. A character without a key is one text event.
std::vector<KeyEvent> key_events(const KeyPress& key);

}  // namespace plat::headless
