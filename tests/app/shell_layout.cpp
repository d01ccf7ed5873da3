// The workspace layout arithmetic and the rule for laying the lesson text out again.

#include <gtest/gtest.h>

#include "app/app_state.h"
#include "lessons/text_layout.h"
#include "session/stats_window.h"
#include "settings/user_record.h"
#include "shell/main_window.h"
#include "shell/startup.h"

namespace {

// Sets the workspace globals, runs one layout function and compares the globals it leaves behind,
// once per table row. The first suite checks how stats, border and keyboard bands share the client
// height; the second checks which width changes cause the lesson text to be laid out again.
// Results pass through shared globals, so each test assigns its inputs before the call.
constexpr BandRect None = {-1, -1, 0, 0};

// Client edges are inclusive: right 600 and bottom 400 give bands 601 wide over 401 rows, split 63
// + 199 + 139. A band holds left, top, width and height.
struct LayoutCase {
  const char* name;
  int16_t clientRight, clientBottom;
  int16_t stats, keyboard;
  BandRect statsBand, keyboardBand, borderBand;
};
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class WorkspaceLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(WorkspaceLayout, BandsShrinkToKeepTheBorderHeight) {
  const LayoutCase& c = GetParam();
  Windows.BorderMinHeight = 60;
  User.ShowStats = c.stats;
  User.ShowKeyboard = c.keyboard;
  ComputeWorkspaceLayout(c.clientRight, c.clientBottom);
  EXPECT_EQ(MainWindow.StatsBand, c.statsBand);
  EXPECT_EQ(MainWindow.KeyboardBand, c.keyboardBand);
  EXPECT_EQ(Windows.BorderBand, c.borderBand);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WorkspaceLayout,
    ::testing::Values(
        LayoutCase{
            "both_600x400", 600, 400, 1, 1, {0, 0, 601, 63}, {0, 262, 601, 139}, {0, 63, 601, 199}},
        LayoutCase{"keyboard_shrinks",
                   600,
                   200,
                   1,
                   1,
                   {0, 0, 601, 63},
                   {0, 123, 601, 78},
                   {0, 63, 601, 60}},
        LayoutCase{"stats_shrinks_keyboard_gets_none",
                   600,
                   100,
                   1,
                   1,
                   {0, 0, 601, 41},
                   None,
                   {0, 41, 601, 60}},
        LayoutCase{"below_minimum_no_bands", 600, 59, 1, 1, None, None, {0, 0, 601, 60}},
        LayoutCase{"keyboard_only", 600, 400, 0, 1, None, {0, 262, 601, 139}, {0, 0, 601, 262}},
        LayoutCase{"no_bands", 300, 150, 0, 0, None, None, {0, 0, 301, 151}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

struct WidthCase {
  int16_t remembered, width;
  bool relayout;
};
void PrintTo(const WidthCase& c, std::ostream* os) { *os << c.remembered << " to " << c.width; }

class TextWidthCheck : public ::testing::TestWithParam<WidthCase> {};

// A new layout rewrites the text metrics; the column count is the sign of it here.
TEST_P(TextWidthCheck, RelaysOnlyAcrossOrAboveTheMinimumWidth) {
  const WidthCase& c = GetParam();
  App.WinMajor = 3;
  App.WinMinor = 10;
  SetFontsByVersion();
  Windows.BorderMinWidth = StatsLayoutWidth;
  MainWindow.RememberedWidth = c.remembered;
  Windows.BorderBand = BandRect{0, 0, c.width, 300};
  TextLayout.TextMetrics.columns = -1;
  CheckTextWidth();
  EXPECT_EQ(TextLayout.TextMetrics.columns != -1, c.relayout);
  EXPECT_EQ(MainWindow.RememberedWidth, c.width);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextWidthCheck,
                         ::testing::Values(WidthCase{700, 650, true}, WidthCase{500, 600, true},
                                           WidthCase{400, 500, false}, WidthCase{522, 300, false},
                                           WidthCase{523, 522, true}, WidthCase{0, 700, true},
                                           WidthCase{700, 700, false}));

}  // namespace
