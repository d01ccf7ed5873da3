// Composition into the one screen surface: each window draws straight into the screen
// through its visible region (its rectangle within every ancestor's client area, without
// the siblings and top-level windows above it and without its own children). The regions
// are cached until something moves, shows, hides or changes its z-order.
#include <algorithm>

#include "platform/core/core_state.h"
#include "platform/internal/backend.h"

namespace plat::core {
namespace {

// Takes away from `r` the frames of the shown windows of `list` above `self`.
void subtract_above(Region& r, const std::vector<HWND>& list, HWND self) {
  for (HWND h : list) {
    if (h == self) return;
    if (is_showing(h)) r.subtract(screen_frame(h));
  }
}

Rect surface_bounds() {
  Surface s = backend().screen();
  return {0, 0, s.width, s.height};
}

void fill_target(DrawTarget& t, const Region& visible, const Rect& origin_screen,
                 const Rect& screen) {
  t.surface = backend().screen();
  t.origin_x = origin_screen.left - screen.left;
  t.origin_y = origin_screen.top - screen.top;
  t.clip = visible;
  t.clip.offset(-screen.left, -screen.top);
  t.clip.intersect(surface_bounds());
}

template <class Fn>
void for_each_showing(const std::vector<HWND>& list, Fn&& fn) {
  for (HWND h : list) {
    if (!is_showing(h)) continue;
    fn(h);
    if (Window* w = win(h)) for_each_showing(w->children, fn);
  }
}

}  // namespace

void windows_changed() { ++state().generation; }

void refresh_visibility(Window& w, HWND hwnd) {
  State& s = state();
  if (w.vis_gen == s.generation) return;
  const Rect screen = backend().screen_rect();
  w.vis_full.clear();
  if (is_showing(hwnd)) {
    w.vis_full.unite(screen_frame(hwnd));
    HWND cur = hwnd;
    for (Window* c = &w; is_child(*c); c = win(cur)) {
      HWND parent = c->parent;
      w.vis_full.intersect(screen_client(parent));
      subtract_above(w.vis_full, win(parent)->children, cur);
      cur = parent;
    }
    subtract_above(w.vis_full, s.tops, cur);
    w.vis_full.intersect(screen);
  }
  w.vis_own = w.vis_full;
  // A child covers only what it shows: a child reaching past the client area leaves the
  // frame round it to its parent.
  const Rect own_client = screen_client(hwnd);
  for (HWND c : w.children) {
    if (is_showing(c)) w.vis_own.subtract(screen_frame(c).intersect(own_client));
  }
  fill_target(w.window_target, w.vis_own, screen_frame(hwnd), screen);
  Region client = w.vis_own;
  client.intersect(screen_client(hwnd));
  fill_target(w.client_target, client, screen_client(hwnd), screen);
  w.vis_gen = s.generation;
}

const Region& visible_full(HWND hwnd) {
  static const Region kNone;
  Window* w = win(hwnd);
  if (!w) return kNone;
  refresh_visibility(*w, hwnd);
  return w->vis_full;
}

void expose(const Region& screen_region) {
  if (screen_region.empty()) return;
  State& s = state();
  Region part;
  for_each_showing(s.tops, [&](HWND h) {
    Window& w = *win(h);
    refresh_visibility(w, h);
    part = w.vis_own;
    part.intersect(screen_region);
    if (part.empty()) return;
    Rect client = screen_client(h);
    Region inside = part;
    inside.intersect(client);
    if (!inside.empty()) {
      inside.offset(-client.left, -client.top);
      add_invalid(w, inside, true);
    }
    part.subtract(client);
    if (!part.empty()) mark_nc_dirty(w);
  });
  Region desktop = screen_region;
  for (HWND t : s.tops) {
    if (is_showing(t)) desktop.subtract(screen_frame(t));
  }
  desktop.intersect(backend().screen_rect());
  s.desktop_dirty.unite(desktop);
}

void paint_desktop() {
  State& s = state();
  if (s.desktop_dirty.empty()) return;
  const Rect screen = backend().screen_rect();
  Region r = s.desktop_dirty;
  s.desktop_dirty.clear();
  for (HWND t : s.tops) {
    if (is_showing(t)) r.subtract(screen_frame(t));
  }
  r.offset(-screen.left, -screen.top);
  r.intersect(surface_bounds());
  Surface surface = backend().screen();
  for (const Rect& rc : r.rects()) {
    for (int y = rc.top; y < rc.bottom; ++y)
      std::fill(surface.row(y) + rc.left, surface.row(y) + rc.right, kDesktopPixel);
  }
  if (!r.empty()) screen_damaged(r.bounds());
}

}  // namespace plat::core

namespace plat {

using namespace core;

const DrawTarget& window_draw_target(HWND hwnd, bool whole_window) {
  static DrawTarget screen_target;
  Window* w = win(hwnd);
  if (!w) {
    // No window: the whole screen, as the desktop's context sees it.
    screen_target.surface = backend().screen();
    screen_target.origin_x = screen_target.origin_y = 0;
    screen_target.clip = Region({0, 0, screen_target.surface.width, screen_target.surface.height});
    return screen_target;
  }
  refresh_visibility(*w, hwnd);
  return whole_window ? w->window_target : w->client_target;
}

void screen_damaged(const Rect& r) {
  if (!r.empty()) backend().damaged(r);
}

HWND window_at(int screen_x, int screen_y) {
  HWND found;
  const std::vector<HWND>* list = &state().tops;
  Rect bound = backend().screen_rect();
  for (bool deeper = true; deeper;) {
    deeper = false;
    for (HWND h : *list) {
      if (!is_showing(h)) continue;
      Rect f = screen_frame(h);
      if (f.contains(screen_x, screen_y) && bound.contains(screen_x, screen_y)) {
        found = h;
        list = &win(h)->children;
        bound = screen_client(h);
        deeper = true;
        break;
      }
    }
  }
  return found;
}

void input_screen_changed() {
  windows_changed();
  Rect screen = backend().screen_rect();
  expose(Region(screen));
}

}  // namespace plat
