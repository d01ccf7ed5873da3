// The drawing toolkit. One context is open at a time; pens, brushes and fonts are asked
// for by index, fetched from the stock objects or created on first use, selected only
// when they change, and released when the context closes (the two Helv fonts excepted).

#include "draw/draw.h"

#include <cstring>

const COLORREF ColorTable[ColorCount] = {
    RGB(0, 0, 0),       RGB(128, 0, 0),   RGB(0, 128, 0),   RGB(128, 128, 0),
    RGB(0, 0, 128),     RGB(128, 0, 128), RGB(0, 128, 128), RGB(192, 192, 192),
    RGB(128, 128, 128), RGB(255, 0, 0),   RGB(0, 255, 0),   RGB(255, 255, 0),
    RGB(0, 0, 255),     RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 255, 255),
};

DrawStateRec DrawState;

namespace {

bool IsColor(int16_t color) { return color >= 0 && color < ColorCount; }
bool IsFont(int16_t font) { return font >= 0 && font < FontCount; }

// ---- Selection ---------------------------------------------------------------------------

// Fetches or creates the row's object when it has none, then selects it unless it is the
// current one; the first selection of a kind in a context keeps what the context held.
template <class Row, class Create>
void SelectRow(Row& row, Create create, HGDIOBJ& current, HGDIOBJ& saved) {
  if (!row.handle) row.handle = row.stockId ? GetStockObject(row.stockId) : create();
  if (!row.handle || row.handle == current) return;
  HGDIOBJ previous = SelectObject(DrawState.context, row.handle);
  current = row.handle;
  if (!saved) saved = previous;
}

// Puts the context's own object back, then deletes what was created for rows [0, count).
template <class Row>
void ReleaseRows(Row* rows, int count, HGDIOBJ& current, HGDIOBJ& saved) {
  if (saved) {
    SelectObject(DrawState.context, saved);
    saved = HGDIOBJ();
  }
  for (int i = 0; i < count; ++i) {
    if (!rows[i].handle) continue;
    if (!rows[i].stockId) DeleteObject(rows[i].handle);
    rows[i].handle = HGDIOBJ();
  }
  current = HGDIOBJ();
}

void OpenContext(HWND window, HDC context) {
  DrawState.window = window;
  DrawState.context = context;
  DrawState.currentPen = DrawState.savedPen = HGDIOBJ();
  DrawState.currentBrush = DrawState.savedBrush = HGDIOBJ();
  DrawState.currentFont = DrawState.savedFont = HGDIOBJ();
  SetMapMode(context, MM_TEXT);
  SetMapperFlags(context, ASPECT_FILTERING);
}

// ---- Frames ------------------------------------------------------------------------------

// Which of the two colours each part of a frame takes: 0 = A, 1 = B; -1 = no inner part.
struct FrameStyleRow {
  int8_t outerTopLeft, outerBottomRight, innerTopLeft, innerBottomRight;
};
constexpr FrameStyleRow FrameStyles[] = {
    {0, 0, -1, -1},  // FrameFlat
    {0, 1, -1, -1},  // FrameRaised
    {1, 0, -1, -1},  // FrameSunken
    {0, 1, 1, 0},    // FrameRidge
    {1, 0, 0, 1},    // FrameGroove
};

struct FrameBox {
  int16_t left, top, right, bottom;
};

void DrawTopLeftBands(const FrameBox& b, int from, int to) {
  for (int i = from; i < to; ++i) {
    DrawLine(b.left + i, b.top + i, b.right - i, b.top + i);
    DrawLine(b.left + i, b.top + i, b.left + i, b.bottom - i);
  }
}

// An outer band's bottom edge reaches one column further, so that it covers its own
// bottom-right corner; an inner band leaves that corner alone.
void DrawBottomRightBands(const FrameBox& b, int from, int to, bool outer) {
  int reach = outer ? 1 : 0;
  for (int i = from; i < to; ++i) {
    DrawLine(b.left + i, b.bottom - i, b.right - i + reach, b.bottom - i);
    DrawLine(b.right - i, b.top + i, b.right - i, b.bottom - i);
  }
}

}  // namespace

// ---- Contexts ----------------------------------------------------------------------------

void BeginPaintDraw(HWND window) { OpenContext(window, BeginPaint(window, &DrawState.paint)); }

void BeginWindowDraw(HWND window) { OpenContext(window, GetDC(window)); }

void EndPaintDraw() {
  ReleaseDrawObjects();
  EndPaint(DrawState.window, &DrawState.paint);
}

void EndWindowDraw() {
  ReleaseDrawObjects();
  ReleaseDC(DrawState.window, DrawState.context);
}

void ReleaseDrawObjects() {
  ReleaseRows(DrawState.PenTable, ColorCount, DrawState.currentPen, DrawState.savedPen);
  ReleaseRows(DrawState.BrushTable, ColorCount, DrawState.currentBrush, DrawState.savedBrush);
  ReleaseRows(DrawState.FontTable, FirstKeptFont, DrawState.currentFont, DrawState.savedFont);
}

HDC CurrentDrawContext() { return DrawState.context; }

// ---- Objects by index --------------------------------------------------------------------

void SelectPenColor(int16_t color) {
  if (!IsColor(color)) return;
  SelectRow(
      DrawState.PenTable[color],
      [color] { return HGDIOBJ(CreatePen(PS_SOLID, 1, ColorTable[color])); }, DrawState.currentPen,
      DrawState.savedPen);
}

void SelectBrushColor(int16_t color) {
  if (!IsColor(color)) return;
  SelectRow(
      DrawState.BrushTable[color], [color] { return HGDIOBJ(CreateSolidBrush(ColorTable[color])); },
      DrawState.currentBrush, DrawState.savedBrush);
}

void SelectTableFont(int16_t font) {
  if (!IsFont(font)) return;
  SelectRow(
      DrawState.FontTable[font], [font] { return HGDIOBJ(CreateTableFont(font)); },
      DrawState.currentFont, DrawState.savedFont);
}

HFONT CreateTableFont(int16_t font) {
  const FontRow& row = DrawState.FontTable[font];
  LOGFONT& lf = DrawState.fontRequest;
  std::memset(&lf, 0, sizeof lf);
  lf.lfHeight = row.height;
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = ANSI_CHARSET;
  lf.lfQuality = PROOF_QUALITY;
  lf.lfPitchAndFamily = row.pitchAndFamily;
  std::strncpy(lf.lfFaceName, row.faceName, LF_FACESIZE - 1);
  return CreateFontIndirect(&lf);
}

SIZE GetFontCell(int16_t font) {
  if (!IsFont(font)) return SIZE{0, 0};
  return SIZE{DrawState.FontTable[font].charWidth, DrawState.FontTable[font].height};
}

// ---- Text --------------------------------------------------------------------------------

void SetTextStyle(int16_t textColor, int16_t backColor, int16_t font) {
  if (IsColor(backColor)) {
    SetBkMode(DrawState.context, OPAQUE);
    SetBkColor(DrawState.context, ColorTable[backColor]);
  } else {
    SetBkMode(DrawState.context, TRANSPARENT);
  }
  SelectTableFont(font);
  if (IsColor(textColor)) SetTextColor(DrawState.context, ColorTable[textColor]);
}

void DrawString(int16_t x, int16_t y, LPCSTR text, int16_t textColor, int16_t backColor,
                int16_t font) {
  SetTextStyle(textColor, backColor, font);
  TextOut(DrawState.context, x + DrawState.originX, y + DrawState.originY, text,
          static_cast<int16_t>(std::strlen(text)));
}

void DrawStringInRect(int16_t left, int16_t top, int16_t right, int16_t bottom, LPCSTR text,
                      int16_t textColor, int16_t backColor, int16_t font, UINT alignment) {
  SetTextStyle(textColor, backColor, font);
  RECT r;
  SetRect(&r, left + DrawState.originX, top + DrawState.originY, right + DrawState.originX,
          bottom + DrawState.originY);
  DrawText(DrawState.context, text, -1, &r, alignment | DT_SINGLELINE | DT_VCENTER);
}

// ---- Lines, boxes, frames, bitmaps -------------------------------------------------------

void DrawLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  MoveTo(DrawState.context, x1 + DrawState.originX, y1 + DrawState.originY);
  LineTo(DrawState.context, x2 + DrawState.originX, y2 + DrawState.originY);
}

void DrawColorLine(int16_t color, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  SelectPenColor(color);
  DrawLine(x1, y1, x2, y2);
}

void FillBox(int16_t left, int16_t top, int16_t right, int16_t bottom, int16_t color) {
  SelectPenColor(color);
  SelectBrushColor(color);
  Rectangle(DrawState.context, left + DrawState.originX, top + DrawState.originY,
            right + DrawState.originX, bottom + DrawState.originY);
}

void DrawFrame(int16_t style, int16_t left, int16_t top, int16_t right, int16_t bottom,
               int16_t thickness, int16_t colorA, int16_t colorB) {
  if (style < FrameFlat || style > FrameGroove) return;
  const FrameStyleRow& s = FrameStyles[style];
  const int16_t colors[2] = {colorA, colorB};
  const FrameBox box{left, top, right, bottom};
  bool hasInner = s.innerTopLeft >= 0;
  int outerBands = hasInner ? (thickness + 1) / 2 : thickness;

  SelectPenColor(colors[s.outerTopLeft]);
  DrawTopLeftBands(box, 0, outerBands);
  SelectPenColor(colors[s.outerBottomRight]);
  DrawBottomRightBands(box, 0, outerBands, true);
  if (!hasInner) return;
  SelectPenColor(colors[s.innerTopLeft]);
  DrawTopLeftBands(box, outerBands, thickness);
  SelectPenColor(colors[s.innerBottomRight]);
  DrawBottomRightBands(box, outerBands, thickness, false);
}

void DrawPanel(int16_t style, int16_t left, int16_t top, int16_t right, int16_t bottom,
               int16_t thickness, int16_t colorA, int16_t colorB, int16_t fillColor) {
  DrawFrame(style, left, top, right, bottom, thickness, colorA, colorB);
  FillBox(left + thickness, top + thickness, right - thickness + 1, bottom - thickness + 1,
          fillColor);
}

// A missing picture (no picture library) draws nothing.
void DrawBitmap(HBITMAP bitmap, int16_t left, int16_t top, int16_t right, int16_t bottom) {
  if (!bitmap) return;
  HDC memory = CreateCompatibleDC(DrawState.context);
  SelectObject(memory, bitmap);
  BitBlt(DrawState.context, left + DrawState.originX, top + DrawState.originY, right - left,
         bottom - top, memory, 0, 0, SRCCOPY);
  DeleteDC(memory);
}

void SetDrawClip(int16_t left, int16_t top, int16_t right, int16_t bottom) {
  HRGN region = CreateRectRgn(left + DrawState.originX, top + DrawState.originY,
                              right + DrawState.originX, bottom + DrawState.originY);
  SelectClipRgn(DrawState.context, region);
  DeleteObject(region);
}

void ClearDrawClip() { SelectClipRgn(DrawState.context, nullptr); }

void SetDrawOrigin(int16_t x, int16_t y) {
  DrawState.originX = x;
  DrawState.originY = y;
}

void ResetDrawOrigin() { SetDrawOrigin(0, 0); }

// ---- Other services ----------------------------------------------------------------------

int16_t GetCachedMetric(int16_t index) {
  if (index < 0 || index >= SM_CMETRICS) return GetSystemMetrics(index);
  MetricSlot& slot = DrawState.metricCache[index];
  if (!slot.known) {
    slot.value = GetSystemMetrics(index);
    slot.known = true;
  }
  return slot.value;
}

HWND CreatePushButton(HINSTANCE instance, int16_t left, int16_t top, int16_t right, int16_t bottom,
                      LPCSTR text, HWND parent, int16_t commandId) {
  HWND button = CreateWindow("BUTTON", text, WS_CHILD | WS_VISIBLE, left, top, right - left,
                             bottom - top, parent, ChildId(commandId), instance, nullptr);
  ShowWindow(button, SW_SHOW);
  return button;
}
