#include "fake_backend.h"

#include <gtest/gtest.h>

#include "platform/internal/keyboard_layout.h"
#include "platform/win16.h"

namespace testsupport {

FakeBackend::FakeBackend(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, 0) {}

bool FakeBackend::keyboard_layout(KEYBOARDLAYOUT& out) {
  std::string why;
  return plat::layout_from_names(keyboard_names, out, why);
}

plat::Surface FakeBackend::screen() {
  plat::Surface s;
  s.pixels = pixels_.data();
  s.width = width_;
  s.height = height_;
  s.stride = width_;
  return s;
}

void FakeBackend::idle(bool has_deadline, uint32_t deadline) {
  ++idle_calls;
  if (on_idle) {
    on_idle();
  } else if (has_deadline) {
    // The signed difference survives the clock's wrap: from 0xFFFFFFF0 to 0x10 is +32, so time
    // moves on. A deadline already past leaves the clock alone.
    if (static_cast<int32_t>(deadline - now_) > 0) now_ = deadline;
  } else {
    ADD_FAILURE() << "the message loop waits for input that no test will give";
    PostQuitMessage(-1);
  }
}

void FakeBackend::main_placement_changed(const plat::Rect& frame, int show_state) {
  main_frame = frame;
  main_show_state = show_state;
}

}  // namespace testsupport
