// history_print.cpp: the history page, drawn with the platform's graphics calls on the
// printer's context, in device units, by the same chart code the window uses.
#include "history/history_print.h"

#include <cstring>

#include "app/activity.h"
#include "draw/draw.h"
#include "history/history_chart.h"
#include "print/print_job.h"
#include "settings/user_record.h"

namespace {

constexpr LPCSTR HistoryDocument = "Zembra History";
constexpr int16_t UnitsAcross = 110;  // the page is laid out in these units, as the report is
constexpr int16_t UnitsDown = 135;

enum HistoryPrintFonts : int16_t { TitleFont = 0, LabelFont = 1 };

struct PageRec {
  int16_t width, height;
  int16_t ux, uy;
  HDC dc;
  const PrintObjects* objects;
  HPEN pens[ColorCount];
  HBRUSH brushes[ColorCount];
};
PageRec Page;

HPEN PagePen(int16_t color) {
  if (!Page.pens[color]) Page.pens[color] = CreatePen(PS_SOLID, Page.uy / 4 + 1, ColorTable[color]);
  return Page.pens[color];
}

HBRUSH PageBrush(int16_t color) {
  if (!Page.brushes[color]) Page.brushes[color] = CreateSolidBrush(ColorTable[color]);
  return Page.brushes[color];
}

void PageLine(int16_t color, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  SelectObject(Page.dc, PagePen(color));
  MoveTo(Page.dc, x1, y1);
  LineTo(Page.dc, x2, y2);
}

void PageBox(int16_t color, int16_t left, int16_t top, int16_t right, int16_t bottom) {
  RECT r = {left, top, right, bottom};
  FillRect(Page.dc, &r, PageBrush(color));
}

int16_t PageTextWidth(LPCSTR text) { return PrintTextExtent(Page.dc, text).cx; }

void PageText(int16_t x, int16_t y, LPCSTR text, int16_t color, UINT align) {
  const int16_t w = PageTextWidth(text);
  const int16_t left = align == DT_CENTER  ? static_cast<int16_t>(x - w / 2)
                       : align == DT_RIGHT ? static_cast<int16_t>(x - w)
                                           : x;
  SetTextColor(Page.dc, ColorTable[color]);
  SetBkMode(Page.dc, TRANSPARENT);
  TextOut(Page.dc, left, y, text, static_cast<int16_t>(std::strlen(text)));
}

void SetPageUnits(int16_t pageWidth, int16_t pageHeight) {
  Page = PageRec{};
  Page.width = pageWidth;
  Page.height = pageHeight;
  Page.ux = static_cast<int16_t>(pageWidth / UnitsAcross);
  Page.uy = static_cast<int16_t>(pageHeight / UnitsDown);
}

void CreatePageObjects(PrintObjects& objects) {
  objects.fonts[TitleFont] =
      CreatePrintFont(static_cast<int16_t>(5 * Page.uy), 600, 0, VARIABLE_PITCH, "Helv");
  objects.fonts[LabelFont] =
      CreatePrintFont(static_cast<int16_t>(3 * Page.uy), 400, 0, VARIABLE_PITCH, "Helv");
}

void DrawHistoryPage(HDC dc, const PrintObjects& objects) {
  Page.dc = dc;
  AbortCheck(dc);
  char line[ChartLineSize + 80];
  char caption[ChartLineSize];
  FormatHistoryCaption(caption);
  wsprintf(line, "History of %s: %s", User.UserName, caption);
  SelectObject(dc, objects.fonts[TitleFont]);
  PageText(static_cast<int16_t>(Page.width / 2), static_cast<int16_t>(6 * Page.uy), line,
           ColorBlack, DT_CENTER);
  SelectObject(dc, objects.fonts[LabelFont]);
  const int16_t textHeight = PrintTextExtent(dc, "Ag").cy;
  const RECT area = {static_cast<int16_t>(8 * Page.ux), static_cast<int16_t>(16 * Page.uy),
                     static_cast<int16_t>(Page.width - 8 * Page.ux),
                     static_cast<int16_t>(Page.height - 16 * Page.uy)};
  const ChartSurface surface = {PageLine,      PageBox,    PageText,
                                PageTextWidth, textHeight, static_cast<int16_t>(Page.uy / 4 + 1)};
  DrawHistoryChart(surface, area);
  AbortCheck(dc);
  if (History.Chart.results == 0) return;
  FormatHistoryTotals(line);
  PageText(static_cast<int16_t>(Page.width / 2), static_cast<int16_t>(Page.height - 12 * Page.uy),
           line, ColorBlack, DT_CENTER);
  FormatHistoryWeeks(line, TodayNumber());
  PageText(static_cast<int16_t>(Page.width / 2), static_cast<int16_t>(Page.height - 8 * Page.uy),
           line, ColorBlack, DT_CENTER);
  SelectObject(dc, objects.savedPen);
  SelectObject(dc, objects.savedBrush);
}

void DeletePageObjects() {
  for (int16_t c = 0; c < ColorCount; ++c) {
    if (Page.pens[c]) DeleteObject(Page.pens[c]);
    if (Page.brushes[c]) DeleteObject(Page.brushes[c]);
  }
  Page = PageRec{};
}

const PrintoutRec HistoryPrintout = {HistoryDocument, SetPageUnits, CreatePageObjects,
                                     DrawHistoryPage};

}  // namespace

int16_t PrintHistoryChart(HWND owner) {
  SetControlState(ControlNone);
  const int16_t result = PrintJob(owner, HistoryPrintout);
  DeletePageObjects();
  SetControlState(ControlCancelOnly);
  return result;
}
