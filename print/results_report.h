// results_report.h: the results chart of the progress window printed as one landscape
// page: a framed chart with its grid, percentage labels, character labels, title and bars,
// scaled to the page.
#pragma once

#include "platform/win16.h"

// The chart a report prints: its title, and value i the percentage (0 to 100) of
// character 32 + i.
struct ResultsChart {
  LPCSTR title;
  const float* values;
  int16_t count;
};

// The report's page units and chart edges, in device units, and the chart of the job.
struct ReportRec {
  int16_t ux, uy;
  int16_t chartLeft, chartRight, chartTop, chartBottom;
  ResultsChart chart;
};
extern ReportRec Report;

void SetReportUnits(int16_t pageWidth, int16_t pageHeight);

// Prints the chart, the owner disabled during the job. 0 when the page was printed, 1
// otherwise.
int16_t PrintResultsReport(HWND owner, const ResultsChart& chart);
