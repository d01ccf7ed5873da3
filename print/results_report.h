// results_report.h: the results chart of the progress window printed as one landscape
// page: a framed chart with its grid, percentage labels, character labels, title and bars,
// scaled to the page.
#pragma once

#include "platform/win16.h"

constexpr int16_t ChartValueCount = 95;  // one per printable character, codes 32 to 126

// The report's page units and chart edges, in device units.
struct ReportUnitsRec {
  int16_t ux, uy;
  int16_t chartLeft, chartRight, chartTop, chartBottom;
};
extern ReportUnitsRec ReportUnits;

void SetReportUnits(int16_t pageWidth, int16_t pageHeight);

// Prints the chart with this title and these values, the owner disabled during the job.
// 0 when the page was printed, 1 otherwise.
int16_t PrintChart(HWND owner, LPCSTR title, const float values[ChartValueCount]);
