// The headless backend on its own: its screen, its output lines, and time passing when the
// loop idles with nobody driving it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/backend/headless/headless_backend.h"

using namespace plat::headless;

namespace {

TEST(HarnessBackend, ScreenAndFactsFollowTheConfiguration) {
  HeadlessConfig config;
  config.screen_width = 320;
  config.screen_height = 200;
  config.version = 0x0003;  // 3.0
  config.timer_limit = 4;
  HeadlessBackend b(config);
  plat::Surface s = b.screen();
  EXPECT_EQ(s.width, 320);
  EXPECT_EQ(s.height, 200);
  EXPECT_EQ(s.stride, 320);
  s.row(199)[319] = 0x123456;  // the whole surface is there to draw into
  EXPECT_EQ(b.screen_rect(), (plat::Rect{0, 0, 320, 200}));
  EXPECT_EQ(b.desktop_rect(), b.screen_rect());
  EXPECT_EQ(b.system_version(), 0x0003u);
  EXPECT_EQ(b.timer_capacity(), 4);
}

TEST(HarnessBackend, EventsAreWholeLinesAndBeepIsOne) {
  char buffer[256] = {};
  std::FILE* out = fmemopen(buffer, sizeof buffer, "w");
  ASSERT_NE(out, nullptr);
  HeadlessBackend b(HeadlessConfig{}, out);
  b.observer().box_opened("Caption", "Two\nlines", {"OK", "Cancel"}, nullptr);
  b.beep();
  // Flushed at once: the text is there before the stream is closed.
  EXPECT_STREQ(buffer, "box\tCaption\tTwo\\nlines\tOK Cancel\tnone\nbeep\n");
  std::fclose(out);
}

TEST(HarnessBackend, IdleWithoutAScriptSleepsToTheNextTimerOnly) {
  HeadlessConfig config;
  config.start_tick = 1000;
  config.start_date = 5000;
  HeadlessBackend b(config);
  b.idle(false, 0);
  EXPECT_EQ(b.tick_count(), 1000u);
  b.idle(true, 3500);
  EXPECT_EQ(b.tick_count(), 3500u);
  EXPECT_EQ(b.local_time(), 5002);
  b.idle(true, 3000);  // a deadline already past moves nothing (and never wraps around)
  EXPECT_EQ(b.tick_count(), 3500u);

  int calls = 0;
  b.set_idle_handler([&] { ++calls; });
  b.idle(true, 9000);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(b.tick_count(), 3500u);  // with a script, only the script moves the clock
}

}  // namespace
