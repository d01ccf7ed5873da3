// progress_window.cpp: the progress view. The chart is worked out once when a view is
// chosen; painting only draws ChartTitle and ChartValues.
#include "progress/progress_window.h"

#include <cstring>

#include "app/activity.h"
#include "app/app_state.h"
#include "app/dispatch.h"
#include "app/speech.h"
#include "app/windows.h"
#include "draw/draw.h"
#include "print/certificate.h"
#include "print/print_job.h"
#include "print/results_report.h"
#include "progress/help_about.h"
#include "progress/progress_records.h"
#include "settings/color_schemes.h"
#include "settings/user_record.h"

ProgressViewRec ProgressView;

namespace {

// The chart's grid, labels and frame, on the window's light grey.
int16_t ChartInk() { return CurrentScheme().chartInk; }

constexpr LPCSTR Headings[] = {
    "Results of Last Lesson",
    "Results for Test Number ",
    "Results So Far This Session",
    "Total of All Previous Typing",
};
constexpr LPCSTR CertificatePrompt =
    "Congratulations!  You finished your last test!\n\n"
    "Would you like to print your Certificate of Achievement?";

// The chart's fixed pixel layout.
constexpr RECT OkButton = {140, 375, 210, 400};
constexpr RECT PrintButton = {440, 375, 510, 400};
constexpr RECT ChartFrame = {40, 38, 610, 341};
constexpr RECT TitleBox = {40, 11, 610, 32};
constexpr int16_t Baseline = 340;  // a bar of p percent reaches up to Baseline - 3p
constexpr int16_t PixelsPerPercent = 3;
constexpr int16_t GridStart = 35;
constexpr int16_t LabelX = 10;
constexpr POINT TopLabel = {3, 42};  // "100%" starts further left to fit
constexpr int16_t BarPitch = 6;
constexpr int16_t BarWidth = 5;
constexpr int16_t FirstBarX = 41;
constexpr int16_t CharLabelTop = 343;
constexpr int16_t CharLabelBottom = 358;

// A Progress command's argument is the number of its availability flag.
static_assert(IdProgressBase + ProgressItemCount - 1 == IdProgressEnd);

// The Print button: the Control menu all grey, then the chart printed as shown, with the
// progress window as owner.
void PrintResultsCommand(int16_t) {
  SetControlState(ControlNone);
  PrintResultsReport(ProgressView.ProgressWindow,
                     {ProgressView.ChartTitle, ProgressView.ChartValues, ChartValueCount});
}

LRESULT OnProgressCreate(HWND window, UINT, WPARAM, LPARAM) {
  ProgressView.ProgressWindow = window;
  Printing.PrinterSetupOwner = window;
  AddMsgHandler(window, WM_PAINT, PaintProgressWindow);
  CreatePushButton(App.AppInstance, OkButton.left, OkButton.top, OkButton.right, OkButton.bottom,
                   "OK", window, IdProgressOk);
  CreatePushButton(App.AppInstance, PrintButton.left, PrintButton.top, PrintButton.right,
                   PrintButton.bottom, "Print", window, IdProgressPrint);
  AddCommand(IdProgressOk, CloseProgressView, 0);
  AddCommand(IdProgressPrint, PrintResultsCommand, 0);
  AddMsgHandler(App.MainWnd, WM_HELP, ShowHelpForFront);
  HideProgressWindow();
  return 0;
}

int16_t ViewOfArgument(int16_t argument) {
  if (argument == LastLessonFlag) return ViewLastLesson;
  if (argument == SessionFlag) return ViewSession;
  if (argument == GrandTotalFlag) return ViewGrandTotal;
  return ViewTest;
}

// The speed in the title: the WPM of the last attempt, or the words a minute of the
// session or of all typing from their keystrokes and seconds.
DWORD ChartSpeed() {
  switch (ProgressView.ProgressViewKind) {
    case ViewLastLesson:
    case ViewTest: return Progress.CharCounts[ProgressView.ProgressViewKind].incorrect[SpeedEntry];
    case ViewSession:
      return Progress.SessionSeconds == 0
                 ? 0
                 : Progress.SessionKeystrokes * WpmOfAKeystrokeASecond / Progress.SessionSeconds;
    default:
      return Progress.GrandTotals.seconds == 0
                 ? 0
                 : Progress.GrandTotals.keystrokes * WpmOfAKeystrokeASecond /
                       Progress.GrandTotals.seconds;
  }
}

// The heading, the test's two digits, then the speed's low 16 bits. A speed of more than
// three digits (a grand total typed impossibly fast, or a damaged file) is cut at the end
// of the buffer instead of running past it.
void BuildChartTitle() {
  char title[ChartTitleSize + 32];
  if (ProgressView.ProgressViewKind == ViewTest) {
    wsprintf(title, "%s%c%c", Headings[ViewTest], Progress.CurrentTestKey[2],
             Progress.CurrentTestKey[3]);
  } else {
    std::strcpy(title, Headings[ProgressView.ProgressViewKind]);
  }
  const int16_t speed = static_cast<int16_t>(ChartSpeed() & 0xFFFF);
  wsprintf(title + std::strlen(title), "%s%i", ", WPM = ", speed);
  std::strncpy(ProgressView.ChartTitle, title, ChartTitleSize - 1);
  ProgressView.ChartTitle[ChartTitleSize - 1] = '\0';
}

// The share typed right; 0 for a character never typed right, typed wrong or not at all.
// Counts and the result are single precision, the arithmetic extended, as everywhere in the
// program: the bars then come out as the printed report draws them.
float CharPercent(DWORD correct, DWORD incorrect) {
  const float c = static_cast<float>(correct);
  const float w = static_cast<float>(incorrect);
  if (c == 0) return 0;
  if (w == 0) return 100;
  return static_cast<float>(static_cast<long double>(c) * 100 / (static_cast<long double>(c) + w));
}

void DrawGrid() {
  char label[8];
  for (int16_t v = 10; v <= 100; v += 10) {
    const int16_t y = static_cast<int16_t>(Baseline - PixelsPerPercent * v);
    DrawColorLine(ChartInk(), GridStart, y, ChartFrame.right, y);
    if (v % 20 != 0) continue;
    wsprintf(label, "%i%%", v);
    if (v == 100) {
      DrawString(TopLabel.x, TopLabel.y, label, ChartInk(), ColorTransparent, FontSystem);
    } else {
      DrawString(LabelX, y + 2, label, ChartInk(), ColorTransparent, FontSystem);
    }
  }
}

void DrawBars() {
  char label[3] = {0, ' ', 0};
  for (int16_t i = 0; i < ChartValueCount; ++i) {
    const int16_t x = static_cast<int16_t>(BarPitch * i + FirstBarX);
    const int16_t h = static_cast<int16_t>(static_cast<long double>(ProgressView.ChartValues[i]) *
                                           PixelsPerPercent);
    // A bar of no height is left out: as a box from the baseline to the row above it, it
    // would come out as a line one pixel high.
    if (h > 0) FillBox(x, Baseline - h, x + BarWidth, Baseline - 1, CurrentScheme().chartBar);
    // Without DT_NOPREFIX the label of & would come out as an underlined space.
    label[0] = static_cast<char>(FirstCountedChar + i);
    DrawStringInRect(x - 5, CharLabelTop, x + 10, CharLabelBottom, label, ChartInk(),
                     ColorTransparent, FontCourierSmall, DT_CENTER | DT_NOPREFIX);
  }
}

}  // namespace

void CreateProgressWindow() {
  CreateHookedWindow(ChildRecord(LtGraySibClassName, "Progress", App.MainWnd), OnProgressCreate);
}

void ShowProgressView(int16_t argument) {
  HideActivity();
  Modes.Activity = ActivityProgress;
  GrayActivityItems();
  EnableGamesMenu(false);
  SetControlState(ControlCancelOnly);
  if (User.ShowState == SIZE_RESTORED) {
    ShowWindow(App.MainWnd, SW_SHOWMAXIMIZED);
    ProgressView.RestoreAfterProgress = true;
  } else {
    ProgressView.RestoreAfterProgress = false;
  }
  SetFocus(ProgressView.ProgressWindow);
  EnableWindow(ProgressView.ProgressWindow, TRUE);
  ProgressView.ProgressViewKind = ViewOfArgument(argument);
  if (ProgressView.ProgressViewKind == ViewTest) {
    SetCurrentTestKey(argument);
    if (OpenStatFile() < StatOpenFailed) {
      LoadTestRecord(Progress.CurrentTestKey);
      CloseStatFile();
    }
  }
  BuildProgressChart();
  PlaceProgressWindow();
  ShowProgressWindow();
}

void BuildProgressChart() {
  BuildChartTitle();
  const DWORD* correct = Progress.GrandTotals.correct;
  const DWORD* incorrect = Progress.GrandTotals.incorrect;
  if (ProgressView.ProgressViewKind != ViewGrandTotal) {
    correct = Progress.CharCounts[ProgressView.ProgressViewKind].correct;
    incorrect = Progress.CharCounts[ProgressView.ProgressViewKind].incorrect;
  }
  for (int16_t i = 0; i < ChartValueCount; ++i) {
    ProgressView.ChartValues[i] = CharPercent(correct[i], incorrect[i]);
  }
}

LRESULT PaintProgressWindow(HWND, UINT, WPARAM, LPARAM) {
  BeginPaintDraw(ProgressView.ProgressWindow);
  DrawFrame(FrameFlat, ChartFrame.left, ChartFrame.top, ChartFrame.right, ChartFrame.bottom, 2,
            ChartInk(), ChartInk());
  DrawGrid();
  DrawStringInRect(TitleBox.left, TitleBox.top, TitleBox.right, TitleBox.bottom,
                   ProgressView.ChartTitle, ChartInk(), ColorTransparent, FontSystem, DT_CENTER);
  DrawBars();
  EndPaintDraw();
  return 0;
}

void CloseProgressView(int16_t) {
  EnableWindow(ProgressView.ProgressWindow, FALSE);
  HideProgressWindow();
  Modes.Activity = ActivityIdle;
  EnableActivityItems();
  EnableGamesMenu(true);
  SetControlState(ControlNone);
  SetFocus(App.MainWnd);
  if (ProgressView.RestoreAfterProgress) ShowWindow(App.MainWnd, SW_SHOWNORMAL);
  LayoutActivity();
  ShowActivity();
  RepaintActivity();
}

void ShowProgressWindow() {
  ShowWindow(ProgressView.ProgressWindow, SW_SHOWNORMAL);
  RepaintProgressWindow();
}

void HideProgressWindow() {
  MoveWindow(ProgressView.ProgressWindow, 0, 0, 0, 0, FALSE);
  ShowWindow(ProgressView.ProgressWindow, SW_HIDE);
}

void PlaceProgressWindow() {
  RECT client;
  GetClientRect(App.MainWnd, &client);
  MoveWindow(ProgressView.ProgressWindow, 0, 0, client.right - 1, client.bottom - 1, TRUE);
}

void RepaintProgressWindow() { InvalidateRect(ProgressView.ProgressWindow, nullptr, TRUE); }

void ApplyProgressMenu(bool enable) {
  for (int16_t j = 0; j < ProgressItemCount; ++j) {
    SetItemGray(static_cast<int16_t>(IdProgressBase + j),
                !enable || !Progress.ProgressAvailable[j]);
  }
}

void ResetProgressSession() {
  Progress.StatsUser = NoStatsUser;
  ClearProgressView(SessionCountsView);
}

void OfferCertificate() {
  for (int16_t n = 1; n < LessonsPerKind; ++n) {
    if (!Progress.ProgressAvailable[n]) return;
  }
  if (SpokenMessageBox(ProgressView.ProgressWindow, CertificatePrompt, CertificateCaption,
                       MB_YESNO | MB_ICONQUESTION) != IDYES) {
    return;
  }
  char speed[8];
  char accuracy[8];
  wsprintf(speed, "%u", Progress.StatIndex.BestTestWpm);
  wsprintf(accuracy, "%u", static_cast<WORD>(Progress.StatIndex.BestTestAccuracy));
  PrintCertificate(App.MainWnd, speed, accuracy);
}
