// Screen geometry inside the layer: integer rectangles (right and bottom exclusive) and
// regions made of non-overlapping rectangles. Used for clipping, invalid areas and damage.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace plat {

struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;

  bool empty() const { return right <= left || bottom <= top; }
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
  // Inline: the raster intersects and unites on every span it draws.
  Rect intersect(const Rect& o) const {
    Rect r{std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
           std::min(bottom, o.bottom)};
    return r.empty() ? Rect{} : r;
  }
  // The bounding box; an empty side is ignored.
  Rect unite(const Rect& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right),
            std::max(bottom, o.bottom)};
  }
  Rect offset(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// A set of pixels as disjoint rectangles. Small: the program's windows give a handful.
class Region {
 public:
  Region() = default;
  explicit Region(const Rect& r);

  bool empty() const { return rects_.empty(); }
  const std::vector<Rect>& rects() const { return rects_; }
  Rect bounds() const;
  bool contains(int x, int y) const;

  void clear() { rects_.clear(); }
  void unite(const Rect& r);
  void unite(const Region& o);
  void subtract(const Rect& cut);
  void subtract(const Region& o);
  void intersect(const Rect& clip);
  void intersect(const Region& o);
  void offset(int dx, int dy);

 private:
  std::vector<Rect> rects_;
};

}  // namespace plat
