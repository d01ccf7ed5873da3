// Pixel primitives of the raster. Coordinates are surface coordinates; every primitive
// keeps to the context's clip and scissor and adds what it changed to the context's damage.
#pragma once

#include <cstdint>

#include "platform/gdi/state.h"

namespace plat::gdi {

// Calls f(part) for each part of `r` that the context may touch.
template <class F>
void for_each_visible(Dc& d, const Rect& r, F&& f) {
  Rect bounded = r.intersect(d.scissor);
  if (bounded.empty()) return;
  for (const Rect& c : d.clip) {
    Rect part = bounded.intersect(c);
    if (part.empty()) continue;
    d.damage = d.damage.unite(part);
    f(part);
  }
}

void fill_rect(Dc& d, const Rect& r, uint32_t pixel);
// Fills with a brush: solid, hatched (pattern aligned to the context's origin, gaps in the
// background colour when the background mode is opaque) or hollow (nothing).
void fill_brush(Dc& d, const Rect& r, const BrushSpec& brush);
void invert_rect(Dc& d, const Rect& r);
void plot(Dc& d, int x, int y, uint32_t pixel);
// A line from (x1, y1) up to but not including (x2, y2); a wider pen is centred on it.
void draw_line(Dc& d, int x1, int y1, int x2, int y2, const PenSpec& pen);

}  // namespace plat::gdi
