// The row labels of the Typing Colors window on the headless screen: right-aligned against
// the strips, and a label wider than its area still shows its first letter whole.
#include "display/colors_window.h"
#include "typing_window_fixture.h"

namespace {

class ColorsLabels : public typing_fixture::WorkspaceTest {
 protected:
  void TearDown() override {
    HideColorsWindow();
    WorkspaceTest::TearDown();
  }

  // Pixels of the row's label colour in the columns [left, right) of its text area.
  static int LabelInk(int16_t row, int left, int right) {
    const ColorRowRec& r = ColorsWindow.rows[row];
    return CountColor(ColorsWindow.window, left, r.labelText.top, right, r.labelText.bottom,
                      r.selection);
  }
};

TEST_F(ColorsLabels, RightAlignedAndNoneLosesItsFirstLetter) {
  OpenColorsWindow(0);
  plat::pump_until_idle();
  for (int16_t row = 0; row < UserColorCount; ++row) {
    const RECT& area = ColorsWindow.rows[row].labelText;
    EXPECT_GT(LabelInk(row, area.left, area.right), 50) << row;
    // A letter that starts at the area's edge meets it with a smoothed edge; one the edge
    // cuts shows its full colour there.
    EXPECT_EQ(LabelInk(row, area.left, area.left + 1), 0) << row;
  }
  // "Stats Frame" is short: it stands at the right, the first 40 columns of its area empty.
  const RECT& frame = ColorsWindow.rows[RoleStatsFrame].labelText;
  EXPECT_EQ(LabelInk(RoleStatsFrame, frame.left, frame.left + 40), 0);
}

}  // namespace
