// keyboard.h: the on-screen keyboard, and the key tables that also serve to type Dvorak on
// a QWERTY keyboard.
#pragma once

#include "platform/win16.h"

// What a key shows and types in one layout: label 1 top-left, label 2 bottom-left, label 3 at
// mid height (empty labels are not drawn); a character of 0 means none in that shift state.
struct KeyFace {
  LPCSTR label1, label2, label3;
  char shifted, plain;
};

// As written in the table, left, top, width and height are grid units of 6 pixels.
struct KeyRecord {
  int16_t left, top, width, height;  // -1 in left ends a table
  int16_t special;   // Backspace, Tab, Caps Lock, Enter, Shift, Ctrl, Alt
  int16_t shiftKey;  // the Shift key of the other hand for the shifted character, or -1
  KeyFace qwerty, dvorak;
};

constexpr int16_t MainKeyCount = 58;
constexpr int16_t KeypadKeyCount = 17;
constexpr int16_t LeftShiftKey = 41;
constexpr int16_t RightShiftKey = 52;
extern KeyRecord MainKeys[MainKeyCount + 1];
extern KeyRecord KeypadKeys[KeypadKeyCount + 1];

void ShowKeyboardWindow();
void HideKeyboardWindow();
void PlaceKeyboardWindow(int16_t x, int16_t y, int16_t width, int16_t height);
void RepaintKeyboardWindow();
// Shows the key (and Shift key) that types c pressed; 0 shows none.
void HighlightKey(char c);
// The character the Dvorak layout gives the key that types c in QWERTY; 0 when no key of
// the main block types c. Keys with the extended flag in keyData come back unchanged.
char DvorakKey(char c, LPARAM keyData);
