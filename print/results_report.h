// results_report.h: the results chart of the progress window printed as one landscape
// page: a framed chart with its grid, percentage labels, character labels, title and bars,
// scaled to the page.
#pragma once

#include "platform/win16.h"

// The report's page units and chart edges, in device units.
struct ReportUnitsRec {
  int16_t ux, uy;
  int16_t chartLeft, chartRight, chartTop, chartBottom;
};
extern ReportUnitsRec ReportUnits;

void SetReportUnits(int16_t pageWidth, int16_t pageHeight);

// Command 598, the progress window's Print button: the Control menu all grey, then the
// report printed with the progress window as owner.
void PrintResultsCommand(int16_t);
// Prints the chart title and values as the progress window shows them, the owner disabled
// during the job. 0 when the page was printed, 1 otherwise.
int16_t PrintResultsReport(HWND owner);
