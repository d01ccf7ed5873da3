// The drawing toolkit: the one drawing context open at any moment, the 16-colour table,
// pens, brushes and fonts by index (made on first use, released when the context closes),
// the drawing origin, and the drawing operations every window paints with.
#pragma once

#include "platform/win16.h"

// ---- Colours, pens, brushes --------------------------------------------------------------

constexpr int16_t ColorCount = 16;
// Every colour of the program is an index into this table.
extern const COLORREF ColorTable[ColorCount];
enum ColorIndex : int16_t {
  ColorBlack = 0,
  ColorDarkRed = 1,
  ColorDarkGreen = 2,
  ColorDarkYellow = 3,
  ColorDarkBlue = 4,
  ColorDarkMagenta = 5,
  ColorDarkCyan = 6,
  ColorLightGray = 7,
  ColorDarkGray = 8,
  ColorRed = 9,
  ColorGreen = 10,
  ColorYellow = 11,
  ColorBlue = 12,
  ColorMagenta = 13,
  ColorCyan = 14,
  ColorWhite = 15,
};
constexpr int16_t ColorTransparent = -1;  // as a text background: the text alone is drawn

// A pen or brush row: the stock object that serves the colour (0 = none, so it is created)
// and the handle fetched or created for it (0 = not yet).
struct ObjectRow {
  int16_t stockId;
  HGDIOBJ handle;
};

// ---- Fonts -------------------------------------------------------------------------------

enum FontIndex : int16_t {
  FontSystem = 0,
  FontFixedsys = 1,
  FontCourierSmall = 2,
  FontCourierMedium = 3,
  FontCourierLarge = 4,
  FontHelvSmall = 5,
  FontHelvLarge = 6,
};
constexpr int16_t FontCount = 7;

// The cell sizes of the three typing-text fonts, small to large, by platform version; set
// into FontTable at start-up.
struct TextFontCell {
  int16_t height, width;
};
constexpr int16_t TextFontCount = 3;
constexpr TextFontCell TextCellsVersion30[TextFontCount] = {{13, 8}, {16, 9}, {20, 12}};
constexpr TextFontCell TextCellsVersion310[TextFontCount] = {{13, 6}, {16, 8}, {20, 10}};
// The widest text cell of any version.
constexpr int16_t WidestTextCell = [] {
  int16_t widest = 0;
  for (int i = 0; i < TextFontCount; ++i) {
    if (TextCellsVersion30[i].width > widest) widest = TextCellsVersion30[i].width;
    if (TextCellsVersion310[i].width > widest) widest = TextCellsVersion310[i].width;
  }
  return widest;
}();
// Fonts below this row are released with each context; the two Helv fonts live for the run.
constexpr int16_t FirstKeptFont = FontHelvSmall;

struct FontRow {
  int16_t stockId;
  HGDIOBJ handle;
  int16_t height;     // asked of the platform
  int16_t charWidth;  // the cell advance the typing window lays out with
  BYTE pitchAndFamily;
  const char* faceName;
};

// ---- Frame styles ------------------------------------------------------------------------

enum FrameStyle : int16_t {
  FrameFlat = 0,
  FrameRaised = 1,
  FrameSunken = 2,
  FrameRidge = 3,
  FrameGroove = 4,
};

// ---- The drawing state -------------------------------------------------------------------

struct MetricSlot {
  bool known;
  int16_t value;
};

struct DrawStateRec {
  HWND window{};
  HDC context{};
  PAINTSTRUCT paint{};
  HGDIOBJ currentPen{}, savedPen{};
  HGDIOBJ currentBrush{}, savedBrush{};
  HGDIOBJ currentFont{}, savedFont{};
  int16_t originX = 0, originY = 0;
  LOGFONT fontRequest{};
  // Stock objects serve the black and white pens and the black, light grey and dark grey
  // brushes; every other row's object is created, the white brush too.
  ObjectRow PenTable[ColorCount] = {
      {BLACK_PEN, {}},  // 0
      {},
      {},
      {},
      {},
      {},
      {},
      {},
      {},
      {},
      {},
      {},
      {},
      {},
      {},               // 1 to 14
      {WHITE_PEN, {}},  // 15
  };

  ObjectRow BrushTable[ColorCount] = {
      {BLACK_BRUSH, {}},  // 0
      {},
      {},
      {},
      {},
      {},
      {},  // 1 to 6
      {LTGRAY_BRUSH, {}},
      {GRAY_BRUSH, {}},  // 7, 8
      {},
      {},
      {},
      {},
      {},
      {},
      {},  // 9 to 15
  };

  // Rows 2 to 4 are sized by the platform version at start-up (SetFontsByVersion).
  FontRow FontTable[FontCount] = {
      {SYSTEM_FONT, {}, 16, 14, VARIABLE_PITCH, "System"},
      {SYSTEM_FIXED_FONT, {}, 15, 8, FIXED_PITCH, "Fixedsys"},
      {0, {}, 0, 0, FIXED_PITCH, "Courier"},
      {0, {}, 0, 0, FIXED_PITCH, "Courier"},
      {0, {}, 0, 0, FIXED_PITCH, "Courier"},
      {0, {}, 10, 5, VARIABLE_PITCH, "Helv"},
      {0, {}, 48, 18, VARIABLE_PITCH, "Helv"},
  };
  // GetCachedMetric's answers, each asked of the platform once.
  MetricSlot metricCache[SM_CMETRICS]{};
};
extern DrawStateRec DrawState;

// ---- Contexts ----------------------------------------------------------------------------

void BeginPaintDraw(HWND window);
void BeginWindowDraw(HWND window);
void EndPaintDraw();
void EndWindowDraw();
void ReleaseDrawObjects();
HDC CurrentDrawContext();

// ---- Objects by index --------------------------------------------------------------------

void SelectPenColor(int16_t color);
void SelectBrushColor(int16_t color);
void SelectTableFont(int16_t font);
HFONT CreateTableFont(int16_t font);
SIZE GetFontCell(int16_t font);  // cx = character width, cy = height

// ---- Text --------------------------------------------------------------------------------

void SetTextStyle(int16_t textColor, int16_t backColor, int16_t font);
void DrawString(int16_t x, int16_t y, LPCSTR text, int16_t textColor, int16_t backColor,
                int16_t font);
void DrawStringInRect(int16_t left, int16_t top, int16_t right, int16_t bottom, LPCSTR text,
                      int16_t textColor, int16_t backColor, int16_t font, UINT alignment);

// ---- Lines, boxes, frames, bitmaps -------------------------------------------------------

void DrawLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void DrawColorLine(int16_t color, int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void FillBox(int16_t left, int16_t top, int16_t right, int16_t bottom, int16_t color);
// right and bottom are the outermost band's last column and row, inclusive.
void DrawFrame(int16_t style, int16_t left, int16_t top, int16_t right, int16_t bottom,
               int16_t thickness, int16_t colorA, int16_t colorB);
void DrawPanel(int16_t style, int16_t left, int16_t top, int16_t right, int16_t bottom,
               int16_t thickness, int16_t colorA, int16_t colorB, int16_t fillColor);
void DrawBitmap(HBITMAP bitmap, int16_t left, int16_t top, int16_t right, int16_t bottom);
// Limits drawing to the box (right and bottom exclusive, the origin applied) until
// ClearDrawClip.
void SetDrawClip(int16_t left, int16_t top, int16_t right, int16_t bottom);
void ClearDrawClip();
void SetDrawOrigin(int16_t x, int16_t y);
void ResetDrawOrigin();

// ---- Other services ----------------------------------------------------------------------

int16_t GetCachedMetric(int16_t index);
HWND CreatePushButton(HINSTANCE instance, int16_t left, int16_t top, int16_t right, int16_t bottom,
                      LPCSTR text, HWND parent, int16_t commandId);
