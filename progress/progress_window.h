// progress_window.h: the progress view, a bar chart of how accurately each character was
// typed in the last lesson, a test, the session or all typing ever recorded, with its OK
// and Print buttons; the availability of the Progress items; the certificate offer.
#pragma once

#include "platform/win16.h"
#include "progress/progress_records.h"

// The caption of the certificate offer's box.
constexpr LPCSTR CertificateCaption = "Print Certificate?";

// What the view shows.
enum ProgressViewKinds : int16_t {
  ViewLastLesson = 0,
  ViewTest = 1,
  ViewSession = 2,
  ViewGrandTotal = 3,
};

// The longest heading with ", WPM = " and three digits fills the title exactly.
constexpr int16_t ChartTitleSize = 40;
constexpr int16_t ChartValueCount = CountedChars;

// The progress window and the chart it shows.
struct ProgressViewRec {
  HWND ProgressWindow{};
  int16_t ProgressViewKind = ViewLastLesson;
  // The title over the chart, and value i the percentage (0 to 100) of character 32 + i:
  // the chart as shown, which a printout of it reads as it stands.
  char ChartTitle[ChartTitleSize]{};
  float ChartValues[ChartValueCount]{};
  // The view maximised a normal main window, which closing the view restores.
  bool RestoreAfterProgress = false;
};
extern ProgressViewRec ProgressView;

void CreateProgressWindow();
// Commands 500 to 514, with the argument id - 500.
void ShowProgressView(int16_t argument);
void BuildProgressChart();
LRESULT PaintProgressWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void CloseProgressView(int16_t);
void ShowProgressWindow();
void HideProgressWindow();
void PlaceProgressWindow();
void RepaintProgressWindow();
// Enabled, each Progress item by its availability; otherwise every one grayed.
void ApplyProgressMenu(bool enable);
void ResetProgressSession();
// After test 12 of a level has been recorded, with tests 1 to 11 of that level on record.
void OfferCertificate();
