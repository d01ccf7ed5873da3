// colors_window.h: the "Typing Colors" window: a strip of the 16 colours for each of the
// six roles of the user's colour scheme, a sample of the statistics and typing windows in
// the colours chosen, and Save, Undo and Done.
#pragma once

#include "draw/draw.h"
#include "platform/win16.h"
#include "settings/user_record.h"

constexpr int16_t SwatchCount = ColorCount;  // one swatch a colour of the table

// One row a role, in the order of the scheme.
struct ColorRowRec {
  int16_t selection;  // the colour chosen in the window, not yet saved
  RECT labelBox;
  RECT labelText;
  RECT strip;
  RECT swatches[SwatchCount];
};

struct ColorsWindowRec {
  HWND window;
  ColorRowRec rows[UserColorCount];
};
extern ColorsWindowRec ColorsWindow;
// Each row's label, padded to stand at the right of its area in the system font.
extern const LPCSTR ColorRowLabels[UserColorCount];

enum ColorsWindowIds : int16_t {
  ColorsSave = 801,
  ColorsUndo = 802,
  ColorsDone = 803,
};

// Lays out the rows and creates the window hidden; at start-up, once.
void CreateColorsWindow();
void LayOutColorRows();
void OpenColorsWindow(int16_t);  // command 208
// The rows start again from the saved colours, if the window is open: a colour scheme chosen
// has just replaced them.
void RefreshColorsWindow();
LRESULT PaintColorsWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT OnColorsClick(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The row and swatch a click at (x, y) hits, edges included; false when none. A pixel column
// two swatches share belongs to the left one.
bool HitSwatch(int16_t x, int16_t y, int16_t* row, int16_t* swatch);
void SaveColors(int16_t);  // 801
void UndoColors(int16_t);  // 802
void DoneColors(int16_t);  // 803
// Hides the window; the choices not saved are dropped, as the next opening starts from the
// saved scheme.
void HideColorsWindow();
