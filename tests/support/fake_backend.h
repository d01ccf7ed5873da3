// A backend for unit tests of the layer: a screen in memory, a clock that moves only when
// the test says so, and records of what the layer told the backend (beeps, the harness's
// event lines, damage, the main window's placement).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/backend/headless/event_lines.h"
#include "platform/internal/backend.h"

namespace testsupport {

class FakeBackend : public plat::Backend, public plat::headless::EventLines {
 public:
  explicit FakeBackend(int width = 640, int height = 480);

  // ---- What the test controls ----
  void advance(uint32_t ms) { now_ += ms; }
  void set_time(uint32_t ms) { now_ = ms; }
  void set_timer_capacity(int n) { timer_capacity_ = n; }
  // The desktop's keyboard layout by its xkb names ("de", "us,colemak").
  std::string keyboard_names = "us";
  // Called when the loop waits with nothing to do. Without a handler the clock jumps to the
  // next timer; with no timer either the loop would wait forever, so the test fails and the
  // loop is given a WM_QUIT (exit code -1) to end it.
  std::function<void()> on_idle;

  // ---- What the layer did ----
  uint32_t pixel(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  int beeps = 0;
  int idle_calls = 0;
  std::vector<std::string> reports;
  plat::Rect damage;  // the union of everything reported since the last clear
  std::string main_title;
  plat::Rect main_frame;
  int main_show_state = -1;

  // ---- plat::Backend ----
  plat::Surface screen() override;
  plat::Rect screen_rect() override { return {0, 0, width_, height_}; }
  uint32_t tick_count() override { return now_; }
  std::time_t local_time() override { return 1767344400 + now_ / 1000; }
  void idle(bool has_deadline, uint32_t deadline) override;
  void damaged(const plat::Rect& r) override { damage = damage.unite(r); }
  void beep() override { ++beeps; }
  void main_title_changed(std::string_view title) override { main_title = title; }
  void main_placement_changed(const plat::Rect& frame, int show_state) override;
  plat::Observer& observer() override { return *this; }
  void report(std::string_view line) override { reports.emplace_back(line); }
  int timer_capacity() override { return timer_capacity_; }
  bool keyboard_layout(KEYBOARDLAYOUT& out) override;

 private:
  int width_, height_;
  std::vector<uint32_t> pixels_;
  uint32_t now_ = 0;
  int timer_capacity_ = 16;
};

}  // namespace testsupport
