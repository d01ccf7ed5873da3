#include "platform/backend/sdl/damage.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace plat::sdl {
namespace {

// The work of copying a rectangle to the display, in pixels copied: its pixels, a memory
// copy started for each row, and the display server's request for each rectangle.
constexpr long kRowCost = 64;
constexpr long kRectCost = 2048;

long copy_cost(const Rect& r) {
  return kRectCost + r.height() * (kRowCost + static_cast<long>(r.width()));
}

// What copying the union of `a` and `b` costs more than copying `a` alone.
long growth_cost(const Rect& a, const Rect& b) { return copy_cost(a.unite(b)) - copy_cost(a); }

// One window row from one screen row: columns [x0, x1) of the window, column x showing
// screen column shown_left + x / scale; columns past the shown part (or the screen) repeat
// its last pixel.
void fill_row(const uint32_t* src, int screen_width, int shown_left, int shown_width, int scale,
              int x0, int x1, uint32_t* dst) {
  const int inside =
      std::max(x0, std::min(x1, std::min(shown_width, screen_width - shown_left) * scale));
  int x = x0;
  if (scale == 1) {
    std::memcpy(dst + x, src + shown_left + x, static_cast<size_t>(inside - x) * sizeof *dst);
    x = inside;
  }
  while (x < inside) {
    const int end = std::min(inside, (x / scale + 1) * scale);
    std::fill(dst + x, dst + end, src[shown_left + x / scale]);
    x = end;
  }
  for (; x < x1; ++x) {
    const int sx =
        std::clamp(shown_left + std::min(x / scale, shown_width - 1), 0, screen_width - 1);
    dst[x] = src[sx];
  }
}

}  // namespace

void DamageList::add(Rect r) {
  if (r.empty()) return;
  // A merged rectangle may now be worth merging with another: look again from the start.
  for (size_t i = 0; i < count_;) {
    if (copy_cost(r.unite(rects_[i])) <= copy_cost(r) + copy_cost(rects_[i])) {
      r = r.unite(rects_[i]);
      rects_[i] = rects_[--count_];
      i = 0;
    } else {
      ++i;
    }
  }
  if (count_ < kMaxRects) {
    rects_[count_++] = r;
    return;
  }
  Rect* cheapest = std::min_element(
      rects_.begin(), rects_.end(),
      [&](const Rect& a, const Rect& b) { return growth_cost(a, r) < growth_cost(b, r); });
  *cheapest = cheapest->unite(r);
}

Rect copy_to_window_pixels(const Surface& screen, const Rect& shown, const Rect& part, int scale,
                           const Surface& window) {
  const Rect local = part.offset(-shown.left, -shown.top);
  const int x0 = local.left * scale, y0 = local.top * scale;
  const int x1 =
      local.right >= shown.width() ? window.width : std::min(window.width, local.right * scale);
  const int y1 = local.bottom >= shown.height() ? window.height
                                                : std::min(window.height, local.bottom * scale);
  if (x1 <= x0 || y1 <= y0) return {};
  const size_t row_bytes = static_cast<size_t>(x1 - x0) * sizeof(uint32_t);
  int last_sy = -1;
  for (int y = y0; y < y1; ++y) {
    const int sy =
        std::clamp(shown.top + std::min(y / scale, shown.height() - 1), 0, screen.height - 1);
    uint32_t* dst = window.row(y);
    if (sy == last_sy) {
      std::memcpy(dst + x0, window.row(y - 1) + x0, row_bytes);  // a repeated row
      continue;
    }
    last_sy = sy;
    fill_row(screen.row(sy), screen.width, shown.left, shown.width(), scale, x0, x1, dst);
  }
  return {x0, y0, x1, y1};
}

}  // namespace plat::sdl
