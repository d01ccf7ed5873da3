// The typing window on the headless screen: where it sits in the border window, the rows
// and the cursor block, the echo of a keystroke (two cells and nothing else), the change of
// line, a change of text size in the middle of a word, and the pause while minimised.
#include <vector>

#include "session/session_clock.h"
#include "shell/workspace.h"
#include "typing_window_fixture.h"

namespace {

using typing_fixture::BackColor;
using typing_fixture::InputColor;
using typing_fixture::TextColor;

// Platform 3.10, Medium text: 8 x 16 cells, a pitch of 40.
constexpr int CellW = 8, CellH = 16;

class TypingWindowTest : public typing_fixture::WorkspaceTest {
 protected:
  // The cell of row y (a pixel row of the window) at column col: the mask of pixels not in
  // the background colour.
  static std::vector<bool> CellMask(int col, int y, int cellW = CellW, int cellH = CellH) {
    std::vector<bool> mask;
    for (int dy = 0; dy < cellH; ++dy) {
      for (int dx = 0; dx < cellW; ++dx) {
        mask.push_back(Pixel(TypingWindow.TypingWnd, 5 + col * cellW + dx, y + dy) !=
                       ColorTable[BackColor]);
      }
    }
    return mask;
  }
  static int CellCount(int col, int y, int16_t color, int cellW = CellW, int cellH = CellH) {
    return CountColor(TypingWindow.TypingWnd, 5 + col * cellW, y, 5 + (col + 1) * cellW, y + cellH,
                      color);
  }
  static std::vector<COLORREF> WindowPixels() {
    std::vector<COLORREF> pixels;
    for (int y = 0; y < TypingWindow.TypingWndHeight; ++y) {
      for (int x = 0; x < TypingWindow.TypingWndWidth; ++x)
        pixels.push_back(Pixel(TypingWindow.TypingWnd, x, y));
    }
    return pixels;
  }
};

TEST_F(TypingWindowTest, SitsBelowTheTitleBandWithMarginsThatGoBelowTheMinimumSize) {
  struct Case {
    int16_t borderWidth, borderHeight, width, height;
  };
  Lesson();
  for (Case c : {Case{633, 249, 621, 217}, Case{522, 60, 510, 28}, Case{521, 59, 515, 39}}) {
    MoveWindow(Windows.BorderWnd, 0, 63, c.borderWidth, c.borderHeight, TRUE);
    PlaceTypingWindow();
    RECT r;
    GetWindowRect(TypingWindow.TypingWnd, &r);
    POINT origin = {static_cast<int16_t>(r.left), static_cast<int16_t>(r.top)};
    ScreenToClient(Windows.BorderWnd, &origin);
    EXPECT_EQ(origin.x, 6);
    EXPECT_EQ(origin.y, 26);
    EXPECT_EQ(r.right - r.left, c.width) << c.borderWidth;
    EXPECT_EQ(r.bottom - r.top, c.height) << c.borderHeight;
  }
}

TEST_F(TypingWindowTest, RowsOneCellApartLinesOnePitchApartCursorAtTheStart) {
  Lesson("abc def\rghi");
  EXPECT_GT(CellCount(0, 5, TextColor), 0);                // a, text row of line 0
  EXPECT_GT(CellCount(0, 45, TextColor), 0);               // g, text row of line 1
  EXPECT_EQ(CellCount(0, 21, InputColor), CellW * CellH);  // the cursor block
  EXPECT_EQ(CellCount(1, 21, BackColor), CellW * CellH);
  // The closing carriage return of line 0 is not drawn.
  EXPECT_EQ(CellCount(7, 5, BackColor), CellW * CellH);
}

// A window 100 pixels high: the row at 85 still fits its top and is drawn, cut by the edge.
TEST_F(TypingWindowTest, LastRowThatStartsInsideTheWindowIsDrawn) {
  Lesson("ab\rcd\ref\rgh");
  MoveWindow(Windows.BorderWnd, 0, 63, 633, 132, TRUE);
  PlaceTypingWindow();
  RepaintTypingWindow();
  ASSERT_EQ(TypingWindow.TypingWndHeight, 100);
  EXPECT_GT(CountColor(TypingWindow.TypingWnd, 5, 85, 5 + CellW, 100, TextColor), 0);  // e
}

TEST_F(TypingWindowTest, KeystrokeInsideALineChangesOnlyTheEchoAndTheCursorCells) {
  Lesson("axc x");
  Type("a");
  const std::vector<COLORREF> before = WindowPixels();
  Type("x");
  const std::vector<COLORREF> after = WindowPixels();
  for (int y = 0; y < TypingWindow.TypingWndHeight; ++y) {
    for (int x = 0; x < TypingWindow.TypingWndWidth; ++x) {
      const size_t i = static_cast<size_t>(y) * TypingWindow.TypingWndWidth + x;
      const bool inCells = y >= 21 && y < 37 && x >= 5 + CellW && x < 5 + 3 * CellW;
      if (!inCells) {
        ASSERT_EQ(before[i], after[i]) << x << "," << y;
      }
    }
  }
  EXPECT_EQ(CellMask(1, 21), CellMask(4, 5));  // the typed x, under the text's x
  EXPECT_EQ(CellCount(2, 21, InputColor), CellW * CellH);
}

TEST_F(TypingWindowTest, WrongKeysAreEchoedAsTyped) {
  Lesson("abc q");
  Type("q");
  EXPECT_EQ(CellMask(0, 21), CellMask(4, 5));
  EXPECT_EQ(TypingSession.incorrect, 1);
}

// In Dvorak a key that no key of the layout types (Enter here) is judged as character 0:
// its cell shows blank, the cursor moves on alone, and what is typed after it stays in the
// input row when the window is painted again.
TEST_F(TypingWindowTest, KeyWithoutADvorakCharacterLeavesABlankCell) {
  User.KbdLayout = 1;
  Lesson("abcdef");
  Type("a\rj");  // QWERTY j is Dvorak h
  EXPECT_EQ(TypingSession.incorrect, 2);
  EXPECT_EQ(CellCount(1, 21, BackColor), CellW * CellH);
  EXPECT_EQ(CellCount(3, 21, InputColor), CellW * CellH);
  const std::vector<bool> typedH = CellMask(2, 21);
  EXPECT_NE(typedH, std::vector<bool>(CellW * CellH, false));
  RepaintTypingWindow();
  EXPECT_EQ(CellCount(1, 21, BackColor), CellW * CellH);
  EXPECT_EQ(CellMask(2, 21), typedH);
  User.KbdLayout = 0;
}

TEST_F(TypingWindowTest, FinishedLineMovesUpAndTheInputRowEmpties) {
  Lesson("ab\rcd\ref");
  const std::vector<bool> secondLine = CellMask(0, 45);
  const std::vector<bool> thirdLine = CellMask(0, 85);
  Type("ab ");
  EXPECT_EQ(TextLayout.TextLines.current, 1);
  EXPECT_EQ(CellMask(0, 5), secondLine);
  EXPECT_EQ(CellMask(0, 45), thirdLine);
  EXPECT_EQ(CellCount(0, 21, InputColor), CellW * CellH);  // the cursor, back at column 0
  EXPECT_EQ(CellCount(1, 21, BackColor), CellW * CellH);
  EXPECT_EQ(CellCount(0, 85, BackColor), CellW * CellH);  // nothing under the last line
}

TEST_F(TypingWindowTest, LargerTextInTheMiddleOfAWordKeepsTheWordTypedSoFar) {
  Lesson("one two three");
  Type("one tw");
  OnTextSize(2);  // Large: 10 x 20 cells, a pitch of 50
  plat::pump_until_idle();
  EXPECT_STREQ(TextLayout.TypingCursor.input, "tw");
  EXPECT_EQ(CellCount(2, 25, InputColor, 10, 20), 10 * 20);  // the cursor after "tw"
  EXPECT_GT(CellCount(0, 5, TextColor, 10, 20), 0);          // "two" now heads line 0
  OnTextSize(1);
}

TEST_F(TypingWindowTest, MinimisingPausesOnlyOnceTheFirstKeyIsTyped) {
  Lesson("abcdef");
  plat::input_frame_action(plat::FrameAction::Minimize);
  plat::pump_until_idle();
  EXPECT_FALSE(SessionClock.typingPaused);
  plat::input_frame_action(plat::FrameAction::Restore);
  plat::pump_until_idle();
  Type("a");
  plat::input_frame_action(plat::FrameAction::Minimize);
  plat::pump_until_idle();
  EXPECT_TRUE(SessionClock.typingPaused);
  plat::input_frame_action(plat::FrameAction::Restore);
  plat::pump_until_idle();
  EXPECT_FALSE(SessionClock.typingPaused);
}

}  // namespace
