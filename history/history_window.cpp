// history_window.cpp: the History window, its choices and buttons drawn with the drawing
// toolkit and worked by mouse and keyboard; the chart drawn on it through the toolkit.
#include "history/history_window.h"

#include <cstring>

#include "app/activity.h"
#include "app/app_state.h"
#include "app/dispatch.h"
#include "app/windows.h"
#include "draw/draw.h"
#include "history/history_chart.h"
#include "history/history_export.h"
#include "history/history_print.h"
#include "settings/user_record.h"

namespace {

// The window's controls, in Tab order: two rows of choices, then three buttons.
enum HistoryControls : int16_t {
  KindControl = 0,
  LevelControl = 1,
  PrintControl = 2,
  ExportControl = 3,
  CloseControl = 4,
  HistoryControlCount = 5,
};
constexpr LPCSTR KindTexts[] = {"Lessons", "Tests", "All"};
constexpr int16_t KindValues[] = {HistoryLesson, HistoryTest, KindChoiceAll};
constexpr LPCSTR LevelTexts[] = {"Beginner", "Intermediate", "Advanced", "All"};
constexpr int16_t KindOptionCount = 3;
constexpr int16_t LevelOptionCount = 4;
constexpr LPCSTR ButtonTexts[] = {"Print", "Export...", "Close"};

constexpr int16_t Margin = 10;
constexpr int16_t RowHeight = 24;
constexpr int16_t OptionPad = 16;
constexpr int16_t LabelWidth = 48;
constexpr int16_t GroupGap = 24;
constexpr int16_t ButtonWidth = 90;
constexpr int16_t ButtonGap = 20;
constexpr int16_t SummaryLineHeight = 18;
constexpr int16_t TextFont = FontSystem;

// The window, the control with the focus, the Shift key held, the window's size, the title.
struct HistoryWindowRec {
  HWND Wnd{};
  int16_t FocusControl = KindControl;
  bool ShiftDown = false;
  int16_t Width{}, Height{};
  char TitleText[64]{};
};
HistoryWindowRec HistoryWindow;

// ---- The toolkit as the chart's surface --------------------------------------------------

void ScreenLine(int16_t color, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  DrawColorLine(color, x1, y1, x2, y2);
}
void ScreenBox(int16_t color, int16_t left, int16_t top, int16_t right, int16_t bottom) {
  FillBox(left, top, right, bottom, color);
}
int16_t ScreenTextWidth(LPCSTR text) {
  SelectTableFont(TextFont);
  return static_cast<int16_t>(
      LOWORD(GetTextExtent(CurrentDrawContext(), text, static_cast<int16_t>(std::strlen(text)))));
}
void ScreenText(int16_t x, int16_t y, LPCSTR text, int16_t color, UINT align) {
  const int16_t w = ScreenTextWidth(text);
  const int16_t left = align == DT_CENTER  ? static_cast<int16_t>(x - w / 2)
                       : align == DT_RIGHT ? static_cast<int16_t>(x - w)
                                           : x;
  DrawString(left, y, text, color, ColorTransparent, TextFont);
}

ChartSurface ScreenSurface() {
  return {ScreenLine, ScreenBox, ScreenText, ScreenTextWidth, GetFontCell(TextFont).cy, 1};
}

// ---- Layout ------------------------------------------------------------------------------

struct OptionRow {
  const LPCSTR* texts;
  int16_t count;
  int16_t left;  // of the first option
  int16_t top;
};

int16_t OptionWidth(LPCSTR text) { return static_cast<int16_t>(ScreenTextWidth(text) + OptionPad); }

int16_t RowWidth(const LPCSTR* texts, int16_t count) {
  int16_t width = LabelWidth;
  for (int16_t i = 0; i < count; ++i) width = static_cast<int16_t>(width + OptionWidth(texts[i]));
  return width;
}

// Both rows of options stand on one line, Kind at the left and Level after it, where the
// window is wide enough; otherwise Level goes under Kind.
bool ChoicesOnOneLine() {
  return Margin + RowWidth(KindTexts, KindOptionCount) + GroupGap +
             RowWidth(LevelTexts, LevelOptionCount) + Margin <=
         HistoryWindow.Width;
}

// The top of the caption line under the choices.
int16_t CaptionTop() {
  return static_cast<int16_t>(Margin + (ChoicesOnOneLine() ? 1 : 2) * (RowHeight + 2) + 4);
}

OptionRow RowOf(int16_t control) {
  if (control == KindControl) return {KindTexts, KindOptionCount, Margin + LabelWidth, Margin};
  if (!ChoicesOnOneLine()) {
    return {LevelTexts, LevelOptionCount, Margin + LabelWidth,
            static_cast<int16_t>(Margin + RowHeight + 2)};
  }
  return {
      LevelTexts, LevelOptionCount,
      static_cast<int16_t>(Margin + RowWidth(KindTexts, KindOptionCount) + GroupGap + LabelWidth),
      Margin};
}

RECT OptionRect(int16_t control, int16_t option) {
  const OptionRow row = RowOf(control);
  int16_t left = row.left;
  for (int16_t i = 0; i < option; ++i)
    left = static_cast<int16_t>(left + OptionWidth(row.texts[i]));
  return {left, row.top, static_cast<int16_t>(left + OptionWidth(row.texts[option])),
          static_cast<int16_t>(row.top + RowHeight)};
}

int16_t ButtonTop() { return static_cast<int16_t>(HistoryWindow.Height - Margin - RowHeight); }

RECT ButtonRect(int16_t control) {
  const int16_t total = 3 * ButtonWidth + 2 * ButtonGap;
  const int16_t left = static_cast<int16_t>((HistoryWindow.Width - total) / 2 +
                                            (control - PrintControl) * (ButtonWidth + ButtonGap));
  return {left, ButtonTop(), static_cast<int16_t>(left + ButtonWidth),
          static_cast<int16_t>(ButtonTop() + RowHeight)};
}

// The summary's two lines when there are results, and a line on the rows that could not
// be read when there are such.
int16_t SummaryLines() {
  return static_cast<int16_t>((History.Chart.results ? 2 : 0) + (History.Read.skipped ? 1 : 0));
}

int16_t SummaryTop() {
  return static_cast<int16_t>(ButtonTop() - Margin - SummaryLines() * SummaryLineHeight);
}

RECT ChartArea() {
  return {Margin, static_cast<int16_t>(CaptionTop() + RowHeight),
          static_cast<int16_t>(HistoryWindow.Width - Margin),
          static_cast<int16_t>(SummaryTop() - Margin)};
}

int16_t ChosenOption(int16_t control) {
  if (control == LevelControl) return History.LevelChoice;
  for (int16_t i = 0; i < KindOptionCount; ++i) {
    if (KindValues[i] == History.KindChoice) return i;
  }
  return KindOptionCount - 1;
}

// ---- Drawing -----------------------------------------------------------------------------

void DrawFocus(const RECT& r) {
  const int16_t l = static_cast<int16_t>(r.left + 3), t = static_cast<int16_t>(r.top + 3);
  const int16_t rr = static_cast<int16_t>(r.right - 4), b = static_cast<int16_t>(r.bottom - 4);
  DrawColorLine(ColorBlack, l, t, rr, t);
  DrawColorLine(ColorBlack, rr, t, rr, b);
  DrawColorLine(ColorBlack, rr, b, l, b);
  DrawColorLine(ColorBlack, l, b, l, t);
}

// A raised box, or sunken and white when it is the chosen option.
void DrawControlBox(const RECT& r, LPCSTR text, bool chosen, bool focused) {
  DrawPanel(chosen ? FrameSunken : FrameRaised, r.left, r.top, static_cast<int16_t>(r.right - 1),
            static_cast<int16_t>(r.bottom - 1), 2, ColorWhite, ColorDarkGray,
            chosen ? ColorWhite : ColorLightGray);
  DrawStringInRect(r.left, r.top, r.right, r.bottom, text, ColorBlack, ColorTransparent, TextFont,
                   DT_CENTER | DT_NOPREFIX);
  if (focused) DrawFocus(r);
}

void DrawOptionRow(int16_t control, LPCSTR label) {
  const OptionRow row = RowOf(control);
  DrawStringInRect(static_cast<int16_t>(row.left - LabelWidth), row.top, row.left,
                   static_cast<int16_t>(row.top + RowHeight), label, ColorBlack, ColorTransparent,
                   TextFont, DT_LEFT);
  const int16_t chosen = ChosenOption(control);
  for (int16_t i = 0; i < row.count; ++i) {
    DrawControlBox(OptionRect(control, i), row.texts[i], i == chosen,
                   i == chosen && HistoryWindow.FocusControl == control);
  }
}

void DrawTitleLine() {
  char caption[ChartLineSize];
  FormatHistoryCaption(caption);
  char line[ChartLineSize + 80];
  wsprintf(line, "%s: %s", HistoryWindow.TitleText, caption);
  DrawString(Margin, CaptionTop(), line, ColorBlack, ColorTransparent, TextFont);
}

void DrawSummary() {
  char lines[3][ChartLineSize];
  int16_t count = 0;
  if (History.Chart.results != 0) {
    FormatHistoryTotals(lines[count++]);
    FormatHistoryWeeks(lines[count++], TodayNumber());
  }
  if (History.Read.skipped != 0) {
    wsprintf(lines[count++], "%lu line%s of the history file could not be read and %s left out",
             History.Read.skipped, History.Read.skipped == 1 ? "" : "s",
             History.Read.skipped == 1 ? "is" : "are");
  }
  for (int16_t i = 0; i < count; ++i) {
    const bool note = i == count - 1 && History.Read.skipped != 0;
    ScreenText(static_cast<int16_t>(HistoryWindow.Width / 2),
               static_cast<int16_t>(SummaryTop() + i * SummaryLineHeight), lines[i],
               note ? ColorDarkRed : ColorBlack, DT_CENTER);
  }
}

LRESULT PaintHistoryWindow(HWND, UINT, WPARAM, LPARAM) {
  BeginPaintDraw(HistoryWindow.Wnd);
  DrawOptionRow(KindControl, "Kind:");
  DrawOptionRow(LevelControl, "Level:");
  DrawTitleLine();
  DrawHistoryChart(ScreenSurface(), ChartArea());
  DrawSummary();
  for (int16_t c = PrintControl; c <= CloseControl; ++c) {
    DrawControlBox(ButtonRect(c), ButtonTexts[c - PrintControl], false,
                   HistoryWindow.FocusControl == c);
  }
  EndPaintDraw();
  return 0;
}

// ---- Acting ------------------------------------------------------------------------------

void Choose(int16_t control, int16_t option) {
  if (control == KindControl) {
    History.KindChoice = KindValues[option];
  } else {
    History.LevelChoice = option;
  }
  BuildHistoryChart();
  RepaintHistoryWindow();
}

// The printing dialog and the export's box take the focus while they are up: it comes back.
void Press(int16_t control) {
  if (control == CloseControl) {
    CloseHistoryView();
    return;
  }
  if (control == PrintControl) PrintHistoryChart(HistoryWindow.Wnd);
  if (control == ExportControl) ExportHistoryToDocuments(HistoryWindow.Wnd);
  if (Modes.Activity == ActivityHistory) SetFocus(HistoryWindow.Wnd);
}

void MoveFocus(int16_t step) {
  HistoryWindow.FocusControl = static_cast<int16_t>(
      (HistoryWindow.FocusControl + step + HistoryControlCount) % HistoryControlCount);
  RepaintHistoryWindow();
}

void StepChoice(int16_t step) {
  const int16_t count =
      HistoryWindow.FocusControl == KindControl ? KindOptionCount : LevelOptionCount;
  Choose(HistoryWindow.FocusControl,
         static_cast<int16_t>((ChosenOption(HistoryWindow.FocusControl) + step + count) % count));
}

LRESULT OnHistoryKey(HWND window, UINT message, WPARAM key, LPARAM keyData) {
  if (key == VK_SHIFT) {
    HistoryWindow.ShiftDown = message == WM_KEYDOWN;
    return 0;
  }
  if (message != WM_KEYDOWN) return 0;
  const bool onChoice = HistoryWindow.FocusControl <= LevelControl;
  if (key == VK_ESCAPE) {
    CloseHistoryView();
  } else if (key == VK_TAB) {
    MoveFocus(HistoryWindow.ShiftDown ? -1 : 1);
  } else if ((key == VK_LEFT || key == VK_UP) && onChoice) {
    StepChoice(-1);
  } else if ((key == VK_RIGHT || key == VK_DOWN) && onChoice) {
    StepChoice(1);
  } else if (key == VK_LEFT || key == VK_UP) {
    MoveFocus(-1);
  } else if (key == VK_RIGHT || key == VK_DOWN) {
    MoveFocus(1);
  } else if ((key == VK_RETURN || key == VK_SPACE) && !onChoice) {
    Press(HistoryWindow.FocusControl);
  } else {
    return DefWindowProc(window, message, key, keyData);  // F1 among them
  }
  return 0;
}

bool Inside(const RECT& r, int16_t x, int16_t y) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

LRESULT OnHistoryClick(HWND, UINT, WPARAM, LPARAM where) {
  const int16_t x = static_cast<int16_t>(LOWORD(where));
  const int16_t y = static_cast<int16_t>(HIWORD(where));
  SetFocus(HistoryWindow.Wnd);
  BeginWindowDraw(HistoryWindow.Wnd);  // the options' widths are measured in the window's font
  for (int16_t control = KindControl; control <= LevelControl; ++control) {
    const int16_t count = control == KindControl ? KindOptionCount : LevelOptionCount;
    for (int16_t i = 0; i < count; ++i) {
      if (!Inside(OptionRect(control, i), x, y)) continue;
      EndWindowDraw();
      HistoryWindow.FocusControl = control;
      Choose(control, i);
      return 0;
    }
  }
  EndWindowDraw();
  for (int16_t c = PrintControl; c <= CloseControl; ++c) {
    if (!Inside(ButtonRect(c), x, y)) continue;
    HistoryWindow.FocusControl = c;
    RepaintHistoryWindow();
    Press(c);
    return 0;
  }
  return 0;
}

LRESULT OnHistoryCreate(HWND window, UINT, WPARAM, LPARAM) {
  HistoryWindow.Wnd = window;
  AddMsgHandler(window, WM_PAINT, PaintHistoryWindow);
  AddMsgHandler(window, WM_KEYDOWN, OnHistoryKey);
  AddMsgHandler(window, WM_KEYUP, OnHistoryKey);
  AddMsgHandler(window, WM_LBUTTONDOWN, OnHistoryClick);
  AddCommand(IdHistory, OpenHistoryView, 0);
  HideHistoryWindow();
  return 0;
}

}  // namespace

void CreateHistoryWindow() {
  RegisterHistoryReport();
  CreateHookedWindow(ChildRecord(LtGraySibClassName, "History", App.MainWnd), OnHistoryCreate);
}

void OpenHistoryView(int16_t) {
  HideActivity();
  Modes.Activity = ActivityHistory;
  GrayActivityItems();
  EnableGamesMenu(false);
  SetControlState(ControlCancelOnly);
  wsprintf(HistoryWindow.TitleText, "History of %s", User.UserName);
  LoadHistory(User.CurUser);
  History.KindChoice = KindChoiceAll;
  History.LevelChoice = static_cast<int16_t>(User.UserLevel - LevelBeginner);
  HistoryWindow.FocusControl = KindControl;
  HistoryWindow.ShiftDown = false;
  BuildHistoryChart();
  EnableWindow(HistoryWindow.Wnd, TRUE);
  SetFocus(HistoryWindow.Wnd);
  PlaceHistoryWindow();
  ShowHistoryWindow();
}

void CloseHistoryView() {
  EnableWindow(HistoryWindow.Wnd, FALSE);
  HideHistoryWindow();
  Modes.Activity = ActivityIdle;
  EnableActivityItems();
  EnableGamesMenu(true);
  SetControlState(ControlNone);
  SetFocus(App.MainWnd);
  LayoutActivity();
  ShowActivity();
  RepaintActivity();
}

void ShowHistoryWindow() {
  ShowWindow(HistoryWindow.Wnd, SW_SHOWNORMAL);
  RepaintHistoryWindow();
}

void HideHistoryWindow() {
  MoveWindow(HistoryWindow.Wnd, 0, 0, 0, 0, FALSE);
  ShowWindow(HistoryWindow.Wnd, SW_HIDE);
}

void PlaceHistoryWindow() {
  RECT client;
  GetClientRect(App.MainWnd, &client);
  HistoryWindow.Width = client.right;
  HistoryWindow.Height = client.bottom;
  MoveWindow(HistoryWindow.Wnd, 0, 0, client.right, client.bottom, TRUE);
}

void RepaintHistoryWindow() { InvalidateRect(HistoryWindow.Wnd, nullptr, TRUE); }

void ApplyHistoryItem(bool enable) { SetItemGray(IdHistory, !enable); }
