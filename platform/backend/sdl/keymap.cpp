#include "platform/backend/sdl/keymap.h"

#include "platform/internal/cp1252.h"

namespace plat::sdl {
namespace {

// The extended flag tells apart keys that share a scan code: keypad 7 and Home are both 0x47, and
// only Home sets it.
struct ScanRow {
  SDL_Scancode sdl;
  WPARAM vk;
  uint8_t scan;
  bool extended;
};

// Keys by position. Letters and digits take their virtual key from the layout instead
// (translate_key), so that a person's own layout names them.
constexpr ScanRow kScanTable[] = {
    {SDL_SCANCODE_ESCAPE, VK_ESCAPE, 0x01, false},
    {SDL_SCANCODE_MINUS, VK_OEM_MINUS, 0x0C, false},
    {SDL_SCANCODE_EQUALS, VK_OEM_PLUS, 0x0D, false},
    {SDL_SCANCODE_BACKSPACE, VK_BACK, 0x0E, false},
    {SDL_SCANCODE_TAB, VK_TAB, 0x0F, false},
    {SDL_SCANCODE_LEFTBRACKET, VK_OEM_4, 0x1A, false},
    {SDL_SCANCODE_RIGHTBRACKET, VK_OEM_6, 0x1B, false},
    {SDL_SCANCODE_RETURN, VK_RETURN, 0x1C, false},
    {SDL_SCANCODE_LCTRL, VK_CONTROL, 0x1D, false},
    {SDL_SCANCODE_SEMICOLON, VK_OEM_1, 0x27, false},
    {SDL_SCANCODE_APOSTROPHE, VK_OEM_7, 0x28, false},
    {SDL_SCANCODE_GRAVE, VK_OEM_3, 0x29, false},
    {SDL_SCANCODE_LSHIFT, VK_SHIFT, 0x2A, false},
    {SDL_SCANCODE_BACKSLASH, VK_OEM_5, 0x2B, false},
    {SDL_SCANCODE_NONUSBACKSLASH, VK_OEM_5, 0x56, false},
    {SDL_SCANCODE_COMMA, VK_OEM_COMMA, 0x33, false},
    {SDL_SCANCODE_PERIOD, VK_OEM_PERIOD, 0x34, false},
    {SDL_SCANCODE_SLASH, VK_OEM_2, 0x35, false},
    {SDL_SCANCODE_RSHIFT, VK_SHIFT, 0x36, false},
    {SDL_SCANCODE_KP_MULTIPLY, VK_MULTIPLY, 0x37, false},
    {SDL_SCANCODE_LALT, VK_MENU, 0x38, false},
    {SDL_SCANCODE_SPACE, VK_SPACE, 0x39, false},
    {SDL_SCANCODE_CAPSLOCK, VK_CAPITAL, 0x3A, false},
    {SDL_SCANCODE_F1, VK_F1, 0x3B, false},
    {SDL_SCANCODE_F2, VK_F1 + 1, 0x3C, false},
    {SDL_SCANCODE_F3, VK_F1 + 2, 0x3D, false},
    {SDL_SCANCODE_F4, VK_F1 + 3, 0x3E, false},
    {SDL_SCANCODE_F5, VK_F1 + 4, 0x3F, false},
    {SDL_SCANCODE_F6, VK_F1 + 5, 0x40, false},
    {SDL_SCANCODE_F7, VK_F1 + 6, 0x41, false},
    {SDL_SCANCODE_F8, VK_F1 + 7, 0x42, false},
    {SDL_SCANCODE_F9, VK_F1 + 8, 0x43, false},
    {SDL_SCANCODE_F10, VK_F1 + 9, 0x44, false},
    {SDL_SCANCODE_NUMLOCKCLEAR, VK_NUMLOCK, 0x45, false},
    {SDL_SCANCODE_KP_7, VK_NUMPAD0 + 7, 0x47, false},
    {SDL_SCANCODE_KP_8, VK_NUMPAD0 + 8, 0x48, false},
    {SDL_SCANCODE_KP_9, VK_NUMPAD0 + 9, 0x49, false},
    {SDL_SCANCODE_KP_MINUS, VK_SUBTRACT, 0x4A, false},
    {SDL_SCANCODE_KP_4, VK_NUMPAD0 + 4, 0x4B, false},
    {SDL_SCANCODE_KP_5, VK_NUMPAD0 + 5, 0x4C, false},
    {SDL_SCANCODE_KP_6, VK_NUMPAD0 + 6, 0x4D, false},
    {SDL_SCANCODE_KP_PLUS, VK_ADD, 0x4E, false},
    {SDL_SCANCODE_KP_1, VK_NUMPAD0 + 1, 0x4F, false},
    {SDL_SCANCODE_KP_2, VK_NUMPAD0 + 2, 0x50, false},
    {SDL_SCANCODE_KP_3, VK_NUMPAD0 + 3, 0x51, false},
    {SDL_SCANCODE_KP_0, VK_NUMPAD0, 0x52, false},
    {SDL_SCANCODE_KP_PERIOD, VK_DECIMAL, 0x53, false},
    {SDL_SCANCODE_F11, VK_F1 + 10, 0x57, false},
    {SDL_SCANCODE_F12, VK_F1 + 11, 0x58, false},
    {SDL_SCANCODE_KP_ENTER, VK_RETURN, 0x1C, true},
    {SDL_SCANCODE_RCTRL, VK_CONTROL, 0x1D, true},
    {SDL_SCANCODE_KP_DIVIDE, VK_DIVIDE, 0x35, true},
    {SDL_SCANCODE_RALT, VK_MENU, 0x38, true},
    {SDL_SCANCODE_HOME, VK_HOME, 0x47, true},
    {SDL_SCANCODE_UP, VK_UP, 0x48, true},
    {SDL_SCANCODE_PAGEUP, VK_PRIOR, 0x49, true},
    {SDL_SCANCODE_LEFT, VK_LEFT, 0x4B, true},
    {SDL_SCANCODE_RIGHT, VK_RIGHT, 0x4D, true},
    {SDL_SCANCODE_END, VK_END, 0x4F, true},
    {SDL_SCANCODE_DOWN, VK_DOWN, 0x50, true},
    {SDL_SCANCODE_PAGEDOWN, VK_NEXT, 0x51, true},
    {SDL_SCANCODE_INSERT, VK_INSERT, 0x52, true},
    {SDL_SCANCODE_DELETE, VK_DELETE, 0x53, true},
    {SDL_SCANCODE_PAUSE, VK_PAUSE, 0x45, false},
};

// Scan codes of the letter and digit keys by position, for the key data.
constexpr uint8_t kLetterScan[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                     0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                     0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
constexpr uint8_t kDigitScan[10] = {0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A};

}  // namespace

KeyInfo translate_key(const SDL_Keysym& sym) {
  KeyInfo key;
  for (const ScanRow& row : kScanTable) {
    if (row.sdl == sym.scancode) {
      key = {row.vk, row.scan, row.extended};
      break;
    }
  }
  if (sym.sym >= SDLK_a && sym.sym <= SDLK_z)
    key.vk = static_cast<WPARAM>('A' + (sym.sym - SDLK_a));
  if (sym.sym >= SDLK_0 && sym.sym <= SDLK_9)
    key.vk = static_cast<WPARAM>('0' + (sym.sym - SDLK_0));
  if (sym.scancode >= SDL_SCANCODE_A && sym.scancode <= SDL_SCANCODE_Z)
    key.scan = kLetterScan[sym.scancode - SDL_SCANCODE_A];
  if (sym.scancode >= SDL_SCANCODE_1 && sym.scancode <= SDL_SCANCODE_0)
    key.scan = kDigitScan[(sym.scancode - SDL_SCANCODE_1 + 1) % 10];
  return key;
}

LPARAM key_data(const KeyInfo& key, bool down, bool alt) {
  // Built unsigned so that setting bit 31 stays clear of a sign bit. Pressing Up gives 0x01480001,
  // releasing it 0xC1480001.
  uint32_t data = 1u | (static_cast<uint32_t>(key.scan) << 16);
  if (key.extended) data |= 1u << 24;
  if (alt) data |= 1u << 29;
  if (!down) data |= (1u << 30) | (1u << 31);
  return static_cast<LPARAM>(data);
}

uint8_t control_character(const SDL_Keysym& sym) {
  switch (sym.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return 13;
    case SDLK_BACKSPACE: return 8;
    case SDLK_TAB: return 9;
    case SDLK_ESCAPE: return 27;
    default: break;
  }
  if ((sym.mod & KMOD_CTRL) && sym.sym >= SDLK_a && sym.sym <= SDLK_z)
    return static_cast<uint8_t>(sym.sym - SDLK_a + 1);
  return 0;
}

uint8_t cp1252_from_utf8(std::string_view text) {
  if (text.empty()) return 0;
  // The cast keeps bytes from 0x80 up positive where char is signed, which the range tests below
  // rely on.
  auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
  uint32_t cp = byte(0);
  // The lead byte sets the length: C3 A9 gives (3 << 6) | 0x29 = 0xE9, and E2 82 AC gives 0x20AC.
  if (cp >= 0xC0 && cp < 0xE0 && text.size() >= 2) {
    cp = ((cp & 0x1F) << 6) | (byte(1) & 0x3F);
  } else if (cp >= 0xE0 && cp < 0xF0 && text.size() >= 3) {
    cp = ((cp & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
  } else if (cp >= 0x80) {
    // Reached by a stray continuation byte, a four-byte lead or a sequence cut short.
    return 0;
  }
  return cp1252_from_unicode(cp);
}

void utf8_from_cp1252(std::string_view text, char* out, size_t size) {
  size_t n = 0;
  for (unsigned char c : text) {
    uint32_t cp = unicode_from_cp1252(c);
    // Three bytes are the most needed, as Windows-1252 has no character above U+FFFF.
    char buf[4];
    int len;
    if (cp < 0x80) {
      buf[0] = static_cast<char>(cp);
      len = 1;
    } else if (cp < 0x800) {
      buf[0] = static_cast<char>(0xC0 | (cp >> 6));
      buf[1] = static_cast<char>(0x80 | (cp & 0x3F));
      len = 2;
    } else {
      buf[0] = static_cast<char>(0xE0 | (cp >> 12));
      buf[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      buf[2] = static_cast<char>(0x80 | (cp & 0x3F));
      len = 3;
    }
    // Keeps room for the terminator and never splits a character: with size 4, an "a" followed by
    // a euro sign needs 1 + 3 + 1 bytes, so only "a" is written.
    if (n + static_cast<size_t>(len) + 1 > size) break;
    for (int i = 0; i < len; ++i) out[n++] = buf[i];
  }
  // With size 0 the loop has written nothing and out is left untouched.
  if (size) out[n] = '\0';
}

}  // namespace plat::sdl
