// Invalid regions and painting: InvalidateRect, UpdateWindow, the paint
// and window contexts (BeginPaint, GetDC, GetWindowDC).
#include <algorithm>

#include "platform/core/core_state.h"
#include "platform/internal/backend.h"
#include "platform/internal/gdi.h"

namespace plat::core {
namespace {

Rect client_box(const Window& w) { return {0, 0, w.client.width(), w.client.height()}; }

// A child window's menu does not count here, because layout_client gives a menu band to top-level
// windows only.
bool has_non_client(const Window& w) {
  return frame_kind(w) != FrameKind::None || has_caption(w) || (!is_child(w) && w.menu);
}

// Keeps state().paint_pending equal to the number of windows for which needs_paint holds; the
// message loop skips its search for WM_PAINT while the count is zero. A caller must read
// needs_paint before it changes the window and pass that here. Invalidating a second area of an
// already invalid window gives true and true, so the count stays put.
void note_paint_change(bool before, const Window& w) {
  const bool after = needs_paint(w);
  if (before != after) state().paint_pending += after ? 1 : -1;
}

Rect to_rect(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

// Clamping keeps the sign right where a plain cast would wrap: 40000 becomes 32767, not -25536.
int16_t clamp16(int v) { return static_cast<int16_t>(std::clamp(v, -32768, 32767)); }

// The paint context's target: the window's visible client area within `paint` (client
// coordinates). Kept between calls so that painting reuses its memory.
DrawTarget& paint_target(HWND hwnd, const Region& paint) {
  static DrawTarget t;
  const DrawTarget& base = window_draw_target(hwnd, false);
  t.surface = base.surface;
  t.origin_x = base.origin_x;
  t.origin_y = base.origin_y;
  t.clip = paint;
  // The clip must move from client to surface coordinates before it is intersected with base.clip,
  // which is already in the latter.
  t.clip.offset(base.origin_x, base.origin_y);
  t.clip.intersect(base.clip);
  return t;
}

}  // namespace

bool needs_paint(const Window& w) { return !w.invalid.empty() || w.nc_dirty; }

void add_invalid(Window& w, const Region& client_region, bool erase) {
  const bool before = needs_paint(w);
  Region r = client_region;
  r.intersect(client_box(w));
  // An area wholly outside the client leaves the window untouched, its erase flag included.
  if (r.empty()) return;
  w.invalid.unite(r);
  // The flag is only ever raised here, so a later call without erase does not cancel an earlier
  // request.
  if (erase) w.erase = true;
  note_paint_change(before, w);
}

void mark_nc_dirty(Window& w) {
  if (!has_non_client(w)) return;
  const bool before = needs_paint(w);
  w.nc_dirty = true;
  note_paint_change(before, w);
}

void clear_paint_state(Window& w) {
  const bool before = needs_paint(w);
  w.invalid.clear();
  w.erase = false;
  w.nc_dirty = false;
  note_paint_change(before, w);
}

void paint_non_client_if_dirty(HWND hwnd) {
  Window* w = win(hwnd);
  if (!w || !w->nc_dirty) return;
  const bool before = needs_paint(*w);
  // Cleared before the message goes out, so that a frame marked dirty again by the handler stays
  // marked.
  w->nc_dirty = false;
  note_paint_change(before, *w);
  SendMessage(hwnd, WM_NCPAINT, 0, 0);
}

}  // namespace plat::core

using namespace plat;
using namespace plat::core;

void InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
  if (!hwnd) {
    expose(Region(backend().screen_rect()));
    return;
  }
  Window* w = win(hwnd);
  if (!w) return;
  add_invalid(*w, Region(rect ? to_rect(*rect) : client_box(*w)), erase);
}

void UpdateWindow(HWND hwnd) {
  paint_non_client_if_dirty(hwnd);
  // Looked up again, since the WM_NCPAINT handler may have destroyed the window. WM_PAINT is then
  // sent straight to the procedure, ahead of anything queued.
  Window* w = win(hwnd);
  if (w && !w->invalid.empty() && is_showing(hwnd)) SendMessage(hwnd, WM_PAINT, 0, 0);
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps) {
  if (!ps) return HDC();
  *ps = PAINTSTRUCT{};
  paint_non_client_if_dirty(hwnd);
  Window* w = win(hwnd);
  if (!w) return HDC();
  const bool before = needs_paint(*w);
  // The region is taken and the window counted as painted before any drawing, so whatever is
  // invalidated during WM_ERASEBKGND or the painting itself collects for the next WM_PAINT.
  Region paint = std::move(w->invalid);
  w->invalid.clear();
  const bool erase = w->erase;
  w->erase = false;
  note_paint_change(before, *w);

  HDC dc = create_window_dc(paint_target(hwnd, paint));
  ps->hdc = dc;
  Rect b = paint.bounds();
  ps->rcPaint = {clamp16(b.left), clamp16(b.top), clamp16(b.right), clamp16(b.bottom)};
  // fErase is TRUE only if an erase was asked for and the WM_ERASEBKGND handler returned 0, which
  // leaves the background to the caller.
  ps->fErase = erase && !SendMessage(hwnd, WM_ERASEBKGND, dc.value, 0) ? TRUE : FALSE;
  return dc;
}

// Only the context is released; BeginPaint has already validated the region.
void EndPaint(HWND, const PAINTSTRUCT* ps) {
  if (ps && ps->hdc) release_window_dc(ps->hdc);
}

HDC GetDC(HWND hwnd) { return create_window_dc(window_draw_target(hwnd, false)); }

HDC GetWindowDC(HWND hwnd) { return create_window_dc(window_draw_target(hwnd, true)); }

int16_t ReleaseDC(HWND, HDC hdc) {
  if (!hdc) return 0;
  release_window_dc(hdc);
  return 1;
}
