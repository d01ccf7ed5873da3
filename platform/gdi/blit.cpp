// Block transfers between contexts (BitBlt) and pattern fills (PatBlt).

#include <algorithm>
#include <cstring>

#include "platform/gdi/raster.h"

using plat::Rect;
using plat::gdi::Dc;

namespace {

Rect block(int x, int y, int width, int height) {
  return {std::min(x, x + width), std::min(y, y + height), std::max(x, x + width),
          std::max(y, y + height)};
}

// The raster operations that need no source.
bool pattern_op(Dc& d, const Rect& r, DWORD rop) {
  switch (rop) {
    case PATCOPY: plat::gdi::fill_brush(d, r, plat::gdi::brush_of(d)); return true;
    case BLACKNESS: plat::gdi::fill_rect(d, r, 0x000000); return true;
    case WHITENESS: plat::gdi::fill_rect(d, r, 0xFFFFFF); return true;
    case DSTINVERT: plat::gdi::invert_rect(d, r); return true;
    default: return false;
  }
}

}  // namespace

BOOL PatBlt(HDC hdc, int16_t x, int16_t y, int16_t width, int16_t height, DWORD rop) {
  Dc* d = plat::gdi::dc(hdc);
  if (!d || !plat::gdi::begin_draw(*d)) return FALSE;
  bool done = pattern_op(*d, block(x, y, width, height).offset(d->origin_x, d->origin_y), rop);
  plat::gdi::end_draw(*d);
  return done ? TRUE : FALSE;
}

BOOL BitBlt(HDC dest, int16_t x, int16_t y, int16_t width, int16_t height, HDC src, int16_t srcX,
            int16_t srcY, DWORD rop) {
  if (rop != SRCCOPY) return PatBlt(dest, x, y, width, height, rop);
  Dc* d = plat::gdi::dc(dest);
  Dc* s = plat::gdi::dc(src);
  if (!d || !s || width <= 0 || height <= 0) return FALSE;
  if (!plat::gdi::begin_draw(*s) || !plat::gdi::begin_draw(*d)) return FALSE;

  // Only the part of the source that exists is copied; the rest of the target stays.
  Rect from = Rect{srcX, srcY, srcX + width, srcY + height}.offset(s->origin_x, s->origin_y);
  from = from.intersect({0, 0, s->surface.width, s->surface.height});
  int dx = x + d->origin_x - (srcX + s->origin_x);
  int dy = y + d->origin_y - (srcY + s->origin_y);
  bool upwards = s->surface.pixels == d->surface.pixels && dy > 0;  // overlapping scroll down
  plat::gdi::for_each_visible(*d, from.offset(dx, dy), [&](const Rect& part) {
    for (int i = 0; i < part.height(); ++i) {
      int row = upwards ? part.bottom - 1 - i : part.top + i;
      std::memmove(d->surface.row(row) + part.left, s->surface.row(row - dy) + part.left - dx,
                   sizeof(uint32_t) * part.width());
    }
  });
  plat::gdi::end_draw(*d);
  return TRUE;
}
