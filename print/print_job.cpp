// print_job.cpp: finding and opening the default printer, the "Printing" dialog, the abort
// procedure and the banded job that every printout runs through.
#include "print/print_job.h"

#include <cstring>

#include "app/activity.h"
#include "app/app_state.h"
#include "app/modal_dialog.h"
#include "app/speech.h"
#include "resources/resources.h"

PrintingRec Printing;

namespace {

constexpr int16_t PrinterEntrySize = 64;
constexpr UINT SystemDirSize = 128;
constexpr int16_t PrinterEntryParts = 3;  // device name, driver name, port
constexpr WORD CopyModified = DM_COPY | DM_MODIFY;

// Splits the entry in place at its commas; a run of commas is one separator and a leading
// comma is skipped. True when all three parts are there.
bool SplitPrinterEntry(char* entry, char* parts[PrinterEntryParts]) {
  int16_t found = 0;
  char* p = entry;
  while (found < PrinterEntryParts) {
    while (*p == ',') ++p;
    if (*p == '\0') break;
    parts[found++] = p;
    while (*p != '\0' && *p != ',') ++p;
    if (*p == ',') *p++ = '\0';
  }
  return found == PrinterEntryParts;
}

// Landscape on the printer's own paper, in the driver's own settings: the page is laid out
// in device units from the paper's size, so it fits whatever paper the printer holds.
// Returns the merged mode, or nullptr when the driver has no device-mode entry or wants more
// room than the buffer has.
const DEVMODE* AskLandscape(HINSTANCE driver, char* device, char* port) {
  auto extDeviceMode = reinterpret_cast<LPFNDEVMODE>(GetProcAddress(driver, "ExtDeviceMode"));
  if (!extDeviceMode) {
    SpokenMessageBox(Printing.PrinterSetupOwner, "Could not load printer driver file.", "Message",
                     MB_OK);
    return nullptr;
  }
  int16_t needed =
      extDeviceMode(Printing.PrinterSetupOwner, driver, nullptr, device, port, nullptr, nullptr, 0);
  if (needed < static_cast<int16_t>(sizeof(DEVMODE)) || needed > DeviceModeBufferSize)
    return nullptr;
  DEVMODE in;
  std::memset(&in, 0, sizeof in);
  std::strncpy(in.dmDeviceName, device, CCHDEVICENAME - 1);
  in.dmSpecVersion = 0x300;
  in.dmDriverVersion = 0;
  in.dmSize = sizeof in;
  in.dmDriverExtra = 0;
  in.dmFields = DM_ORIENTATION;
  in.dmOrientation = DMORIENT_LANDSCAPE;
  auto* out = reinterpret_cast<DEVMODE*>(Printing.deviceModeBuffer);
  extDeviceMode(Printing.PrinterSetupOwner, driver, out, device, port, &in, nullptr, CopyModified);
  return out;
}

void SelectJobObjects(HDC dc, PrintObjects& objects) {
  objects.savedPen = SelectObject(dc, objects.framePen);
  objects.savedBrush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
  objects.savedFont = SelectObject(dc, objects.fonts[0]);
}

// The kept objects back into the context, then the created ones deleted (the stock white
// brush is not).
void ReleaseJobObjects(HDC dc, PrintObjects& objects) {
  SelectObject(dc, objects.savedPen);
  SelectObject(dc, objects.savedBrush);
  SelectObject(dc, objects.savedFont);
  DeleteObject(objects.framePen);
  if (objects.extraBrush) DeleteObject(objects.extraBrush);
  for (HFONT font : objects.fonts) DeleteObject(font);
}

// STARTDOC, the bands, and ENDDOC or ABORTDOC. 1 when the job failed.
int16_t RunBands(HDC dc, const PrintoutRec& printout, const PrintObjects& objects) {
  RECT band;
  int16_t nameLength = static_cast<int16_t>(std::strlen(printout.documentName));
  if (Escape(dc, STARTDOC, nameLength, printout.documentName, nullptr) <= 0) return 1;
  if (Escape(dc, NEXTBAND, 0, nullptr, &band) <= 0) return 1;
  while (!IsRectEmpty(&band) && !Printing.PrintAborted) {
    printout.drawPage(dc, objects);
    if (Escape(dc, NEXTBAND, 0, nullptr, &band) < 0) return 1;
  }
  Escape(dc, Printing.PrintAborted ? ABORTDOC : ENDDOC, 0, nullptr, nullptr);
  return 0;
}

}  // namespace

HDC OpenPrinterContext() {
  char entry[PrinterEntrySize];
  GetProfileString("windows", "device", "...", entry, PrinterEntrySize);
  char* parts[PrinterEntryParts];
  if (!SplitPrinterEntry(entry, parts)) return HDC();
  char* device = parts[0];
  char* driverName = parts[1];
  char* port = parts[2];

  char path[SystemDirSize + PrinterEntrySize + 8];
  GetSystemDirectory(path, SystemDirSize);
  std::strcat(path, "\\");
  std::strcat(path, driverName);
  std::strcat(path, ".DRV");
  HINSTANCE driver = LoadLibrary(path);
  const DEVMODE* mode = nullptr;
  if (!IsModuleError(driver)) mode = AskLandscape(driver, device, port);
  HDC dc = CreateDC(driverName, device, port, mode);
  if (!IsModuleError(driver)) FreeLibrary(driver);
  return dc;
}

int16_t PrintJob(HWND owner, const PrintoutRec& printout) {
  if (Printing.jobRunning) return 1;
  HDC dc = OpenPrinterContext();
  if (!dc) return 1;
  Printing.jobRunning = true;
  printout.setUnits(GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES));
  EnableWindow(owner, FALSE);
  PrintObjects objects{};
  printout.createObjects(objects);
  SelectJobObjects(dc, objects);

  Printing.PrintAborted = false;
  FARPROC dialogProc = MakeProc(PRINTDLGPROC);
  Printing.PrintDialogWindow =
      CreateDialog(App.AppInstance, PrintDialog.name, owner, reinterpret_cast<DLGPROC>(dialogProc));
  FARPROC abortProc = MakeProc(ABORTPROC);
  Escape(dc, SETABORTPROC, 0, reinterpret_cast<const void*>(abortProc), nullptr);

  int16_t failed = RunBands(dc, printout, objects);

  EnableWindow(owner, TRUE);
  if (Printing.PrintDialogWindow) DestroyWindow(Printing.PrintDialogWindow);
  Printing.PrintDialogWindow = HWND();
  FreeProcInstance(dialogProc);
  FreeProcInstance(abortProc);
  ReleaseJobObjects(dc, objects);
  DeleteDC(dc);
  Printing.jobRunning = false;
  SetControlState(ControlCancelOnly);
  return failed || Printing.PrintAborted ? 1 : 0;
}

HFONT CreatePrintFont(int16_t height, int16_t weight, BYTE charSet, BYTE pitchAndFamily,
                      LPCSTR faceName) {
  return CreateFont(height, 0, 0, 0, weight, 0, 0, 0, charSet, 0, 0, PROOF_QUALITY, pitchAndFamily,
                    faceName);
}

SIZE PrintTextExtent(HDC dc, LPCSTR text) {
  DWORD extent = GetTextExtent(dc, text, static_cast<int16_t>(std::strlen(text)));
  return SIZE{static_cast<int16_t>(LOWORD(extent)), static_cast<int16_t>(HIWORD(extent))};
}

void AbortCheck(HDC dc) { ABORTPROC(dc, 0); }

BOOL PRINTDLGPROC(HWND dialog, UINT message, WPARAM, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      SetWindowText(dialog, "Printing Results");
      EnableMenuItem(GetSystemMenu(dialog, FALSE), SC_CLOSE, MF_GRAYED);
      return TRUE;
    case WM_COMMAND:
      Printing.PrintAborted = true;
      EnableWindow(GetParent(dialog), TRUE);
      DestroyWindow(dialog);
      Printing.PrintDialogWindow = HWND();
      return TRUE;
    default: return FALSE;
  }
}

BOOL ABORTPROC(HDC, int16_t) {
  MSG msg;
  while (!Printing.PrintAborted && PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE)) {
    if (Printing.PrintDialogWindow && IsDialogMessage(Printing.PrintDialogWindow, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  return !Printing.PrintAborted;
}
