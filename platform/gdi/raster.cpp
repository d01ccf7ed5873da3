#include "platform/gdi/raster.h"

#include <algorithm>
#include <cstdlib>
#include <cwchar>

namespace plat::gdi {

// Fills a visible part. A long row goes to the C library's wide-character fill, which stores
// a vector register of pixels at a time (a 32-bit wchar_t is a pixel); short rows (a line,
// a frame's side) cost less than the call.
static_assert(sizeof(wchar_t) == sizeof(uint32_t));
static void fill_part(const Surface& s, const Rect& part, uint32_t pixel) {
  constexpr int kShortRow = 8;
  const int w = part.width(), rows = part.height(), stride = s.stride;
  uint32_t* p = s.row(part.top) + part.left;
  if (w == 1) {
    for (int y = 0; y < rows; ++y, p += stride) *p = pixel;
  } else if (w < kShortRow) {
    for (int y = 0; y < rows; ++y, p += stride)
      for (int i = 0; i < w; ++i) p[i] = pixel;
  } else {
    for (int y = 0; y < rows; ++y, p += stride)
      std::wmemset(reinterpret_cast<wchar_t*>(p), static_cast<wchar_t>(pixel),
                   static_cast<size_t>(w));
  }
}

void fill_rect(Dc& d, const Rect& r, uint32_t pixel) {
  for_each_visible(d, r, [&](const Rect& part) { fill_part(d.surface, part, pixel); });
}

// Whether pattern cell (x, y), each 0 to 7, is on the hatch line.
static bool hatch_at(int hatch, int x, int y) {
  switch (hatch) {
    case HS_HORIZONTAL: return y == 0;
    case HS_VERTICAL: return x == 0;
    case HS_FDIAGONAL: return x == y;
    case HS_BDIAGONAL: return x + y == 7;
    case HS_CROSS: return x == 0 || y == 0;
    case HS_DIAGCROSS: return x == y || x + y == 7;
    default: return false;
  }
}

void fill_brush(Dc& d, const Rect& r, const BrushSpec& brush) {
  uint32_t color = pixel_from_colorref(brush.color);
  switch (brush.kind) {
    case BrushSpec::Kind::Hollow: return;
    case BrushSpec::Kind::Solid: fill_rect(d, r, color); return;
    case BrushSpec::Kind::Hatch: break;
  }
  bool opaque = d.bk_mode == OPAQUE;
  uint32_t gap = pixel_from_colorref(d.bk_color);
  for_each_visible(d, r, [&](const Rect& part) {
    for (int y = part.top; y < part.bottom; ++y) {
      uint32_t* row = d.surface.row(y);
      int py = (y - d.origin_y) & 7;
      for (int x = part.left; x < part.right; ++x) {
        if (hatch_at(brush.hatch, (x - d.origin_x) & 7, py)) row[x] = color;
        else if (opaque) row[x] = gap;
      }
    }
  });
}

void invert_rect(Dc& d, const Rect& r) {
  for_each_visible(d, r, [&](const Rect& part) {
    for (int y = part.top; y < part.bottom; ++y) {
      uint32_t* row = d.surface.row(y);
      for (int x = part.left; x < part.right; ++x) row[x] ^= 0x00FFFFFF;
    }
  });
}

void plot(Dc& d, int x, int y, uint32_t pixel) { fill_rect(d, {x, y, x + 1, y + 1}, pixel); }

// Whether step `n` of a styled one-pixel line is drawn.
static bool style_on(int style, int n) {
  switch (style) {
    case PS_DOT: return (n & 1) == 0;
    case PS_DASH: return n % 24 < 18;
    default: return true;
  }
}

void draw_line(Dc& d, int x1, int y1, int x2, int y2, const PenSpec& pen) {
  if (pen.style == PS_NULL) return;
  int w = std::max(pen.width, 1);
  uint32_t color = pixel_from_colorref(pen.color);
  int lead = w / 2;  // a wide pen's square around each point starts this far up and left
  bool styled = w == 1 && (pen.style == PS_DOT || pen.style == PS_DASH);

  // Horizontal and vertical lines (frames, bevels, rules) are spans.
  if (!styled && (y1 == y2 || x1 == x2)) {
    if (x1 == x2 && y1 == y2) return;
    int left = y1 == y2 ? std::min(x1, x2 + 1) : x1;
    int right = y1 == y2 ? std::max(x1 + 1, x2) : x1 + 1;
    int top = x1 == x2 ? std::min(y1, y2 + 1) : y1;
    int bottom = x1 == x2 ? std::max(y1 + 1, y2) : y1 + 1;
    fill_rect(d, {left - lead, top - lead, right - lead + w - 1, bottom - lead + w - 1}, color);
    return;
  }

  int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  int err = dx + dy;
  int x = x1, y = y1;
  for (int n = 0; x != x2 || y != y2; ++n) {
    if (style_on(pen.style, n))
      fill_rect(d, {x - lead, y - lead, x - lead + w, y - lead + w}, color);
    int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

}  // namespace plat::gdi
