// Lines, rectangles, fills and single pixels, with the old platform's pixel rules: a line
// leaves out its end point, a rectangle and a fill cover left to right - 1 and top to
// bottom - 1.

#include <algorithm>

#include "platform/gdi/raster.h"

using plat::Rect;
using plat::gdi::Dc;

namespace {

// The context for a drawing call, prepared; null when there is none.
Dc* drawing(HDC hdc, bool& raster) {
  Dc* d = plat::gdi::dc(hdc);
  // begin_draw also clears the last call's scissor and damage. `raster` false with a context means
  // a vector printer, which the caller must serve through d->printer.
  if (d) raster = plat::gdi::begin_draw(*d);
  return d;
}

Rect to_surface(const Dc& d, const RECT& r) {
  // Surface coordinates are for the raster alone; the printer calls below pass context coordinates
  // without the origin.
  return Rect{r.left, r.top, r.right, r.bottom}.offset(d.origin_x, d.origin_y);
}

// The pen's frame of a rectangle: a band `w` wide inside `outer`, drawn as four spans.
void frame_bands(Dc& d, const Rect& outer, int w, uint32_t pixel) {
  // The clamps keep the bands from crossing when the pen is thicker than the rectangle: with
  // height 10 and w = 8, top_end is 8 and bottom_start is max(2, 8) = 8, so the bottom band covers
  // the last 2 rows and the side spans are empty.
  int top_end = std::min(outer.top + w, outer.bottom);
  int bottom_start = std::max(outer.bottom - w, top_end);
  int left_end = std::min(outer.left + w, outer.right);
  int right_start = std::max(outer.right - w, left_end);
  plat::gdi::fill_rect(d, {outer.left, outer.top, outer.right, top_end}, pixel);
  plat::gdi::fill_rect(d, {outer.left, bottom_start, outer.right, outer.bottom}, pixel);
  // The side spans run between the top and bottom bands, so each corner is filled once.
  plat::gdi::fill_rect(d, {outer.left, top_end, left_end, bottom_start}, pixel);
  plat::gdi::fill_rect(d, {right_start, top_end, outer.right, bottom_start}, pixel);
}

}  // namespace

BOOL LineTo(HDC hdc, int16_t x, int16_t y) {
  bool raster = false;
  Dc* d = drawing(hdc, raster);
  if (!d) return FALSE;
  const plat::PenSpec& pen = plat::gdi::pen_of(*d);
  if (raster) {
    plat::gdi::draw_line(*d, d->pos_x + d->origin_x, d->pos_y + d->origin_y, x + d->origin_x,
                         y + d->origin_y, pen);
    plat::gdi::end_draw(*d);
  } else {
    d->printer->line(d->pos_x, d->pos_y, x, y, pen);
  }
  // The position is kept in context coordinates and moves even when a PS_NULL pen draws nothing,
  // so the next LineTo starts here.
  d->pos_x = x;
  d->pos_y = y;
  return TRUE;
}

BOOL Rectangle(HDC hdc, int16_t left, int16_t top, int16_t right, int16_t bottom) {
  bool raster = false;
  Dc* d = drawing(hdc, raster);
  if (!d) return FALSE;
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  const plat::PenSpec& pen = plat::gdi::pen_of(*d);
  const plat::BrushSpec& brush = plat::gdi::brush_of(*d);
  if (!raster) {
    d->printer->rectangle(left, top, right, bottom, pen, brush);
    return TRUE;
  }
  Rect r = Rect{left, top, right, bottom}.offset(d->origin_x, d->origin_y);
  if (pen.style == PS_NULL) {
    // Without a pen the old platform filled one pixel less to the right and bottom.
    plat::gdi::fill_brush(*d, {r.left, r.top, r.right - 1, r.bottom - 1}, brush);
  } else {
    int w = pen.width;
    // A wide pen is centred on the outline, except PS_INSIDEFRAME, which stays inside it.
    Rect outer = pen.style == PS_INSIDEFRAME
                     ? r
                     : Rect{r.left - w / 2, r.top - w / 2, r.right - 1 + w - w / 2,
                            r.bottom - 1 + w - w / 2};
    Rect inner{outer.left + w, outer.top + w, outer.right - w, outer.bottom - w};
    if (!inner.empty()) plat::gdi::fill_brush(*d, inner, brush);
    frame_bands(*d, outer, w, plat::pixel_from_colorref(pen.color));
  }
  plat::gdi::end_draw(*d);
  return TRUE;
}

int16_t FillRect(HDC hdc, const RECT* rect, HBRUSH brush) {
  plat::gdi::GdiObject* b = plat::gdi::object(brush, plat::gdi::ObjKind::Brush);
  bool raster = false;
  Dc* d = drawing(hdc, raster);
  // A handle that is not a brush gives 0, as a missing context or rectangle does.
  if (!d || !rect || !b) return 0;
  if (!raster) {
    d->printer->fill({rect->left, rect->top, rect->right, rect->bottom}, b->brush);
    return 1;
  }
  plat::gdi::fill_brush(*d, to_surface(*d, *rect), b->brush);
  plat::gdi::end_draw(*d);
  return 1;
}

int16_t FrameRect(HDC hdc, const RECT* rect, HBRUSH brush) {
  plat::gdi::GdiObject* b = plat::gdi::object(brush, plat::gdi::ObjKind::Brush);
  bool raster = false;
  Dc* d = drawing(hdc, raster);
  if (!d || !rect || !b) return 0;
  const RECT& r = *rect;
  // Each side is a strip one unit thick, painted with the brush rather than the pen. For
  // (0,0)-(10,10) the bottom strip is row 9 and the right one column 9. Corners are painted twice,
  // with the same pattern, since hatches align to the context's origin.
  const RECT sides[4] = {{r.left, r.top, r.right, static_cast<int16_t>(r.top + 1)},
                         {r.left, static_cast<int16_t>(r.bottom - 1), r.right, r.bottom},
                         {r.left, r.top, static_cast<int16_t>(r.left + 1), r.bottom},
                         {static_cast<int16_t>(r.right - 1), r.top, r.right, r.bottom}};
  for (const RECT& s : sides) {
    if (raster) plat::gdi::fill_brush(*d, to_surface(*d, s), b->brush);
    else d->printer->fill({s.left, s.top, s.right, s.bottom}, b->brush);
  }
  // One end for the four fills: their damage is united, so a window reports it once.
  if (raster) plat::gdi::end_draw(*d);
  return 1;
}

COLORREF SetPixel(HDC hdc, int16_t x, int16_t y, COLORREF color) {
  bool raster = false;
  Dc* d = drawing(hdc, raster);
  if (!d || !raster) return 0xFFFFFFFF;
  int sx = x + d->origin_x, sy = y + d->origin_y;
  plat::gdi::plot(*d, sx, sy, plat::pixel_from_colorref(color));
  plat::gdi::end_draw(*d);
  // Damage holds this call's change alone, so an empty one means the point was clipped away.
  // Otherwise the result is the requested colour without its top byte.
  return d->damage.empty() ? 0xFFFFFFFF : color & 0xFFFFFF;
}

COLORREF GetPixel(HDC hdc, int16_t x, int16_t y) {
  bool raster = false;
  Dc* d = drawing(hdc, raster);
  if (!d || !raster) return 0xFFFFFFFF;
  int sx = x + d->origin_x, sy = y + d->origin_y;
  bool visible = std::any_of(d->clip.begin(), d->clip.end(),
                             [&](const Rect& c) { return c.contains(sx, sy); });
  if (!visible) return 0xFFFFFFFF;
  return plat::colorref_from_pixel(d->surface.row(sy)[sx] & 0xFFFFFF);
}
