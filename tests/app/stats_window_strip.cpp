// The statistics strip on the headless screen: the layout centred in a wider window with its
// edge spanning the whole width, the bar gauges, the value texts compared with the same text
// drawn by the toolkit, and a refresh that redraws only what changed.

#include <gtest/gtest.h>

#include <string>

#include "app/app_state.h"
#include "app/dispatch.h"
#include "draw/draw.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/internal/core.h"
#include "session/lesson_stats.h"
#include "session/session_clock.h"
#include "session/stats_window.h"
#include "settings/user_record.h"
#include "shell/main_window.h"

namespace {

constexpr int16_t Frame = 4;        // dark blue
constexpr int16_t Data = 12;        // blue
constexpr int16_t Background = 14;  // cyan
constexpr int16_t Spoilt = 13;      // magenta, drawn over boxes to see what is redrawn
constexpr int16_t StripHeight = 63;

LRESULT PlainWindowProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  return DefWindowProc(w, m, wp, lp);
}

struct Box {
  int16_t left, top, right, bottom;
};
constexpr Box AccuracyBar = {14, 32, 114, 47};
constexpr Box AccuracyValue = {121, 32, 145, 47};
constexpr Box CompletionBar = {161, 32, 261, 47};
constexpr Box CompletionValue = {268, 32, 292, 47};
constexpr Box WpmValue = {308, 32, 332, 47};
constexpr Box CwpmValue = {339, 32, 371, 47};
constexpr Box ElapsedValue = {387, 32, 427, 47};
constexpr Box SessionValue = {443, 32, 507, 47};

class StatsStripTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    plat::set_backend(&backend_);
    plat::ui_initialize();
    ClearMsgHandlers();
    WNDCLASS wc{};
    wc.lpfnWndProc = PlainWindowProc;
    wc.hbrBackground = HBRUSH(GetStockObject(BLACK_BRUSH));
    wc.lpszClassName = "StatsTest.Plain";
    RegisterClass(&wc);
    wc.lpfnWndProc = WNDPROC;
    wc.hbrBackground = HBRUSH(GetStockObject(LTGRAY_BRUSH));
    wc.lpszClassName = LtGraySibClassName;
    RegisterClass(&wc);
    App.MainWnd = CreateWindow("StatsTest.Plain", "Main", WS_POPUP | WS_VISIBLE, 0, 0, 800, 100,
                               HWND(), HMENU(), HINSTANCE(), nullptr);
    // The reference texts are drawn below the strip, clear of it.
    reference_ = CreateWindow("StatsTest.Plain", "Reference", WS_POPUP | WS_VISIBLE, 0, 200, 200,
                              40, HWND(), HMENU(), HINSTANCE(), nullptr);
    CreateStatsWindow();
    plat::pump_until_idle();
  }

  void SetUp() override {
    User.UserColors[0] = Frame;
    User.UserColors[1] = Data;
    User.UserColors[2] = Background;
    ResetStats(100);
    SessionClock.elapsedSeconds = 0;
    SessionClock.sessionSeconds = 0;
    Show(522);
  }

  // The strip at this width, shown and painted as the workspace does it.
  void Show(int16_t width) {
    PlaceStatsWindow(0, 0, width, StripHeight);
    ShowStatsWindow();
    RepaintStatsWindow();
    plat::pump_until_idle();
  }

  // Typing figures for the next draw: right and wrong keystrokes of the 100-key text.
  static void Typed(int16_t correct, int16_t incorrect) {
    LessonStats.correct = correct;
    LessonStats.incorrect = incorrect;
  }

  static int16_t Index(COLORREF c) {
    for (int16_t i = 0; i < ColorCount; ++i) {
      if (ColorTable[i] == c) return i;
    }
    return -100;
  }
  static int16_t ColorAt(HWND w, int16_t x, int16_t y) {
    HDC dc = GetDC(w);
    COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(w, dc);
    return Index(c);
  }
  int16_t StripAt(int16_t x, int16_t y) { return ColorAt(StatsWindow.window, x, y); }

  // The pixels of a box of the strip (layout coordinates), row by row.
  static std::string Pixels(HWND w, const Box& b, int16_t dx) {
    std::string out;
    HDC dc = GetDC(w);
    for (int16_t y = b.top; y < b.bottom; ++y) {
      for (int16_t x = b.left; x < b.right; ++x) {
        out += static_cast<char>('a' + Index(GetPixel(dc, x + dx, y)));
      }
      out += '\n';
    }
    ReleaseDC(w, dc);
    return out;
  }

  // The box as the strip shows it, and the text drawn into the same box by the toolkit.
  std::string Shown(const Box& b) { return Pixels(StatsWindow.window, b, StatsWindow.offset); }
  static std::string Expected(const Box& b, LPCSTR text) {
    BeginWindowDraw(reference_);
    FillBox(0, 0, 200, 40, Background);
    const Box at = {0, 0, static_cast<int16_t>(b.right - b.left),
                    static_cast<int16_t>(b.bottom - b.top)};
    DrawStringInRect(at.left, at.top, at.right, at.bottom, text, Data, Background, FontFixedsys,
                     DT_CENTER);
    EndWindowDraw();
    return Pixels(reference_, at, 0);
  }

  static inline plat::headless::HeadlessBackend backend_{plat::headless::HeadlessConfig{}};
  static inline HWND reference_;
};

// ---- Layout ------------------------------------------------------------------------------

TEST_F(StatsStripTest, LayoutIsCentredInAWiderWindowWhileTheEdgesSpanIt) {
  struct Case {
    int16_t width, offset;
  };
  for (Case c : {Case{522, 0}, Case{622, 50}, Case{623, 50}, Case{400, 0}}) {
    SCOPED_TRACE(c.width);
    Show(c.width);
    EXPECT_EQ(StatsWindow.offset, c.offset);
    const int16_t o = c.offset;
    const int16_t right = (c.width > 522 ? c.width : 522) - 2;
    // Raised edge and the black bottom line, unshifted.
    if (right < c.width) {
      EXPECT_EQ(StripAt(0, 0), 15);
      EXPECT_EQ(StripAt(right, 0), 8);
      EXPECT_EQ(StripAt(right - 1, 61), 8);
      EXPECT_EQ(StripAt(c.width - 1, 62), 0);
    }
    EXPECT_EQ(StripAt(1, 30), 7) << "the class background inside the edge";
    EXPECT_EQ(StripAt(0, 62), 0);
    // The sunken panel and its fill, and a group's flat frame, shifted.
    EXPECT_EQ(StripAt(o + 4, 4), 8);
    EXPECT_EQ(StripAt(o + 4, 30), 8);
    EXPECT_EQ(StripAt(o + 5, 30), Background);
    EXPECT_EQ(StripAt(o + 8, 30), Frame);
    EXPECT_EQ(StripAt(o + 151, 30), Frame);
    EXPECT_EQ(StripAt(o + 152, 30), Background);
    if (o > 0) {
      EXPECT_EQ(StripAt(o - 1, 30), 7) << "nothing of the layout left of it";
    }
  }
}

TEST_F(StatsStripTest, LabelsInkSitInsideTheirBoxes) {
  Show(622);
  const Box labels[] = {{12, 12, 147, 27},  {159, 12, 294, 27}, {306, 12, 334, 27},
                        {337, 12, 373, 27}, {385, 12, 429, 27}, {441, 12, 509, 27}};
  for (const Box& b : labels) {
    SCOPED_TRACE(b.left);
    int16_t first = -1, last = -1;
    for (int16_t y = b.top; y < b.bottom; ++y) {
      for (int16_t x = b.left; x < b.right; ++x) {
        if (StripAt(x + 50, y) == Background) continue;  // the ink, smoothed or not
        if (first < 0 || x < first) first = x;
        if (x > last) last = x;
      }
    }
    ASSERT_GE(first, 0) << "no label ink";
    EXPECT_NEAR(first + last, b.left + b.right, 3) << "centred";
  }
}

// ---- Values ------------------------------------------------------------------------------

TEST_F(StatsStripTest, BarGaugesFillTheirShareClampedWhileTheNumbersShowTheValue) {
  struct Case {
    int16_t total, correct, incorrect;
    int16_t accuracy, completion;  // as the bars fill them
    LPCSTR accuracyText, completionText;
  };
  const Case cases[] = {
      {100, 0, 5, 0, 5, "  0", "  5"},
      {100, 40, 0, 100, 40, "100", " 40"},
      {10, 13, 0, 100, 100, "100", "130"},  // typed beyond the text: completion 130
      {100, 53, 47, 52, 100, " 52", "100"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.completionText);
    ResetStats(c.total);
    Typed(c.correct, c.incorrect);
    RefreshStatsWindow();
    for (auto [bar, filled] :
         {std::pair{AccuracyBar, c.accuracy}, std::pair{CompletionBar, c.completion}}) {
      for (int16_t x = bar.left; x < bar.right; ++x) {
        EXPECT_EQ(StripAt(x, 40), x < bar.left + filled ? Data : Frame) << x;
      }
      EXPECT_EQ(StripAt(bar.right, 40), Background);
    }
    EXPECT_EQ(Shown(AccuracyValue), Expected(AccuracyValue, c.accuracyText));
    EXPECT_EQ(Shown(CompletionValue), Expected(CompletionValue, c.completionText));
  }
}

TEST_F(StatsStripTest, SpeedsAndTimesInTheirFormats) {
  struct Case {
    DWORD elapsed, session;
    LPCSTR elapsedText, sessionText, wpmText;
  };
  const Case cases[] = {
      {61 * 60 + 5, 25 * 3600, " 1:05", "01:00:00", "  0"},  // an hour of elapsed dropped
      {59, 3 * 3600 + 4 * 60 + 5, " 0:59", "03:04:05", " 20"},
      {600, 24 * 3600 - 1, "10:00", "23:59:59", "  2"},
  };
  ResetStats(200);
  Typed(90, 10);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.elapsedText);
    SessionClock.elapsedSeconds = c.elapsed;
    SessionClock.sessionSeconds = c.session;
    RefreshStatsWindow();
    EXPECT_EQ(Shown(ElapsedValue), Expected(ElapsedValue, c.elapsedText));
    EXPECT_EQ(Shown(SessionValue), Expected(SessionValue, c.sessionText));
    EXPECT_EQ(Shown(WpmValue), Expected(WpmValue, c.wpmText));
  }
}

// A value drawn after a wider one leaves nothing of it: 1200 fills the CWPM box, 150 does not.
TEST_F(StatsStripTest, AShorterValueClearsTheWholeBox) {
  ResetStats(2000);
  Typed(100, 0);
  SessionClock.elapsedSeconds = 1;
  RefreshStatsWindow();
  EXPECT_EQ(Shown(CwpmValue), Expected(CwpmValue, "1200"));
  SessionClock.elapsedSeconds = 8;
  RefreshStatsWindow();
  EXPECT_EQ(Shown(CwpmValue), Expected(CwpmValue, "150"));
}

// A refresh draws only the values that changed: a value's box that is spoiled stays so
// until its value changes, while the paint draws them all again.
TEST_F(StatsStripTest, RefreshRedrawsOnlyChangedValuesAndThePaintRedrawsAll) {
  ResetStats(100);
  Typed(10, 0);
  SessionClock.elapsedSeconds = 6;
  SessionClock.sessionSeconds = 30;
  RefreshStatsWindow();
  const Box spoilt[] = {AccuracyValue, CompletionValue, WpmValue,
                        CwpmValue,     ElapsedValue,    SessionValue};
  auto spoil = [&] {
    BeginWindowDraw(StatsWindow.window);
    for (const Box& b : spoilt) FillBox(b.left, b.top, b.right, b.bottom, Spoilt);
    EndWindowDraw();
  };
  spoil();
  const std::string blot = Shown(WpmValue);

  // One more right keystroke: completion and the speeds change, accuracy stays 100.
  Typed(11, 0);
  RefreshStatsWindow();
  EXPECT_EQ(StripAt(AccuracyValue.left + 1, 40), Spoilt) << "accuracy did not change";
  EXPECT_EQ(Shown(CompletionValue), Expected(CompletionValue, " 11"));
  EXPECT_EQ(Shown(WpmValue), Expected(WpmValue, " 22"));
  EXPECT_EQ(Shown(CwpmValue), Expected(CwpmValue, " 22"));
  EXPECT_EQ(StripAt(ElapsedValue.left + 1, 40), Spoilt);
  EXPECT_EQ(StripAt(SessionValue.left + 1, 40), Spoilt);

  // The next second: the times and the speeds change.
  spoil();
  SessionClock.elapsedSeconds = 7;
  SessionClock.sessionSeconds = 31;
  RefreshStatsWindow();
  EXPECT_EQ(Shown(CompletionValue), blot) << "completion did not change";
  EXPECT_EQ(Shown(WpmValue), Expected(WpmValue, " 18"));
  EXPECT_EQ(Shown(ElapsedValue), Expected(ElapsedValue, " 0:07"));
  EXPECT_EQ(Shown(SessionValue), Expected(SessionValue, "00:00:31"));

  // Drawn while hidden, nothing shows; the next paint draws every value.
  spoil();
  HideStatsWindow();
  Typed(12, 0);
  RefreshStatsWindow();
  ShowStatsWindow();
  RepaintStatsWindow();
  plat::pump_until_idle();
  EXPECT_EQ(Shown(AccuracyValue), Expected(AccuracyValue, "100"));
  EXPECT_EQ(Shown(CompletionValue), Expected(CompletionValue, " 12"));
  EXPECT_EQ(Shown(SessionValue), Expected(SessionValue, "00:00:31"));
}

}  // namespace
