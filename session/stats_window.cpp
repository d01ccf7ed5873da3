// stats_window.cpp: the statistics strip. The paint draws the frames, the labels and every
// value; between paints a refresh draws only the values whose shown copies differ, so a
// keystroke typically redraws the two bars and their numbers and nothing else.
#include "session/stats_window.h"

#include "app/app_state.h"
#include "app/dispatch.h"
#include "app/windows.h"
#include "draw/draw.h"
#include "session/lesson_stats.h"
#include "session/session_clock.h"
#include "settings/color_schemes.h"
#include "settings/user_record.h"

StatsWindowRec StatsWindow;

const StatsLabel StatsLabels[StatsLabelCount] = {
    {{12, 12, 147, 27}, "Accuracy"}, {{159, 12, 294, 27}, "Completion"},
    {{306, 12, 334, 27}, "WPM"},     {{337, 12, 373, 27}, "CWPM"},
    {{385, 12, 429, 27}, "Elapsed"}, {{441, 12, 509, 27}, "Session"},
};

namespace {

// The user's colour roles of this window.
int16_t FrameColor() { return User.UserColors[RoleStatsFrame]; }
int16_t DataColor() { return User.UserColors[RoleStatsData]; }
int16_t BackgroundColor() { return User.UserColors[RoleStatsBackground]; }

using Box = StatsBox;

// The layout, before the offset.
constexpr Box Panel = {4, 4, 517, 57};
constexpr Box Groups[] = {
    {8, 8, 151, 53},    // accuracy
    {155, 8, 298, 53},  // completion
    {302, 8, 377, 53},  // the two speeds
    {381, 8, 433, 53},  // elapsed
    {437, 8, 513, 53},  // session
};
constexpr Box AccuracyBar = {14, 32, 114, 47};
constexpr Box AccuracyValue = {121, 32, 145, 47};
constexpr Box CompletionBar = {161, 32, 261, 47};
constexpr Box CompletionValue = {268, 32, 292, 47};
constexpr Box WpmValue = {308, 32, 332, 47};
constexpr Box CwpmValue = {339, 32, 371, 47};
constexpr Box ElapsedValue = {387, 32, 427, 47};
constexpr Box SessionValue = {443, 32, 507, 47};

void TakeOffset() {
  RECT client;
  GetClientRect(StatsWindow.window, &client);
  const int16_t width = static_cast<int16_t>(client.right);
  StatsWindow.offset = width > StatsLayoutWidth ? (width - StatsLayoutWidth) / 2 : 0;
}

// The text's opaque background covers only its own cells: the box is cleared first so that a
// shorter value leaves nothing of a longer one (a four-digit speed in the CWPM box, say).
void DrawValue(const Box& box, LPCSTR text) {
  FillBox(box.left, box.top, box.right, box.bottom, BackgroundColor());
  DrawStringInRect(box.left, box.top, box.right, box.bottom, text, DataColor(), BackgroundColor(),
                   FontFixedsys, DT_CENTER);
}

void DrawNumber(const Box& box, int16_t value) {
  char text[8];
  wsprintf(text, "%3i", value);
  DrawValue(box, text);
}

// One part of a bar with the bar's number over it, in the part's ink, clipped to the part.
void DrawBarPart(const Box& bar, int16_t left, int16_t right, int16_t color, int16_t ink,
                 LPCSTR number) {
  FillBox(left, bar.top, right, bar.bottom, color);
  SetDrawClip(left, bar.top, right, bar.bottom);
  DrawStringInRect(bar.left, bar.top, bar.right, bar.bottom, number, ink, ColorTransparent,
                   FontFixedsys, DT_CENTER);
  ClearDrawClip();
}

// The filled share in the data colour, the rest in the frame colour; a scheme that shows
// shapes has bars of its own colours, each carrying its number. The value is clamped to
// 0 ... 100 here only, its number shows it as it is.
void DrawBarGauge(const Box& bar, int16_t value) {
  const int16_t v = value < 0 ? 0 : value > 100 ? 100 : value;
  const long double perCent = static_cast<long double>(bar.right - bar.left) / 100.0L;
  const int16_t x = static_cast<int16_t>(bar.left + static_cast<int32_t>(perCent * v));
  const ColorScheme& scheme = CurrentScheme();
  if (!scheme.showsShapes) {
    FillBox(bar.left, bar.top, x, bar.bottom, DataColor());
    FillBox(x, bar.top, bar.right, bar.bottom, FrameColor());
    return;
  }
  char number[8];
  wsprintf(number, "%i%%", value);
  const BarColors& c = scheme.statsBar;
  DrawBarPart(bar, bar.left, x, c.filled, c.filledInk, number);
  DrawBarPart(bar, x, bar.right, c.rest, c.restInk, number);
}

// Draws the gauge and number of a percentage that differs from its shown copy.
void DrawPercent(const Box& bar, const Box& number, int16_t value, int16_t& shown) {
  if (value == shown) return;
  DrawBarGauge(bar, value);
  DrawNumber(number, value);
  shown = value;
}

void DrawSpeed(const Box& box, int16_t value, int16_t& shown) {
  if (value == shown) return;
  DrawNumber(box, value);
  shown = value;
}

void DrawElapsed(DWORD seconds) {
  char text[16];
  FormatElapsed(text, seconds);
  DrawValue(ElapsedValue, text);
}

// Hours wrap at 24: the strip has room for a clock, not a count of days.
void DrawSession(DWORD seconds) {
  char text[16];
  wsprintf(text, "%02i:%02i:%02i", static_cast<int>(seconds / 3600 % 24),
           static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
  DrawValue(SessionValue, text);
}

LRESULT OnStatsCreate(HWND window, UINT, WPARAM, LPARAM) {
  StatsWindow.window = window;
  AddMsgHandler(window, WM_PAINT, PaintStatsWindow);
  HideStatsWindow();
  return 0;
}

}  // namespace

void CreateStatsWindow() {
  CreateHookedWindow(ChildRecord(LtGraySibClassName, "Stat", App.MainWnd), OnStatsCreate);
}

void ShowStatsWindow() { ShowWindow(StatsWindow.window, SW_SHOWNORMAL); }

void HideStatsWindow() { ShowWindow(StatsWindow.window, SW_HIDE); }

// The offset is taken here as well as at the repaint: a main window made smaller may not be
// painted again, and the strip's own paint after the move must centre on the new width.
void PlaceStatsWindow(int16_t x, int16_t y, int16_t width, int16_t height) {
  MoveWindow(StatsWindow.window, x, y, width, height, TRUE);
  TakeOffset();
}

void RepaintStatsWindow() {
  TakeOffset();
  InvalidateRect(StatsWindow.window, nullptr, TRUE);
}

LRESULT PaintStatsWindow(HWND, UINT, WPARAM, LPARAM) {
  BeginPaintDraw(StatsWindow.window);
  RECT client;
  GetClientRect(StatsWindow.window, &client);
  const int16_t span = client.right > StatsLayoutWidth ? client.right : StatsLayoutWidth;
  const int16_t bottom = static_cast<int16_t>(client.bottom - 1);
  DrawFrame(FrameRaised, 0, 0, span - 2, bottom - 1, 1, ColorWhite, ColorDarkGray);
  SetDrawOrigin(StatsWindow.offset, 0);
  DrawPanel(FrameSunken, Panel.left, Panel.top, Panel.right, Panel.bottom, 1, ColorWhite,
            ColorDarkGray, BackgroundColor());
  for (const Box& g : Groups) {
    DrawFrame(FrameSunken, g.left, g.top, g.right, g.bottom, 1, FrameColor(), FrameColor());
  }
  for (const StatsLabel& l : StatsLabels) {
    DrawStringInRect(l.box.left, l.box.top, l.box.right, l.box.bottom, l.text, FrameColor(),
                     BackgroundColor(), FontHelvSmall, DT_CENTER);
  }
  DrawStatsValues(true);
  ResetDrawOrigin();
  DrawColorLine(ColorBlack, 0, bottom, span, bottom);
  EndPaintDraw();
  return 0;
}

void RefreshStatsWindow() {
  BeginWindowDraw(StatsWindow.window);
  SetDrawOrigin(StatsWindow.offset, 0);
  DrawStatsValues(false);
  ResetDrawOrigin();
  EndWindowDraw();
}

void DrawStatsValues(bool force) {
  ComputeStats();
  LessonStatsRec& s = LessonStats;
  SessionClockRec& clock = SessionClock;
  if (force) {
    s.shownCompletion = s.shownAccuracy = s.shownCwpm = s.shownWpm = -1;
    clock.shownElapsedSeconds = clock.shownSessionSeconds = SessionClockRec::NotShown;
  }
  DrawPercent(AccuracyBar, AccuracyValue, s.accuracy, s.shownAccuracy);
  DrawPercent(CompletionBar, CompletionValue, s.completion, s.shownCompletion);
  DrawSpeed(CwpmValue, s.cwpm, s.shownCwpm);
  DrawSpeed(WpmValue, s.wpm, s.shownWpm);
  if (clock.elapsedSeconds != clock.shownElapsedSeconds) {
    DrawElapsed(clock.elapsedSeconds);
    clock.shownElapsedSeconds = clock.elapsedSeconds;
  }
  if (clock.sessionSeconds != clock.shownSessionSeconds) {
    DrawSession(clock.sessionSeconds);
    clock.shownSessionSeconds = clock.sessionSeconds;
  }
}
