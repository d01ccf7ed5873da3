// key_table.h: the keys of the on-screen keyboard. The same table serves to type Dvorak on a
// QWERTY keyboard: a typed character is turned into the Dvorak character of the same key.
#pragma once

#include "platform/win16.h"

// What a key shows and types in one layout: label 1 top-left, label 2 bottom-left, label 3 at
// mid height (empty labels are not drawn); a character of 0 means none in that shift state.
struct KeyFace {
  LPCSTR label1, label2, label3;
  char shifted, plain;
};

// Position and size in grid units of 6 pixels.
struct KeyRecord {
  int16_t left, top, width, height;  // -1 in left ends a block
  int16_t special;                   // Backspace, Tab, Caps Lock, Enter, Shift, Ctrl, Alt
  int16_t shiftKey;  // the Shift key of the other hand, pressed for the shifted character; -1
  KeyFace qwerty;
  KeyFace dvorak{};  // only where the Dvorak layout differs: left empty (no labels) otherwise
};

constexpr int16_t MainKeyCount = 58;
constexpr int16_t KeypadKeyCount = 17;
constexpr int16_t LeftShiftKey = 41;
constexpr int16_t RightShiftKey = 52;

enum KeyBlock : int16_t { BlockMain = 0, BlockKeypad = 1 };

// The main block and the keypad, each ended by a record whose left is -1.
struct KeyTableRec {
  KeyRecord main[MainKeyCount + 1];
  KeyRecord keypad[KeypadKeyCount + 1];
};
extern KeyTableRec KeyTable;

// The face of a key in a layout: 0 QWERTY, 1 Dvorak.
const KeyFace& LayoutFace(const KeyRecord& key, int16_t layout);

// The character the Dvorak layout gives the key that types c in QWERTY; 0 when no key of
// the main block types c. A key with the extended flag in keyData (the keypad's / and Enter)
// comes back unchanged.
char DvorakKey(char c, LPARAM keyData);
