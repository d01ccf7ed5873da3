// keyboard.h: the on-screen keyboard along the bottom of the workspace. During a lesson it
// shows pressed the key that types the next expected character, the Shift key of the other
// hand for a shifted one, and the keypad key with the same character.
#pragma once

#include "display/key_table.h"
#include "platform/win16.h"

// A key's pixel edges in the keyboard's layout, right and bottom inclusive.
struct KeyEdges {
  int16_t left, top, right, bottom;
};

struct KeyboardRec {
  HWND window{};
  int16_t contentWidth = 0, contentHeight = 0;  // 490 x 139
  int16_t offset = 0;  // keys move right by half the width beyond the content's
  KeyEdges mainEdges[MainKeyCount]{};
  KeyEdges keypadEdges[KeypadKeyCount]{};
  char highlighted = 0;       // 0 = none
  int16_t mainKey = -1;       // shown pressed, or -1
  int16_t mainWithShift = 0;  // its Shift key is shown pressed too
  int16_t mainWithAltGr = 0;  // AltGr is shown pressed too
  int16_t deadKeyDone = 0;    // the dead key the character needs first has been pressed
  int16_t keypadKey = -1;     // shown pressed, or -1
};
extern KeyboardRec Keyboard;

constexpr int16_t KeypadGap = 16;  // between the main block's last key and the keypad

void CreateKeyboardWindow();
void ShowKeyboardWindow();
void HideKeyboardWindow();
void PlaceKeyboardWindow(int16_t x, int16_t y, int16_t width, int16_t height);
void RepaintKeyboardWindow();

// Fills the pixel edges from the grid units of the key table, and the content size.
// The height of the keys with their margins: the keyboard band's height when it has room.
int16_t KeyboardPreferredHeight();
void LayOutKeyboard();
LRESULT PaintKeyboard(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The arguments of DrawKey and DrawKeyWithShift.
constexpr int16_t KeyRaised = 0, KeyPressed = 1;            // state
constexpr int16_t PaintingOneKey = 0, PaintingAllKeys = 1;  // paintingAll
constexpr int16_t WithoutShift = 0, WithShift = 1;          // withShift

// KeyRaised: the key with its labels and a black outline; KeyPressed: the sunken bevel
// alone, over the labels already drawn. Needs an open drawing context.
void DrawKey(int16_t index, int16_t state, int16_t block);
// The key, and when painting one key with Shift, the Shift key that goes with its shifted
// character.
void DrawKeyWithShift(int16_t index, int16_t state, int16_t paintingAll, int16_t withShift,
                      int16_t block);
// Shows the keys that type c pressed, and those of the character before raised again; 0
// shows none. A character typed with a dead key shows the dead key first. Opens its own
// drawing context.
void HighlightKey(char c);
// The dead key went down: the key that completes the character is shown now.
void HighlightAfterDeadKey();
