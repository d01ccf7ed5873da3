// print_job.h: the frame both printouts share: the default printer opened in landscape on
// its own paper, the "Printing" dialog with its Cancel button, the abort procedure that
// keeps the program answering while the driver works, and the banded page loop with its
// ending.
#pragma once

#include "platform/win16.h"

// Room for a driver's private data after the public device mode.
constexpr int16_t DeviceModeBufferSize = 1024;

// The running print job as the dialogs and the printouts see it.
struct PrintingRec {
  // Set when the user presses Cancel in the "Printing" dialog; cleared when a job starts.
  bool PrintAborted = false;
  // The "Printing" dialog of the running job; 0 when there is none.
  HWND PrintDialogWindow{};
  // The window that owns the driver's device-mode call and its message box, whichever
  // printout runs: the progress window, from its creation on.
  HWND PrinterSetupOwner{};
  // A job is between its start and its end. The owner's push buttons still take clicks
  // while the owner is disabled, so a second Print could otherwise start a job inside this
  // one.
  bool jobRunning = false;
  // The merged device mode the driver writes for CreateDC.
  alignas(DEVMODE) BYTE deviceModeBuffer[DeviceModeBufferSize]{};
};
extern PrintingRec Printing;

constexpr int16_t PrintFontCount = 3;
// Every printout draws in black on white.
constexpr COLORREF PrintInk = RGB(0, 0, 0);

// The drawing objects of one job, made for it and deleted after it. `savedPen` is the pen
// the context held before the job: the pages draw their thin lines with it.
struct PrintObjects {
  HPEN framePen;
  HBRUSH extraBrush;  // a created brush besides the stock white one, or 0
  HFONT fonts[PrintFontCount];
  HGDIOBJ savedPen, savedBrush, savedFont;
};

// What a printout gives the job: its document name, its page units from the page size in
// device units, its objects (made after the units, whose sizes they take), and its page,
// drawn once per band.
struct PrintoutRec {
  LPCSTR documentName;
  void (*setUnits)(int16_t pageWidth, int16_t pageHeight);
  void (*createObjects)(PrintObjects& objects);
  void (*drawPage)(HDC dc, const PrintObjects& objects);
};

// The default printer's context, landscape on the printer's paper, or 0 when the platform profile
// names no complete printer entry or the driver gives no context.
HDC OpenPrinterContext();
// 0 when the page was printed; 1 when there was no printer, the job failed or was cancelled.
int16_t PrintJob(HWND owner, const PrintoutRec& printout);

// A font of a printout, in the fixed form both printouts use.
HFONT CreatePrintFont(int16_t height, int16_t weight, BYTE charSet, BYTE pitchAndFamily,
                      LPCSTR faceName);
// The width and height of text in the font selected into dc.
SIZE PrintTextExtent(HDC dc, LPCSTR text);

// Called by the pages between their drawing steps: runs the abort procedure, so that the
// program answers its messages and a press of Cancel is seen while a page is drawn.
void AbortCheck(HDC dc);

BOOL PRINTDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL ABORTPROC(HDC dc, int16_t code);
