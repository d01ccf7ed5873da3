// What the desktop backend copies from the composed screen into its desktop windows: the
// damage since the last copy as a short list of rectangles, and the copy of one of them into
// a window's pixels. Plain memory on both sides, so that it can be tested without a display.
#pragma once

#include <array>
#include <cstddef>

#include "platform/internal/region.h"
#include "platform/internal/surface.h"

namespace plat::sdl {

// The changed parts of the screen, in surface coordinates. A key or a game tick changes a few
// small places far apart (a statistics field, the typing line, a key of the keyboard); one
// bounding rectangle would copy everything between them. Two rectangles are merged only where
// copying their union costs no more than copying both. The list has a fixed size, so adding
// never allocates; when it is full a new rectangle joins the one it costs least to grow.
class DamageList {
 public:
  static constexpr size_t kMaxRects = 16;

  void add(Rect r);
  void clear() { count_ = 0; }
  bool empty() const { return count_ == 0; }
  size_t size() const { return count_; }
  const Rect* begin() const { return rects_.data(); }
  const Rect* end() const { return rects_.data() + count_; }

 private:
  std::array<Rect, kMaxRects> rects_;
  size_t count_ = 0;
};

// Copies `part` of `screen` (surface coordinates, inside `shown`) into `window`, the pixels of
// a desktop window that shows the `shown` part of the screen with each pixel `scale` times in
// each direction. A window a few pixels larger than the scaled part it shows (a size the scale
// does not divide) repeats the last column and row there, so no strip is left unpainted. Rows
// are copied whole with memory copies. Returns the window pixels written (empty: none).
Rect copy_to_window_pixels(const Surface& screen, const Rect& shown, const Rect& part, int scale,
                           const Surface& window);

}  // namespace plat::sdl
