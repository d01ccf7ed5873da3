#include "platform/backend/headless/headless_backend.h"

#include "platform/backend/headless/dumps.h"
#include "platform/internal/keyboard_layout.h"

namespace plat::headless {

HeadlessBackend::HeadlessBackend(const HeadlessConfig& config, std::FILE* out)
    : width_(config.screen_width),
      height_(config.screen_height),
      pixels_(static_cast<size_t>(config.screen_width) * config.screen_height, 0),
      timer_limit_(config.timer_limit),
      version_(config.version),
      speech_service_(config.speech_service),
      out_(out),
      hold_armed_(config.print_hold) {
  clock_.reset(config.start_tick, config.start_date);
  clear_layout(layout_);
  set_keyboard_layout(config.keyboard_layout);
}

bool HeadlessBackend::speak(std::string_view text) {
  report("speak\t" + one_line(text));
  return speech_service_;
}

bool HeadlessBackend::keyboard_layout(KEYBOARDLAYOUT& out) {
  out = layout_;
  return has_layout_;
}

bool HeadlessBackend::set_keyboard_layout(std::string_view names) {
  std::string why;
  KEYBOARDLAYOUT compiled;
  if (!layout_from_names(names, compiled, why)) return false;
  layout_ = compiled;
  has_layout_ = true;
  return true;
}

Surface HeadlessBackend::screen() {
  const Rect r = screen_rect();
  Surface s;
  s.pixels = pixels_.data();
  s.width = r.width();
  s.height = r.height();
  s.stride = r.width();
  return s;
}

void HeadlessBackend::set_zoom(int factor) {
  zoom_ = factor;
  const Rect r = screen_rect();
  pixels_.assign(static_cast<size_t>(r.width()) * r.height(), 0);
}

void HeadlessBackend::idle(bool has_deadline, uint32_t deadline) {
  // The signed difference stays right when the tick count wraps: tick 0xFFFFFFFB and deadline 5
  // give 10, still ahead.
  if (idle_handler_) {
    idle_handler_();
  } else if (has_deadline && static_cast<int32_t>(deadline - clock_.tick()) > 0) {
    clock_.advance_to(deadline);
  }
}

void HeadlessBackend::print_band_drawn() {
  if (!hold_armed_) return;
  hold_armed_ = false;
  holding_ = true;
}

void HeadlessBackend::print_ended(std::string_view document, PrintOutcome outcome) {
  // A job that ends while held must not leave the hold on for the next one.
  holding_ = false;
  EventLines::print_ended(document, outcome);
}

void HeadlessBackend::report(std::string_view line) {
  // Written at once, so that whoever watches the run sees each line as it happens.
  std::fwrite(line.data(), 1, line.size(), out_);
  std::fputc('\n', out_);
  std::fflush(out_);
}

}  // namespace plat::headless
