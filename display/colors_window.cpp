// colors_window.cpp: the colours window: its layout, painting, the swatch clicks and its
// three buttons.
#include "display/colors_window.h"

#include <cstring>

#include "app/activity.h"
#include "app/app_state.h"
#include "app/dispatch.h"
#include "app/windows.h"
#include "draw/draw.h"
#include "settings/settings_file.h"

// Lets the user try out a colour scheme before it is saved. Opening the window copies UserColors
// into the selections of the rows, and from then on clicks change those selections alone, which
// the sample and the row labels read when they are drawn. Save copies the selections back to
// UserColors, and Undo fetches them from there again. The row rectangles are computed once, before
// the window is created, and both painting and hit testing use them, so a swatch is hit where it
// is drawn. The drawing helpers open no context themselves: their callers must have one open.
ColorsWindowRec ColorsWindow;

namespace {

constexpr LPCSTR ColorsTitle = "Typing Colors";
// A pop-up with a caption and no system menu, so without a close box.
constexpr DWORD ColorsStyle = WS_POPUP | WS_CAPTION | 0x0080;
constexpr int16_t WindowWidth = 417;
constexpr int16_t ClientHeight = 312;

// Rows are 25 pixels high, so a step of 35 leaves 10 between them. The last one starts at 65 + 35
// * 5 = 240 and ends at 265, 10 above the buttons.
constexpr int16_t RowTop = 65;
constexpr int16_t RowStep = 35;
// Sixteen swatches of 15 pixels run from 159 to 399, which leaves 5 pixels of the strip (154 to
// 404) free at either end.
constexpr int16_t SwatchLeft = 159;
constexpr int16_t SwatchStep = 15;

constexpr int16_t BevelLight = ColorWhite;
constexpr int16_t BevelDark = ColorDarkGray;

}  // namespace

const LPCSTR ColorRowLabels[UserColorCount] = {
    "      Stats Frame ", "       Stats Data ", " Stats Background ",
    "      Typing Text ", "       Input Text ", "Typing Background ",
};

namespace {

struct ButtonRec {
  RECT box;
  LPCSTR text;
  int16_t id;
  CommandFn handler;
};
// OnColorsCreate makes both the button and its command from each entry, so the two cannot get
// different ids.
const ButtonRec Buttons[] = {
    {{97, 275, 167, 300}, "Save", ColorsSave, SaveColors},
    {{177, 275, 247, 300}, "Undo", ColorsUndo, UndoColors},
    {{257, 275, 327, 300}, "Done", ColorsDone, DoneColors},
};

constexpr RECT WindowFrame = {0, 0, 414, 310};
constexpr RECT TypingPanel = {137, 10, 207, 55};
constexpr RECT TypingSample = {147, 15, 197, 30};
constexpr RECT InputSample = {147, 34, 197, 49};
constexpr RECT StatsPanel = {217, 10, 285, 55};
constexpr RECT StatsFrameBox = {221, 14, 281, 51};
constexpr RECT ElapsedLabel = {224, 15, 278, 31};
constexpr RECT ElapsedValue = {226, 33, 276, 49};

// Reads the unsaved choice and not UserColors, which makes the sample a preview.
int16_t Selection(int16_t role) { return ColorsWindow.rows[role].selection; }

void CopySchemeToRows() {
  for (int16_t i = 0; i < UserColorCount; ++i) ColorsWindow.rows[i].selection = User.UserColors[i];
}

void Panel(const RECT& b, int16_t thickness, int16_t fill) {
  DrawPanel(FrameSunken, b.left, b.top, b.right, b.bottom, thickness, BevelLight, BevelDark, fill);
}

void Text(const RECT& b, LPCSTR text, int16_t color, int16_t back, int16_t font, UINT alignment) {
  DrawStringInRect(b.left, b.top, b.right, b.bottom, text, color, back, font, alignment);
}

// The statistics and typing windows in miniature, in the colours chosen.
void DrawSample() {
  Panel(StatsPanel, 1, Selection(RoleStatsBackground));
  // Light and dark edge get the same colour, so the frame comes out in one flat colour without a
  // bevel.
  DrawFrame(FrameSunken, StatsFrameBox.left, StatsFrameBox.top, StatsFrameBox.right,
            StatsFrameBox.bottom, 1, Selection(RoleStatsFrame), Selection(RoleStatsFrame));
  Text(ElapsedLabel, "Elapsed", Selection(RoleStatsFrame), Selection(RoleStatsBackground),
       FontHelvSmall, DT_CENTER);
  Text(ElapsedValue, " 2:17", Selection(RoleStatsData), Selection(RoleStatsBackground),
       FontFixedsys, DT_CENTER);
  Panel(TypingPanel, 1, Selection(RoleTypingBackground));
  Text(TypingSample, "Typing", Selection(RoleTypingText), Selection(RoleTypingBackground),
       FontCourierMedium, DT_CENTER);
  Text(InputSample, "Input ", Selection(RoleInputText), Selection(RoleTypingBackground),
       FontCourierMedium, DT_CENTER);
}

// Labels stand at the right of their areas. One wider than its area (the system font can
// run wider than the one the labels were padded for) starts at the area's left edge
// instead, so that what the area cuts off is its trailing blank, not its first letter.
UINT LabelAlignment(LPCSTR label, const RECT& area) {
  // The extent is measured in the font selected in the context, so the label's font has to be
  // selected first.
  SelectTableFont(FontSystem);
  const DWORD extent =
      GetTextExtent(CurrentDrawContext(), label, static_cast<int16_t>(std::strlen(label)));
  return LOWORD(extent) > area.right - area.left ? DT_LEFT : DT_RIGHT;
}

// The label in its chosen colour, on black, or on light grey when black is chosen.
void DrawRowLabel(int16_t row) {
  const ColorRowRec& r = ColorsWindow.rows[row];
  Panel(r.labelBox, 2, r.selection == ColorBlack ? ColorLightGray : ColorBlack);
  Text(r.labelText, ColorRowLabels[row], r.selection, ColorTransparent, FontSystem,
       LabelAlignment(ColorRowLabels[row], r.labelText));
}

void DrawRow(int16_t row) {
  const ColorRowRec& r = ColorsWindow.rows[row];
  DrawRowLabel(row);
  Panel(r.strip, 2, ColorBlack);
  // The swatch number is itself the colour index, both here and when a click stores it as the
  // selection.
  for (int16_t j = 0; j < SwatchCount; ++j) {
    const RECT& s = r.swatches[j];
    FillBox(s.left, s.top, s.right, s.bottom, j);
  }
}

LRESULT OnColorsCreate(HWND window, UINT, WPARAM, LPARAM) {
  ColorsWindow.window = window;
  AddMsgHandler(window, WM_PAINT, PaintColorsWindow);
  AddMsgHandler(window, WM_LBUTTONDOWN, OnColorsClick);
  for (const ButtonRec& b : Buttons) {
    CreatePushButton(App.AppInstance, b.box.left, b.box.top, b.box.right, b.box.bottom, b.text,
                     window, b.id);
    AddCommand(b.id, b.handler, 0);
  }
  ShowWindow(window, SW_HIDE);
  return 0;
}

}  // namespace

void LayOutColorRows() {
  for (int16_t i = 0; i < UserColorCount; ++i) {
    ColorRowRec& r = ColorsWindow.rows[i];
    // Row 2, for example, has a = 65 + 35 * 2 = 135: its label box and strip span 135 to 160, its
    // swatches 140 to 155.
    const int16_t a = static_cast<int16_t>(RowTop + RowStep * i);
    r.labelBox = {10, a, 149, static_cast<int16_t>(a + 25)};
    r.labelText = {12, static_cast<int16_t>(a + 2), 147, static_cast<int16_t>(a + 23)};
    r.strip = {154, a, 404, static_cast<int16_t>(a + 25)};
    for (int16_t j = 0; j < SwatchCount; ++j) {
      // The right edge of a swatch equals the left edge of the next: swatch 0 covers 159 to 174,
      // swatch 1 covers 174 to 189.
      const int16_t left = static_cast<int16_t>(SwatchLeft + SwatchStep * j);
      r.swatches[j] = {left, static_cast<int16_t>(a + 5), static_cast<int16_t>(left + SwatchStep),
                       static_cast<int16_t>(a + 20)};
    }
  }
}

void CreateColorsWindow() {
  LayOutColorRows();
  const WindowCreateRec record = {
      LtGraySibClassName,
      ColorsTitle,
      ColorsStyle,
      0,
      0,
      WindowWidth,
      static_cast<int16_t>(GetCachedMetric(SM_CYCAPTION) + ClientHeight),
      App.MainWnd,
      HMENU(),
      App.AppInstance,
      nullptr};
  CreateHookedWindow(record, OnColorsCreate);
}

void OpenColorsWindow(int16_t) {
  CopySchemeToRows();
  ShowWindow(ColorsWindow.window, SW_SHOWNORMAL);
  // A window that is already visible gets no repaint from being shown again, so the reloaded
  // colours need this.
  InvalidateRect(ColorsWindow.window, nullptr, TRUE);
}

void RefreshColorsWindow() {
  if (IsWindowVisible(ColorsWindow.window)) OpenColorsWindow(0);
}

LRESULT PaintColorsWindow(HWND window, UINT, WPARAM, LPARAM) {
  BeginPaintDraw(window);
  DrawFrame(FrameRaised, WindowFrame.left, WindowFrame.top, WindowFrame.right, WindowFrame.bottom,
            2, BevelLight, BevelDark);
  DrawSample();
  for (int16_t i = 0; i < UserColorCount; ++i) DrawRow(i);
  EndPaintDraw();
  return 0;
}

bool HitSwatch(int16_t x, int16_t y, int16_t* row, int16_t* swatch) {
  for (int16_t i = 0; i < UserColorCount; ++i) {
    for (int16_t j = 0; j < SwatchCount; ++j) {
      const RECT& s = ColorsWindow.rows[i].swatches[j];
      // At x = 174 in the first row both swatch 0 and swatch 1 match; the loop reaches 0 first and
      // returns it.
      if (s.left <= x && x <= s.right && s.top <= y && y <= s.bottom) {
        *row = i;
        *swatch = j;
        return true;
      }
    }
  }
  // On a miss *row and *swatch are left unset, so a caller must test the result before using them.
  return false;
}

LRESULT OnColorsClick(HWND window, UINT, WPARAM, LPARAM lParam) {
  int16_t row, swatch;
  if (!HitSwatch(static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam)), &row,
                 &swatch))
    return 0;
  ColorsWindow.rows[row].selection = swatch;
  // A choice changes only the sample and the label of its own row; the strips look the same for
  // every selection and are not redrawn.
  BeginWindowDraw(window);
  DrawSample();
  DrawRowLabel(row);
  EndWindowDraw();
  return 0;
}

void SaveColors(int16_t) {
  for (int16_t i = 0; i < UserColorCount; ++i) User.UserColors[i] = ColorsWindow.rows[i].selection;
  RepaintView();
  WriteUserColors();
}

void UndoColors(int16_t) {
  CopySchemeToRows();
  BeginWindowDraw(ColorsWindow.window);
  DrawSample();
  EndWindowDraw();
}

void DoneColors(int16_t) { HideColorsWindow(); }

// The window is hidden, not destroyed, so its handle and buttons serve the next opening.
void HideColorsWindow() { ShowWindow(ColorsWindow.window, SW_HIDE); }
