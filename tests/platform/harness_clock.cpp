// The virtual clock: where a wait stops, and the date moving with the tick count.
#include <gtest/gtest.h>

#include "platform/backend/headless/virtual_clock.h"

using namespace plat::headless;

namespace {

TEST(HarnessClock, WaitStopsAtEachTimerDueInsideItsSpan) {
  struct Case {
    uint32_t now, target;
    bool has_due;
    uint32_t due, stop;
  };
  const Case cases[] = {
      {100, 1100, false, 0, 1100},             // no timer
      {100, 1100, true, 600, 600},             // due inside
      {100, 1100, true, 1100, 1100},           // due exactly at the end: inside
      {100, 1100, true, 1101, 1100},           // due after the end
      {100, 1100, true, 100, 1100},            // due now: the loop's, not the wait's
      {100, 100, true, 200, 100},              // wait 0
      {0xFFFFFF00u, 0x100, true, 0x10, 0x10},  // across the wrap
      {0xFFFFFF00u, 0x100, true, 0xFFFFFFF0u, 0xFFFFFFF0u},
      {0xFFFFFF00u, 0x100, true, 0x101, 0x100},
  };
  for (const Case& c : cases)
    EXPECT_EQ(next_stop(c.now, c.target, c.has_due, c.due), c.stop)
        << "now " << c.now << " target " << c.target << " due " << c.due;
}

TEST(HarnessClock, TickWrapsAndTheDateKeepsCounting) {
  VirtualClock clock;
  clock.reset(0xFFFFF000u, 1000);
  EXPECT_EQ(clock.tick(), 0xFFFFF000u);
  clock.advance_to(0x00000FA0u);  // 8096 ms later, past the wrap
  EXPECT_EQ(clock.tick(), 0x00000FA0u);
  EXPECT_EQ(clock.local_time(), 1008);
  // The date does not lose whole wraps of the tick count.
  for (int i = 0; i < 3; ++i) clock.advance_to(clock.tick() + 0x80000000u);
  EXPECT_EQ(clock.local_time(), 1008 + static_cast<std::time_t>((3ull * 0x80000000u + 96) / 1000));
}

}  // namespace
