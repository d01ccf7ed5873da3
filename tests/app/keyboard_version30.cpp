// On platform version 3.0 three key labels are shorter, in both layouts.
#include "typing_window_fixture.h"

namespace {

const bool StartOn30 = (typing_fixture::StartMinor = 0, true);

TEST(KeyboardVersion30, BackspaceCapsLockAndNumLockLabelsAreShortened) {
  for (int16_t layout : {0, 1}) {
    EXPECT_STREQ(LayoutFace(KeyTable.main[13], layout).label3, "Backsp");
    EXPECT_STREQ(LayoutFace(KeyTable.main[28], layout).label3, "Cap Lk");
    EXPECT_STREQ(LayoutFace(KeyTable.keypad[0], layout).label2, "Lk");
  }
}

}  // namespace
