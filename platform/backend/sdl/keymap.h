// Keys and text of the desktop, turned into the program's virtual keys, key data and
// Windows-1252 characters.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string_view>

#include "platform/win16.h"

namespace plat::sdl {

struct KeyInfo {
  WPARAM vk = 0;     // 0: a key the program has no name for
  uint8_t scan = 0;  // the old keyboard's scan code
  bool extended = false;
};

KeyInfo translate_key(const SDL_Keysym& sym);

// The key data of a key message: repeat count 1, scan code, the extended and Alt flags, and
// for a release the previous-state and transition bits.
LPARAM key_data(const KeyInfo& key, bool down, bool alt);

// The character a key produces by itself, without text input: Enter, Backspace, Tab,
// Escape, and control characters with Ctrl held. 0 when the key's text comes from the
// desktop's text input (or it makes none).
uint8_t control_character(const SDL_Keysym& sym);

// The first character of a UTF-8 text in Windows-1252; 0 when it has none there.
uint8_t cp1252_from_utf8(std::string_view text);

// A Windows-1252 text as UTF-8 (window titles).
void utf8_from_cp1252(std::string_view text, char* out, size_t size);

}  // namespace plat::sdl
