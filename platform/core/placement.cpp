// Where windows are: the non-client layout, moving and sizing, showing and hiding,
// minimising, maximising and restoring, coordinates and the system metrics.
#include <algorithm>

#include "platform/core/core_state.h"
#include "platform/internal/backend.h"
#include "platform/internal/text.h"

namespace plat::core {
namespace {

bool is_dialog_class(const Window& w) {
  const std::string& n = class_of(w).name;
  return equal_ci(n, "DIALOG");
}

// Height of the menu band, including the line under it. The registered callback decides it from
// the available width, as a narrow bar may need more rows; without a callback it is a single row.
int menu_band_height(HWND hwnd, const Window& w, int width) {
  if (is_child(w) || !w.menu) return 0;
  State& s = state();
  return s.menu_bar_height ? s.menu_bar_height(hwnd, width) : kMenu + kBorder;
}

void report_main_placement(HWND hwnd) {
  State& s = state();
  Window* w = win(hwnd);
  if (hwnd != s.main || !w) return;
  int show = !(w->style & WS_VISIBLE)   ? SW_HIDE
             : (w->style & WS_MINIMIZE) ? SW_SHOWMINIMIZED
             : (w->style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED
                                        : SW_SHOWNORMAL;
  backend().main_placement_changed(w->frame, show);
}

void send_size(HWND hwnd, WPARAM type) {
  if (Window* w = win(hwnd)) {
    SendMessage(hwnd, WM_SIZE, type, MAKELONG(w->client.width(), w->client.height()));
  }
}

void show(HWND hwnd) {
  Window* w = win(hwnd);
  if (!w || (w->style & WS_VISIBLE)) return;
  SendMessage(hwnd, WM_SHOWWINDOW, TRUE, 0);
  // The WM_SHOWWINDOW handler may destroy the window, so the pointer is fetched again before use.
  if (!(w = win(hwnd))) return;
  w->style |= WS_VISIBLE;
  windows_changed();
  if (is_showing(hwnd)) expose(visible_full(hwnd));
  report_main_placement(hwnd);
}

void hide(HWND hwnd) {
  Window* w = win(hwnd);
  if (!w || !(w->style & WS_VISIBLE)) return;
  SendMessage(hwnd, WM_SHOWWINDOW, FALSE, 0);
  if (!(w = win(hwnd)) || !(w->style & WS_VISIBLE)) return;
  // The visible area has to be measured while the window still counts as visible; once WS_VISIBLE
  // is gone there would be nothing to expose.
  Region shown = is_showing(hwnd) ? visible_full(hwnd) : Region();
  w->style &= ~WS_VISIBLE;
  windows_changed();
  expose(shown);
  forget_window(hwnd);
  report_main_placement(hwnd);
}

// Owned pop-ups leave the screen while their owner is minimised, and come back with it.
void hide_owned(HWND owner) {
  // The handles are gathered first because hide sends messages, and their handlers may change
  // state().tops during the walk.
  std::vector<HWND> owned;
  for (HWND t : state().tops) {
    if (Window* o = win(t); o && o->owner == owner && (o->style & WS_VISIBLE)) owned.push_back(t);
  }
  for (HWND t : owned) {
    hide(t);
    // Only pop-ups that were visible get this mark, so one the program had hidden itself stays
    // hidden when the owner is restored.
    if (Window* o = win(t)) o->hidden_with_owner = true;
  }
}

void show_owned(HWND owner) {
  std::vector<HWND> owned;
  for (HWND t : state().tops) {
    if (Window* o = win(t); o && o->owner == owner && o->hidden_with_owner) owned.push_back(t);
  }
  for (HWND t : owned) {
    win(t)->hidden_with_owner = false;
    show(t);
  }
}

void minimize(HWND hwnd) {
  Window* w = win(hwnd);
  if (!w || (w->style & WS_MINIMIZE)) return;
  Region shown = is_showing(hwnd) ? visible_full(hwnd) : Region();
  // Remembers which state restore should return to. The maximised bit is dropped and the frame
  // goes back to the normal one, so the two state bits are not both set.
  w->restore_maximized = (w->style & WS_MAXIMIZE) != 0;
  if (w->restore_maximized) {
    w->style &= ~WS_MAXIMIZE;
    w->frame = w->normal;
    layout_client(*w);
  }
  w->style |= WS_MINIMIZE;
  windows_changed();
  expose(shown);
  hide_owned(hwnd);
  send_size(hwnd, SIZE_MINIMIZED);
  report_main_placement(hwnd);
}

void maximize(HWND hwnd) {
  Window* w = win(hwnd);
  if (!w || (w->style & WS_MAXIMIZE)) return;
  w->style &= ~WS_MINIMIZE;
  // The bit must be set before place_window runs, which otherwise would record the maximised frame
  // as the normal one.
  w->style |= WS_MAXIMIZE;
  place_window(hwnd, maximized_frame(hwnd), SIZE_MAXIMIZED, true);
}

// Goes back one step at a time. A window maximised and then minimised becomes maximised on the
// first call and takes its normal frame on the second. A window in neither state is left alone.
void restore(HWND hwnd) {
  Window* w = win(hwnd);
  if (!w) return;
  if (w->style & WS_MINIMIZE) {
    w->style &= ~WS_MINIMIZE;
    if (w->restore_maximized) {
      w->style |= WS_MAXIMIZE;
      place_window(hwnd, maximized_frame(hwnd), SIZE_MAXIMIZED, true);
    } else {
      place_window(hwnd, w->normal, SIZE_RESTORED, true);
    }
    show_owned(hwnd);
  } else if (w->style & WS_MAXIMIZE) {
    w->style &= ~WS_MAXIMIZE;
    place_window(hwnd, w->normal, SIZE_RESTORED, true);
  }
}

// One row of the menu bar as the menu module draws it (a bar so wide that it needs one
// row), without the line under it.
int16_t menu_row_height() {
  State& s = state();
  Window* main = win(s.main);
  if (!s.menu_bar_height || !main || !main->menu) return kMenu;
  // The bar's height includes the line under it, which is taken off here.
  return static_cast<int16_t>(s.menu_bar_height(s.main, 0x7FFF) - kBorder);
}

}  // namespace

FrameKind frame_kind(const Window& w) {
  if (w.style & WS_THICKFRAME) return FrameKind::Thick;
  // The dialog class's DS_MODALFRAME; other classes use those low style bits for their own.
  if (!is_child(w) && (w.style & DS_MODALFRAME) && is_dialog_class(w)) return FrameKind::Modal;
  // WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so this matches a dialog frame without a
  // border. A captioned window with no thick or modal frame falls through to Border.
  if ((w.style & WS_CAPTION) == WS_DLGFRAME) return FrameKind::Modal;
  if (w.style & WS_BORDER) return FrameKind::Border;
  return FrameKind::None;
}

int frame_thickness(FrameKind k) {
  switch (k) {
    case FrameKind::Thick: return kFrame;
    case FrameKind::Modal: return kDlgFrame;
    case FrameKind::Border: return kBorder;
    case FrameKind::None: return 0;
  }
  return 0;
}

bool has_caption(const Window& w) { return (w.style & WS_CAPTION) == WS_CAPTION; }

// Derives the client rectangle from the frame, in the same coordinates: the parent's client area
// for a child, the screen for a top-level window. It must run after any change to the frame, the
// style bits or the menu. The caption overlaps the frame by one border, hence kCaption - kBorder.
void layout_client(Window& w) {
  const int f = frame_thickness(frame_kind(w));
  int top = f + (has_caption(w) ? kCaption - kBorder : 0);
  top += menu_band_height(w.self, w, std::max(0, w.frame.width() - 2 * f));
  Rect c{w.frame.left + f, w.frame.top + top, w.frame.right - f, w.frame.bottom - f};
  // A frame too small for its borders gets an empty client, not a negative one: with a thickness
  // of 4 and a width of 6, right would land 2 left of left and is moved back to it.
  c.right = std::max(c.left, c.right);
  c.bottom = std::max(c.top, c.bottom);
  w.client = c;
}

// Adds up client offsets from the window to its top-level ancestor, which is included and ends the
// walk. A child client at (10, 5) inside a top-level client at (100, 80) gives (110, 85). An
// unknown handle gives (0, 0).
void client_origin(HWND hwnd, int& x, int& y) {
  x = y = 0;
  for (Window* w = win(hwnd); w; w = is_child(*w) ? win(w->parent) : nullptr) {
    x += w->client.left;
    y += w->client.top;
  }
}

static void parent_origin(const Window& w, int& x, int& y) {
  if (is_child(w)) {
    client_origin(w.parent, x, y);
  } else {
    x = y = 0;
  }
}

Rect screen_frame(HWND hwnd) {
  Window* w = win(hwnd);
  if (!w) return {};
  int x, y;
  parent_origin(*w, x, y);
  return w->frame.offset(x, y);
}

Rect screen_client(HWND hwnd) {
  Window* w = win(hwnd);
  if (!w) return {};
  int x, y;
  parent_origin(*w, x, y);
  return w->client.offset(x, y);
}

WPARAM size_type_of(const Window& w) {
  if (w.style & WS_MINIMIZE) return SIZE_MINIMIZED;
  if (w.style & WS_MAXIMIZE) return SIZE_MAXIMIZED;
  return SIZE_RESTORED;
}

// What moved is repainted whatever the caller asked: without a copy of the old pixels, a
// window left unpainted would show what was there before.
void place_window(HWND hwnd, const Rect& frame, WPARAM size_type, bool state_changed) {
  Window* w = win(hwnd);
  if (!w) return;
  const Rect old_client = w->client;
  const bool shown = is_showing(hwnd);
  // Taken before the frame changes, so that the exposed area covers both the old place and the new
  // one.
  Region area = shown ? visible_full(hwnd) : Region();
  w->frame = frame;
  layout_client(*w);
  // The normal frame is what restore returns to, so it follows only moves made while the window is
  // neither minimised nor maximised.
  if (!is_child(*w) && !(w->style & (WS_MINIMIZE | WS_MAXIMIZE))) w->normal = frame;
  // Copied because the WM_MOVE handler below may destroy the window; after that message nothing
  // reads w, and send_size looks the handle up again.
  const Rect client = w->client;
  windows_changed();
  if (shown) {
    area.unite(visible_full(hwnd));
    expose(area);
  }
  // A class with CS_HREDRAW or CS_VREDRAW is painted whole when its width or height
  // changes, so content laid out from the size (centred strips) follows it.
  const UINT class_style = class_of(*w).style;
  if (((class_style & CS_HREDRAW) && client.width() != old_client.width()) ||
      ((class_style & CS_VREDRAW) && client.height() != old_client.height())) {
    add_invalid(*w, Region(Rect{0, 0, client.width(), client.height()}), true);
  }
  if (client.left != old_client.left || client.top != old_client.top) {
    SendMessage(hwnd, WM_MOVE, 0, MAKELONG(client.left, client.top));
  }
  // A change of state is reported even if the size happens to be the same, as the WM_SIZE type
  // itself is news to the program.
  if (state_changed || client.width() != old_client.width() ||
      client.height() != old_client.height()) {
    send_size(hwnd, size_type);
  }
  report_main_placement(hwnd);
}

// Raises a top-level window while keeping the windows it owns above it; the rest keep their order.
// With tops A, B, D, C and D owned by C, raising C gives D, C, A, B.
void bring_to_top(HWND hwnd) {
  State& s = state();
  Window* w = win(hwnd);
  if (!w || is_child(*w)) return;
  auto owned_by = [](HWND t, HWND owner) {
    // Follows the whole chain of owners, so a pop-up owned by another pop-up of this window is
    // raised as well.
    for (Window* o = win(t); o; o = win(o->owner)) {
      if (o->owner == owner) return true;
    }
    return false;
  };
  std::vector<HWND> order, rest;
  for (HWND t : s.tops) {
    if (t != hwnd && owned_by(t, hwnd)) order.push_back(t);
  }
  order.push_back(hwnd);
  for (HWND t : s.tops) {
    if (std::find(order.begin(), order.end(), t) == order.end()) rest.push_back(t);
  }
  order.insert(order.end(), rest.begin(), rest.end());
  // Already in place: nothing is repainted.
  if (order == s.tops) return;
  const bool shown = is_showing(hwnd);
  // Must be read before the new order is stored, to tell what was covered from what was already in
  // view.
  Region before = shown ? visible_full(hwnd) : Region();
  s.tops = std::move(order);
  windows_changed();
  if (!shown) return;
  // Only what was covered before needs painting.
  Region uncovered = visible_full(hwnd);
  uncovered.subtract(before);
  expose(uncovered);
}

}  // namespace plat::core

using namespace plat;
using namespace plat::core;

BOOL ShowWindow(HWND hwnd, int cmdShow) {
  Window* w = win(hwnd);
  if (!w) return FALSE;
  const BOOL was_visible = (w->style & WS_VISIBLE) ? TRUE : FALSE;
  const bool top = !is_child(*w);
  bool activate_it = top;
  switch (cmdShow) {
    case SW_HIDE: hide(hwnd); return was_visible;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
      if (top) minimize(hwnd);
      activate_it = false;
      break;
    case SW_SHOWMAXIMIZED:
      if (top) maximize(hwnd);
      break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
      if (top) restore(hwnd);
      break;
    case SW_SHOWNA:
    case SW_SHOWNOACTIVATE: activate_it = false; break;
    default: break;
  }
  show(hwnd);
  if (activate_it && win(hwnd)) activate(hwnd, false);
  return was_visible;
}

BOOL MoveWindow(HWND hwnd, int16_t x, int16_t y, int16_t width, int16_t height, BOOL) {
  Window* w = win(hwnd);
  if (!w) return FALSE;
  // The sums are done in int, so x = 30000 with a width of 10000 gives a right edge of 40000
  // without overflow. Negative sizes count as zero.
  Rect frame{x, y, x + std::max<int>(0, width), y + std::max<int>(0, height)};
  if (!is_child(*w) && (w->style & WS_MINIMIZE)) {
    w->normal = frame;  // takes effect when the window is restored
    return TRUE;
  }
  // An unchanged frame causes no messages and no repainting.
  if (frame == w->frame) return TRUE;
  place_window(hwnd, frame, size_type_of(*w), false);
  return TRUE;
}

void GetClientRect(HWND hwnd, RECT* rect) {
  if (!rect) return;
  Window* w = win(hwnd);
  *rect = {0, 0, 0, 0};
  if (w) {
    rect->right = static_cast<int16_t>(w->client.width());
    rect->bottom = static_cast<int16_t>(w->client.height());
  }
}

void GetWindowRect(HWND hwnd, RECT* rect) {
  if (!rect) return;
  Rect r = screen_frame(hwnd);
  *rect = {static_cast<int16_t>(r.left), static_cast<int16_t>(r.top), static_cast<int16_t>(r.right),
           static_cast<int16_t>(r.bottom)};
}

void ClientToScreen(HWND hwnd, POINT* pt) {
  // The point is left as it was if the window does not exist.
  if (!pt || !win(hwnd)) return;
  int x, y;
  client_origin(hwnd, x, y);
  pt->x = static_cast<int16_t>(pt->x + x);
  pt->y = static_cast<int16_t>(pt->y + y);
}

void ScreenToClient(HWND hwnd, POINT* pt) {
  if (!pt || !win(hwnd)) return;
  int x, y;
  client_origin(hwnd, x, y);
  pt->x = static_cast<int16_t>(pt->x - x);
  pt->y = static_cast<int16_t>(pt->y - y);
}

int16_t GetSystemMetrics(int index) {
  Rect desk = backend().desktop_rect();
  switch (index) {
    case SM_CXSCREEN: return static_cast<int16_t>(desk.width());
    case SM_CYSCREEN: return static_cast<int16_t>(desk.height());
    case SM_CXFULLSCREEN: return static_cast<int16_t>(desk.width());
    case SM_CYFULLSCREEN: return static_cast<int16_t>(desk.height() - kCaption);
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB: return 17;
    case SM_CYCAPTION: return kCaption;
    case SM_CXBORDER:
    case SM_CYBORDER: return kBorder;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return kDlgFrame;
    case SM_CXFRAME:
    case SM_CYFRAME: return kFrame;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CYMENU: return menu_row_height();
    case SM_MOUSEPRESENT: return 1;
    case SM_CXSIZE:
    case SM_CYSIZE: return kSizeBox;
    case SM_CXMIN:
    case SM_CXMINTRACK: return kMinTrackWidth;
    case SM_CYMIN:
    // The height of a thick-framed, captioned window whose client has shrunk to nothing, with no
    // menu; it matches the sums in layout_client.
    case SM_CYMINTRACK: return 2 * kFrame + kCaption - kBorder;
    default: return 0;
  }
}

namespace {

// `frame` moved the least way that keeps it inside `desk`; one larger than `desk` keeps its
// top-left corner on it.
Rect kept_inside(const Rect& frame, const Rect& desk) {
  const int left =
      std::clamp(frame.left, desk.left, std::max(desk.left, desk.right - frame.width()));
  const int top = std::clamp(frame.top, desk.top, std::max(desk.top, desk.bottom - frame.height()));
  return frame.offset(left - frame.left, top - frame.top);
}

// After a change of zoom every top-level window is placed where it can be seen on the new
// desktop: a maximised one fills it, the others keep their sizes and are moved inside.
void refit_top_level_windows(const Rect& desk) {
  const std::vector<HWND> tops = state().tops;
  for (HWND hwnd : tops) {
    Window* w = win(hwnd);
    if (!w) continue;
    w->normal = kept_inside(w->normal, desk);
    if (w->style & WS_MINIMIZE) continue;
    if (w->style & WS_MAXIMIZE) {
      place_window(hwnd, maximized_frame(hwnd), SIZE_MAXIMIZED, false);
    } else if (w->normal != w->frame) {
      place_window(hwnd, w->normal, SIZE_RESTORED, false);
    }
  }
}

}  // namespace

BOOL SetDesktopZoom(int16_t factor) {
  if (factor < 1 || factor > MaxDesktopZoom) return FALSE;
  if (factor == backend().zoom()) return TRUE;
  const Rect desk = backend().desktop_rect_at(factor);
  const HWND main = main_window();
  const Rect normal = main ? window_normal_frame(main) : Rect{};
  if (desk.empty() || normal.width() > desk.width() || normal.height() > desk.height()) {
    return FALSE;
  }
  backend().set_zoom(factor);
  input_screen_changed();
  refit_top_level_windows(desk);
  return TRUE;
}

int16_t GetDesktopZoom() { return static_cast<int16_t>(backend().zoom()); }

namespace plat {

Rect window_caption_rect(HWND hwnd) {
  Window* w = win(hwnd);
  if (!w || !has_caption(*w)) return {};
  Rect f = screen_frame(hwnd);
  int t = frame_thickness(frame_kind(*w));
  // Screen coordinates. The bottom lies one border above the point where layout_client starts the
  // menu or client.
  return {f.left + t, f.top + t, f.right - t, f.top + t + kCaption - 2 * kBorder};
}

Rect window_menu_bar_rect(HWND hwnd) {
  Window* w = win(hwnd);
  if (!w || is_child(*w) || !w->menu) return {};
  Rect f = screen_frame(hwnd);
  int t = frame_thickness(frame_kind(*w));
  // Repeats the top computed in layout_client before the menu is added, and the two must stay in
  // step. The client's top then closes the band, however many rows it has.
  int top = f.top + t + (has_caption(*w) ? kCaption - kBorder : 0);
  int client_top = screen_client(hwnd).top;
  return {f.left + t, top, f.right - t, client_top};
}

Rect window_normal_frame(HWND hwnd) {
  Window* w = win(hwnd);
  return w && !is_child(*w) ? w->normal : Rect{};
}

// Only stores the callback: windows already laid out keep their client area until layout_client
// runs for them again. A null pointer brings back the fixed single-row height.
void set_menu_bar_height_fn(int (*fn)(HWND hwnd, int width)) { state().menu_bar_height = fn; }
void set_menu_bar_paint_fn(void (*fn)(HWND hwnd, HDC window_dc)) { state().menu_bar_paint = fn; }
void set_menu_input_fn(bool (*fn)(HWND, UINT, WPARAM, LPARAM)) { state().menu_input = fn; }
void set_system_close_enabled_fn(bool (*fn)(HWND hwnd)) { state().system_close_enabled = fn; }

// For use after something outside the client has changed, such as the menu. If the new layout
// moves or resizes the client, the whole window is exposed and WM_SIZE sent; if not, only the
// frame is marked for WM_NCPAINT.
void invalidate_non_client(HWND hwnd) {
  Window* w = win(hwnd);
  if (!w) return;
  const Rect old_client = w->client;
  layout_client(*w);
  if (w->client != old_client) {
    windows_changed();
    if (is_showing(hwnd)) expose(visible_full(hwnd));
    send_size(hwnd, size_type_of(*w));
  } else {
    mark_nc_dirty(*w);
  }
}

}  // namespace plat
