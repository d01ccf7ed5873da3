#include "platform/backend/headless/keys.h"

#include <cctype>
#include <string>

#include "platform/internal/keyboard_layout.h"

namespace plat::headless {
namespace {

// A key of the keyboard: its name for `key` (null when it has none there), the characters it
// types without and with Shift.
struct KeyRow {
  // Name matching skips rows with a null name, so those keys are reached only through the
  // character they type.
  const char* name;
  WPARAM vk;
  uint8_t scan;
  bool extended;
  uint8_t normal, shifted;
};

// Indexed by letter - 'A', so the codes stand in alphabetical order and not in keyboard order.
constexpr uint8_t kLetterScan[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                     0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                     0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
// Indexed by the digit's value: 0 comes first although its scan code, 0x0B, follows that of 9.
constexpr uint8_t kDigitScan[10] = {0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A};
// Also indexed by the digit's value, so '2' gives '@'. The eleventh element is the closing NUL.
constexpr char kShiftedDigit[11] = ")!@#$%^&*(";

// Keys other than letters and digits. The main keys come before the keypad, so that a
// character both give is typed on the main keys.
constexpr KeyRow kOtherKeys[] = {
    {"Enter", VK_RETURN, 0x1C, false, 13, 13},
    {"Escape", VK_ESCAPE, 0x01, false, 27, 27},
    {"Tab", VK_TAB, 0x0F, false, 9, 9},
    {"Backspace", VK_BACK, 0x0E, false, 8, 8},
    {"Space", VK_SPACE, 0x39, false, ' ', ' '},
    {nullptr, VK_OEM_3, 0x29, false, '`', '~'},
    {nullptr, VK_OEM_MINUS, 0x0C, false, '-', '_'},
    {nullptr, VK_OEM_PLUS, 0x0D, false, '=', '+'},
    {nullptr, VK_OEM_4, 0x1A, false, '[', '{'},
    {nullptr, VK_OEM_6, 0x1B, false, ']', '}'},
    {nullptr, VK_OEM_5, 0x2B, false, '\\', '|'},
    {nullptr, VK_OEM_1, 0x27, false, ';', ':'},
    {nullptr, VK_OEM_7, 0x28, false, '\'', '"'},
    {nullptr, VK_OEM_COMMA, 0x33, false, ',', '<'},
    {nullptr, VK_OEM_PERIOD, 0x34, false, '.', '>'},
    {nullptr, VK_OEM_2, 0x35, false, '/', '?'},
    {"Up", VK_UP, 0x48, true, 0, 0},
    {"Down", VK_DOWN, 0x50, true, 0, 0},
    {"Left", VK_LEFT, 0x4B, true, 0, 0},
    {"Right", VK_RIGHT, 0x4D, true, 0, 0},
    {"Home", VK_HOME, 0x47, true, 0, 0},
    {"End", VK_END, 0x4F, true, 0, 0},
    {"PageUp", VK_PRIOR, 0x49, true, 0, 0},
    {"PageDown", VK_NEXT, 0x51, true, 0, 0},
    {"Insert", VK_INSERT, 0x52, true, 0, 0},
    {"Delete", VK_DELETE, 0x53, true, 0, 0},
    {"F1", VK_F1, 0x3B, false, 0, 0},
    {"F2", VK_F1 + 1, 0x3C, false, 0, 0},
    {"F3", VK_F1 + 2, 0x3D, false, 0, 0},
    {"F4", VK_F1 + 3, 0x3E, false, 0, 0},
    {"F5", VK_F1 + 4, 0x3F, false, 0, 0},
    {"F6", VK_F1 + 5, 0x40, false, 0, 0},
    {"F7", VK_F1 + 6, 0x41, false, 0, 0},
    {"F8", VK_F1 + 7, 0x42, false, 0, 0},
    {"F9", VK_F1 + 8, 0x43, false, 0, 0},
    {"F10", VK_F1 + 9, 0x44, false, 0, 0},
    {"F11", VK_F1 + 10, 0x57, false, 0, 0},
    {"F12", VK_F1 + 11, 0x58, false, 0, 0},
    {"KP0", VK_NUMPAD0, 0x52, false, '0', '0'},
    {"KP1", VK_NUMPAD0 + 1, 0x4F, false, '1', '1'},
    {"KP2", VK_NUMPAD0 + 2, 0x50, false, '2', '2'},
    {"KP3", VK_NUMPAD0 + 3, 0x51, false, '3', '3'},
    {"KP4", VK_NUMPAD0 + 4, 0x4B, false, '4', '4'},
    {"KP5", VK_NUMPAD0 + 5, 0x4C, false, '5', '5'},
    {"KP6", VK_NUMPAD0 + 6, 0x4D, false, '6', '6'},
    {"KP7", VK_NUMPAD0 + 7, 0x47, false, '7', '7'},
    {"KP8", VK_NUMPAD0 + 8, 0x48, false, '8', '8'},
    {"KP9", VK_NUMPAD0 + 9, 0x49, false, '9', '9'},
    {"KP/", VK_DIVIDE, 0x35, true, '/', '/'},
    {"KP*", VK_MULTIPLY, 0x37, false, '*', '*'},
    {"KP-", VK_SUBTRACT, 0x4A, false, '-', '-'},
    {"KP+", VK_ADD, 0x4E, false, '+', '+'},
    {"KP.", VK_DECIMAL, 0x53, false, '.', '.'},
    {"KPEnter", VK_RETURN, 0x1C, true, 13, 13},
};

constexpr uint8_t kShiftScan = 0x2A, kCtrlScan = 0x1D, kAltScan = 0x38;

KeyRow letter_row(char upper) {
  return {nullptr,
          static_cast<WPARAM>(upper),
          kLetterScan[upper - 'A'],
          false,
          static_cast<uint8_t>(upper - 'A' + 'a'),
          static_cast<uint8_t>(upper)};
}

KeyRow digit_row(char digit) {
  return {nullptr, static_cast<WPARAM>(digit),  kDigitScan[digit - '0'],
          false,   static_cast<uint8_t>(digit), static_cast<uint8_t>(kShiftedDigit[digit - '0'])};
}

// The character a key gives with modifiers held, as the desktop build produces it: control
// keys keep their own character, Ctrl+letter a control character, Alt+letter the lower-case
// letter (for menu mnemonics), nothing else with Ctrl or Alt.
uint8_t char_with_modifiers(const KeyRow& row, bool shift, bool ctrl, bool alt) {
  // Tested before the modifiers, so Ctrl+Enter still gives 13 and Alt+Tab still gives 9.
  if (row.normal != 0 && row.normal < 32) return row.normal;
  const bool letter = row.vk >= 'A' && row.vk <= 'Z';
  // Ctrl wins over Alt and Shift when several are held. Ctrl+C gives 'C' - 'A' + 1 = 3; Ctrl with
  // a digit gives no character.
  if (ctrl) return letter ? static_cast<uint8_t>(row.vk - 'A' + 1) : 0;
  if (alt) return letter ? row.normal : 0;
  return shift ? row.shifted : row.normal;
}

KeyPress press_of(const KeyRow& row, bool shift, bool ctrl, bool alt) {
  return {
      row.vk, row.scan, row.extended, shift, ctrl, alt, char_with_modifiers(row, shift, ctrl, alt)};
}

// A single letter is taken in either case and does not imply Shift: "a" and "A" name the same key.
// Longer names must match the table exactly, case included. When nothing matches, out is left as
// it was.
bool named_row(std::string_view name, KeyRow& out) {
  if (name.size() == 1 && std::isalpha(static_cast<unsigned char>(name[0]))) {
    out = letter_row(static_cast<char>(std::toupper(static_cast<unsigned char>(name[0]))));
    return true;
  }
  if (name.size() == 1 && std::isdigit(static_cast<unsigned char>(name[0]))) {
    out = digit_row(name[0]);
    return true;
  }
  for (const KeyRow& row : kOtherKeys) {
    if (row.name && name == row.name) {
      out = row;
      return true;
    }
  }
  return false;
}

// Packs the lParam of a Windows key message: repeat count 1 in the low word, scan code from bit
// 16, extended flag in bit 24, Alt held in bit 29, and for a release both bit 30 (was down) and
// bit 31 (going up). Releasing Up, extended scan code 0x48, gives 0xC1480001.
LPARAM key_data(uint8_t scan, bool extended, bool down, bool alt) {
  uint32_t data = 1u | (static_cast<uint32_t>(scan) << 16);
  if (extended) data |= 1u << 24;
  if (alt) data |= 1u << 29;
  if (!down) data |= (1u << 30) | (1u << 31);
  return static_cast<LPARAM>(data);
}

// The virtual key of a main-block key: its letter where the layout types one there, else the
// key a US keyboard has at that place.
WPARAM vk_of_position(const KEYBOARDLAYOUT& layout, int position) {
  const uint8_t plain = layout.keys[position][KL_PLAIN].ch;
  if (plain >= 'a' && plain <= 'z') return static_cast<WPARAM>(plain - 'a' + 'A');
  const uint8_t scan = scan_of_key_position(position);
  for (int i = 0; i < 26; ++i) {
    if (kLetterScan[i] == scan) return static_cast<WPARAM>('A' + i);
  }
  for (int i = 0; i < 10; ++i) {
    if (kDigitScan[i] == scan) return static_cast<WPARAM>('0' + i);
  }
  for (const KeyRow& row : kOtherKeys) {
    if (row.scan == scan && !row.extended) return row.vk;
  }
  return VK_OEM_102;
}

KeyPress layout_key(const KEYBOARDLAYOUT& layout, int position, int level) {
  KeyPress key;
  key.vk = vk_of_position(layout, position);
  key.scan = scan_of_key_position(position);
  key.shift = level == KL_SHIFT;
  key.ch = layout.keys[position][level].ch;
  key.dead = layout.keys[position][level].dead != 0;
  return key;
}

}  // namespace

CharKeys keys_for_char(uint8_t c, const KEYBOARDLAYOUT& layout) {
  const KEYSTROKE& stroke = layout.strokes[c];
  CharKeys out;
  if (c < ' ' || stroke.position < 0) {
    out.keys[out.count++] = key_for_char(c);
    return out;
  }
  if (stroke.deadPosition >= 0)
    out.keys[out.count++] = layout_key(layout, stroke.deadPosition, stroke.deadLevel);
  KeyPress& key = out.keys[out.count++] = layout_key(layout, stroke.position, stroke.level);
  key.ch = c;  // after a dead key, the composed character
  key.dead = false;
  return out;
}

KeyPress key_for_char(uint8_t c) {
  if (c >= 'a' && c <= 'z')
    return press_of(letter_row(static_cast<char>(c - 'a' + 'A')), false, false, false);
  if (c >= 'A' && c <= 'Z') return press_of(letter_row(static_cast<char>(c)), true, false, false);
  for (char d = '0'; d <= '9'; ++d) {
    KeyRow row = digit_row(d);
    if (row.normal == c) return press_of(row, false, false, false);
    if (row.shifted == c) return press_of(row, true, false, false);
  }
  for (const KeyRow& row : kOtherKeys) {
    if (row.normal == c) return press_of(row, false, false, false);
    if (row.shifted == c) return press_of(row, true, false, false);
  }
  KeyPress text;
  text.ch = c;
  return text;
}

bool parse_key_name(std::string_view key_text, KeyPress& out) {
  bool shift = false, ctrl = false, alt = false;
  // Takes prefixes off the front in whatever order they come. "Ctrl+KP+" loses "Ctrl+" on the
  // first pass; on the second the only plus left is the last character, so "KP+" stays whole as
  // the key's name.
  for (;;) {
    size_t plus = key_text.find('+');
    // "KP+" and "Ctrl++"-like names end in the plus itself: a prefix needs a name after it.
    if (plus == std::string_view::npos || plus + 1 == key_text.size()) break;
    std::string_view prefix = key_text.substr(0, plus);
    if (prefix == "Shift") {
      shift = true;
    } else if (prefix == "Ctrl") {
      ctrl = true;
    } else if (prefix == "Alt") {
      alt = true;
    } else {
      // An unknown prefix stays attached to the name, so the lookup below fails and the caller
      // gets false.
      break;
    }
    key_text.remove_prefix(plus + 1);
  }
  KeyRow row;
  if (!named_row(key_text, row)) return false;
  out = press_of(row, shift, ctrl, alt);
  return true;
}

std::vector<KeyEvent> key_events(const KeyPress& key) {
  if (key.vk == 0) return {{0, true, 1, key.ch}};
  std::vector<KeyEvent> events;
  if (key.shift) events.push_back({VK_SHIFT, true, key_data(kShiftScan, false, true, false), 0});
  if (key.ctrl) events.push_back({VK_CONTROL, true, key_data(kCtrlScan, false, true, false), 0});
  if (key.alt) events.push_back({VK_MENU, true, key_data(kAltScan, false, true, true), 0});
  events.push_back(
      {key.vk, true, key_data(key.scan, key.extended, true, key.alt), key.ch, key.dead});
  events.push_back({key.vk, false, key_data(key.scan, key.extended, false, key.alt), 0});
  // Released in reverse order; Alt's own release is no longer an Alt combination.
  if (key.alt) events.push_back({VK_MENU, false, key_data(kAltScan, false, false, false), 0});
  if (key.ctrl) events.push_back({VK_CONTROL, false, key_data(kCtrlScan, false, false, false), 0});
  if (key.shift) events.push_back({VK_SHIFT, false, key_data(kShiftScan, false, false, false), 0});
  return events;
}

}  // namespace plat::headless
