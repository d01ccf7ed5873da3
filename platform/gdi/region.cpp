#include "platform/internal/region.h"

#include <algorithm>

namespace plat {

Region::Region(const Rect& r) {
  if (!r.empty()) rects_.push_back(r);
}

Rect Region::bounds() const {
  Rect b;
  for (const Rect& r : rects_) b = b.unite(r);
  return b;
}

bool Region::contains(int x, int y) const {
  return std::any_of(rects_.begin(), rects_.end(), [&](const Rect& r) { return r.contains(x, y); });
}

// Appends the parts of `r` that lie outside `cut` (at most four bands) to `out`.
static void append_difference(const Rect& r, const Rect& cut, std::vector<Rect>& out) {
  Rect c = r.intersect(cut);
  if (c.empty()) {
    out.push_back(r);
    return;
  }
  // The bands above and below take r's full width, the side bands just the cut's height, so none
  // overlap. Cutting (4,4)-(6,6) from (0,0)-(10,10) leaves rows 0-3, rows 6-9, and in rows 4-5 the
  // columns 0-3 and 6-9.
  if (r.top < c.top) out.push_back({r.left, r.top, r.right, c.top});
  if (c.bottom < r.bottom) out.push_back({r.left, c.bottom, r.right, r.bottom});
  if (r.left < c.left) out.push_back({r.left, c.top, c.left, c.bottom});
  if (c.right < r.right) out.push_back({c.right, c.top, r.right, c.bottom});
}

void Region::subtract(const Rect& cut) {
  if (cut.empty() || rects_.empty()) return;
  std::vector<Rect> out;
  out.reserve(rects_.size() + 4);
  for (const Rect& r : rects_) append_difference(r, cut, out);
  rects_.swap(out);
}

void Region::subtract(const Region& o) {
  for (const Rect& r : o.rects_) subtract(r);
}

void Region::unite(const Rect& r) {
  if (r.empty()) return;
  if (rects_.empty()) {
    rects_.push_back(r);  // the usual case, without the scratch lists below
    return;
  }
  // Keep the rectangles disjoint: add only the parts of r not yet covered.
  std::vector<Rect> parts{r};
  for (const Rect& have : rects_) {
    std::vector<Rect> next;
    for (const Rect& p : parts) append_difference(p, have, next);
    parts.swap(next);
    if (parts.empty()) return;
  }
  // Appended after the loop, since inserting while it walks rects_ could invalidate its iterators.
  rects_.insert(rects_.end(), parts.begin(), parts.end());
}

void Region::unite(const Region& o) {
  for (const Rect& r : o.rects_) unite(r);
}

void Region::intersect(const Rect& clip) {
  size_t n = 0;
  for (const Rect& r : rects_) {
    Rect c = r.intersect(clip);
    // Compacts in place: n never passes the rectangle being read, so no unread one is overwritten.
    if (!c.empty()) rects_[n++] = c;
  }
  rects_.resize(n);
}

void Region::intersect(const Region& o) {
  std::vector<Rect> out;
  for (const Rect& a : rects_)
    for (const Rect& b : o.rects_) {
      // Both lists are disjoint, so the pairwise overlaps are disjoint too.
      Rect c = a.intersect(b);
      if (!c.empty()) out.push_back(c);
    }
  rects_.swap(out);
}

void Region::offset(int dx, int dy) {
  for (Rect& r : rects_) r = r.offset(dx, dy);
}

}  // namespace plat
