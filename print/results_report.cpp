// results_report.cpp: the results report page, drawn with the platform's graphics calls on
// the printer's context, in device units.
#include "print/results_report.h"

#include <cstring>

#include "print/print_job.h"

ReportRec Report;

namespace {

constexpr LPCSTR ReportDocument = "Redi: Printing";
constexpr int16_t UnitsAcross = 110;
constexpr int16_t UnitsDown = 135;
constexpr int16_t FramePenWidth = 4;
constexpr int16_t FrameMargin = 3;  // device units round the chart

enum ReportFonts : int16_t { TitleFont = 0, AxisFont = 1, CharacterFont = 2 };

void CreateReportObjects(PrintObjects& objects) {
  const ReportRec& u = Report;
  objects.framePen = CreatePen(PS_INSIDEFRAME, FramePenWidth, PrintInk);
  objects.extraBrush = CreateHatchBrush(HS_DIAGCROSS, PrintInk);
  objects.fonts[TitleFont] =
      CreatePrintFont(static_cast<int16_t>(5 * u.uy), 600, 0, VARIABLE_PITCH, "Helv");
  objects.fonts[AxisFont] =
      CreatePrintFont(static_cast<int16_t>(3 * u.uy), 400, 0, VARIABLE_PITCH, "Helv");
  objects.fonts[CharacterFont] =
      CreatePrintFont(static_cast<int16_t>(2 * u.uy), 400, 0, FIXED_PITCH, "Cour");
}

void DrawChartFrame(HDC dc, const PrintObjects& objects) {
  const ReportRec& u = Report;
  SelectObject(dc, objects.framePen);
  SelectObject(dc, GetStockObject(WHITE_BRUSH));
  Rectangle(dc, u.chartLeft - FrameMargin, u.chartTop - FrameMargin, u.chartRight + FrameMargin,
            u.chartBottom + FrameMargin);
  SelectObject(dc, objects.savedPen);
}

// The characters 33 to 126 under their bars; the space has no label.
void DrawCharacterLabels(HDC dc, const PrintObjects& objects) {
  const ReportRec& u = Report;
  SelectObject(dc, objects.fonts[CharacterFont]);
  for (int16_t i = 1; i < Report.chart.count; ++i) {
    char label[2] = {static_cast<char>(32 + i), '\0'};
    int16_t w = PrintTextExtent(dc, label).cx;
    TextOut(dc, static_cast<int16_t>(u.chartLeft + i * u.ux + w / 2),
            static_cast<int16_t>(u.chartBottom + 2 * u.uy), label, 1);
  }
}

// A line every 10 percent; every second one labelled at the left, the 100% label one unit
// further out.
void DrawGrid(HDC dc, const PrintObjects& objects) {
  const ReportRec& u = Report;
  int16_t lx = static_cast<int16_t>(u.chartLeft - u.ux);
  for (int16_t p = 10; p <= 100; p = static_cast<int16_t>(p + 10)) {
    SelectObject(dc, objects.fonts[AxisFont]);
    int16_t y = static_cast<int16_t>(u.chartBottom - p * u.uy);
    MoveTo(dc, lx, y);
    LineTo(dc, u.chartRight, y);
    AbortCheck(dc);
    if (p % 20 != 0) continue;
    if (p == 100) lx = static_cast<int16_t>(lx - u.ux);
    char label[8];
    int16_t length = wsprintf(label, "%i%%", p);
    TextOut(dc, static_cast<int16_t>(lx - 4 * u.ux), static_cast<int16_t>(y + u.uy), label, length);
  }
}

void DrawTitle(HDC dc, const PrintObjects& objects) {
  const ReportRec& u = Report;
  SelectObject(dc, objects.fonts[TitleFont]);
  SIZE extent = PrintTextExtent(dc, Report.chart.title);
  int16_t x = static_cast<int16_t>((u.chartLeft + u.chartRight) / 2 - extent.cx / 2);
  int16_t y = static_cast<int16_t>(u.chartTop * 0.5L - extent.cy / 2);
  TextOut(dc, x, y, Report.chart.title, static_cast<int16_t>(std::strlen(Report.chart.title)));
}

// One hatched bar a character, rising from the chart's bottom by the value in units.
void DrawBars(HDC dc, const PrintObjects& objects) {
  const ReportRec& u = Report;
  SelectObject(dc, objects.extraBrush);
  for (int16_t i = 0; i < Report.chart.count; ++i) {
    // The product in extended precision, as all arithmetic on reals: a third of a percent
    // (stored as 0.33333334) at 6 units a percent ends 2.00000006 above the bottom, where a
    // single-precision product would round to 2 and start the bar a row lower.
    long double value = Report.chart.values[i];
    if (!(value > 0)) continue;
    AbortCheck(dc);
    int16_t top = static_cast<int16_t>((u.chartBottom - 1) - u.uy * value);
    Rectangle(dc, static_cast<int16_t>(u.chartLeft + i * u.ux), top,
              static_cast<int16_t>(u.chartLeft + (i + 1) * u.ux),
              static_cast<int16_t>(u.chartBottom - 1));
  }
}

void DrawReportPage(HDC dc, const PrintObjects& objects) {
  AbortCheck(dc);
  DrawChartFrame(dc, objects);
  AbortCheck(dc);
  DrawCharacterLabels(dc, objects);
  AbortCheck(dc);
  DrawGrid(dc, objects);
  AbortCheck(dc);
  DrawTitle(dc, objects);
  DrawBars(dc, objects);
}

const PrintoutRec ReportPrintout = {ReportDocument, SetReportUnits, CreateReportObjects,
                                    DrawReportPage};

}  // namespace

void SetReportUnits(int16_t pageWidth, int16_t pageHeight) {
  ReportRec& u = Report;
  u.ux = static_cast<int16_t>(pageWidth / UnitsAcross);
  u.uy = static_cast<int16_t>(pageHeight / UnitsDown);
  u.chartLeft = static_cast<int16_t>(10 * u.ux);
  u.chartRight = static_cast<int16_t>(u.chartLeft + 96 * u.ux);
  u.chartTop = static_cast<int16_t>(20 * u.uy);
  u.chartBottom = static_cast<int16_t>(u.chartTop + 100 * u.uy);
}

int16_t PrintResultsReport(HWND owner, const ResultsChart& chart) {
  Report.chart = chart;
  return PrintJob(owner, ReportPrintout);
}
