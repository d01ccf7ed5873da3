// The headless backend: a screen in memory, a virtual clock, and whatever the loop's idle
// moments are given to (the harness's script). Nothing reaches a display; the event lines
// and dumps go to one output stream, a line at a time. The virtual screen is `screen W H`
// pixels; zoomed, the program sees that many times fewer, and screenshots show each of its
// pixels as a square of zoom() pixels a side.
#pragma once

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "platform/backend/headless/event_lines.h"
#include "platform/backend/headless/virtual_clock.h"
#include "platform/internal/backend.h"

namespace plat::headless {

// What the configuration commands set before the program starts.
struct HeadlessConfig {
  int screen_width = 1024;
  int screen_height = 768;
  uint32_t version = 0x0A03;  // 3.10: major in the low byte
  uint32_t start_tick = 0;
  std::time_t start_date = 0;
  bool previous_instance = false;
  int timer_limit = 16;
  std::string printer;                 // the "device" entry of win.ini; empty: none
  bool print_hold = false;             // `print-hold` before start
  bool speech_service = true;          // `no-speech` before start: false
  std::string keyboard_layout = "us";  // xkb names, "LAYOUT[,VARIANT]"
};

// The backend is its own observer: what the layer does becomes event lines on the output.
class HeadlessBackend final : public Backend, public EventLines {
 public:
  explicit HeadlessBackend(const HeadlessConfig& config, std::FILE* out = stdout);

  // Called each time the loop has nothing to do. Without one, idle lets time pass to the
  // next timer (and does nothing when there is none).
  void set_idle_handler(std::function<void()> handler) { idle_handler_ = std::move(handler); }
  VirtualClock& clock() { return clock_; }

  Surface screen() override;
  Rect screen_rect() override { return {0, 0, width_ / zoom_, height_ / zoom_}; }
  int zoom() override { return zoom_; }
  Rect desktop_rect_at(int factor) override { return {0, 0, width_ / factor, height_ / factor}; }
  void set_zoom(int factor) override;
  uint32_t tick_count() override { return clock_.tick(); }
  std::time_t local_time() override { return clock_.local_time(); }
  void idle(bool has_deadline, uint32_t deadline) override;
  void damaged(const Rect&) override {}  // the memory screen is what is shown
  void beep() override { report("beep"); }
  // Prints the text instead of speaking it; without a speech service, fails after that.
  bool speak(std::string_view text) override;
  Observer& observer() override { return *this; }
  // Writes one line of output (an event line or a line of a dump).
  void report(std::string_view line) override;
  uint32_t system_version() override { return version_; }
  int timer_capacity() override { return timer_limit_; }
  bool keyboard_layout(KEYBOARDLAYOUT& out) override;
  // The layout compiled from `names` ("de", "us,colemak") from now on; false when the system
  // has none of that name (the layout stays as it was).
  bool set_keyboard_layout(std::string_view names);
  const KEYBOARDLAYOUT& layout() const { return layout_; }

  // `print-hold`: the next print job is held after its first band; `print-go` lets it go on.
  void arm_print_hold() { hold_armed_ = true; }
  void release_print_hold() { holding_ = false; }
  void print_band_drawn() override;
  void print_ended(std::string_view document, PrintOutcome outcome) override;
  // A held job's abort procedure polls the loop: it waits there for the script instead.
  bool print_job_held() const { return holding_; }
  bool peek_waits() override { return holding_; }

 private:
  int width_, height_;  // the virtual screen's pixels
  int zoom_ = 1;
  std::vector<uint32_t> pixels_;
  VirtualClock clock_;
  int timer_limit_;
  uint32_t version_;
  bool speech_service_;
  std::FILE* out_;
  std::function<void()> idle_handler_;
  bool hold_armed_;
  bool holding_ = false;
  KEYBOARDLAYOUT layout_{};
  bool has_layout_ = false;
};

}  // namespace plat::headless
