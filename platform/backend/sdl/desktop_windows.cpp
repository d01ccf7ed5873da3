// The desktop windows that show the program's top-level windows, and the copying of the
// composed screen into them.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/backend/sdl/sdl_backend.h"
#include "platform/backend/sdl/x_desktop.h"
#include "platform/internal/core.h"

namespace plat::sdl {
namespace {

bool has_screen_layout(const SDL_Surface& s) {
  return s.format->BytesPerPixel == 4 && s.format->Rmask == 0x00FF0000 &&
         s.format->Gmask == 0x0000FF00 && s.format->Bmask == 0x000000FF && s.pitch % 4 == 0;
}

// A top-level window without a caption that another owns: a drop-down menu or list.
bool is_drop_down(HWND hwnd) {
  return (window_style(hwnd) & WS_CAPTION) != WS_CAPTION && window_owner(hwnd) &&
         hwnd != main_window();
}

// The program's icon (its first icon resource) as a desktop window icon; null without one.
SDL_Surface* program_icon() {
  const ResourceTable* res = program_resources();
  if (!res || res->iconCount < 1) return nullptr;
  const IconTemplate& icon = res->icons[0];
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormat(0, icon.width, icon.height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  for (int y = 0; y < icon.height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < icon.width; ++x) {
      const uint32_t p = icon.pixels[y * icon.width + x];
      row[x] = (p & 0xFF000000u) ? 0 : (0xFF000000u | p);  // the flag marks a transparent pixel
    }
  }
  return s;
}

// The title a desktop window carries: its own caption, else the main window's.
std::string title_of(HWND hwnd) {
  std::string text = window_text(hwnd);
  if (text.empty() && main_window()) text = window_text(main_window());
  char utf8[512];
  utf8_from_cp1252(text, utf8, sizeof utf8);
  return utf8;
}

// `inner` (inside `outer`) moved to the same place inside `other`; with the roles turned
// round, the frame around a content rectangle.
Rect same_insets(const Rect& inner, const Rect& outer, const Rect& other) {
  return {other.left + inner.left - outer.left, other.top + inner.top - outer.top,
          other.right - (outer.right - inner.right), other.bottom - (outer.bottom - inner.bottom)};
}

}  // namespace

Rect SdlBackend::wanted_rect(HWND hwnd) const {
  if (hwnd != main_window()) return window_frame(hwnd);
  const Rect bar = window_menu_bar_rect(hwnd);
  return bar.empty() ? window_client(hwnd) : bar.unite(window_client(hwnd));
}

SdlBackend::DesktopWindow* SdlBackend::desktop_window_of(HWND hwnd) {
  for (DesktopWindow& d : windows_) {
    if (d.hwnd == hwnd) return &d;
  }
  return nullptr;
}

SdlBackend::DesktopWindow* SdlBackend::desktop_window_by_id(Uint32 id) {
  for (DesktopWindow& d : windows_) {
    if (d.id == id) return &d;
  }
  return nullptr;
}

// The screen is composed only as far as the program's windows reach: most of the display
// stays bare, and its pixels would cost memory for nothing. It grows as windows reach
// further (everything is painted again then) and never shrinks.
void SdlBackend::follow_screen_extent(const std::vector<HWND>& tops) {
  Rect extent = screen_rect_;
  for (HWND h : tops) {
    extent = extent.unite(wanted_rect(h).intersect(display_rect_));
    if (DesktopWindow* d = desktop_window_of(h))
      extent = extent.unite(d->shown.intersect(display_rect_));
  }
  if (extent == screen_rect_) return;
  screen_rect_ = extent;
  pixels_.assign(static_cast<size_t>(extent.width()) * extent.height(), 0);
  damage_.clear();
  damage_.add({0, 0, extent.width(), extent.height()});
  input_screen_changed();
}

// Runs each time the program waits: it allocates nothing unless windows come or go.
void SdlBackend::follow_program_windows() {
  top_level_windows(tops_);
  const std::vector<HWND>& tops = tops_;
  follow_screen_extent(tops);
  for (size_t i = windows_.size(); i-- > 0;) {
    if (std::find(tops.begin(), tops.end(), windows_[i].hwnd) == tops.end())
      destroy_desktop_window(i);
  }
  // Bottom-most first, so that a new window lands above the ones it belongs over.
  for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
    if (DesktopWindow* d = desktop_window_of(*it)) {
      follow_window(*d);
    } else if (HWND(*it) != main_window() && IsIconic(main_window())) {
      continue;  // nothing of the program shows while it is minimised
    } else {
      create_desktop_window(*it);
    }
  }
  titles_changed_ = false;
  follow_active();
}

void SdlBackend::destroy_desktop_window(size_t index) {
  DesktopWindow& d = windows_[index];
  if (windows_.size() == 1 && !window_manager_) x_return_focus(d.sdl, focus_before_);
  SDL_DestroyWindow(d.sdl);
  if (focused_ == d.hwnd) focused_ = HWND();
  drop_down_closed_ = drop_down_closed_ || d.popup;
  windows_.erase(windows_.begin() + static_cast<std::ptrdiff_t>(index));
}

// A new desktop window is made with its place, size and state, so that none of them is set
// again: each setting costs the display server round trips, and a move waits for it.
SdlBackend::DesktopWindow* SdlBackend::create_desktop_window(HWND hwnd) {
  DesktopWindow d;
  d.hwnd = hwnd;
  d.is_main = hwnd == main_window();
  d.popup = is_drop_down(hwnd);
  d.title = title_of(hwnd);
  Uint32 flags = SDL_WINDOW_HIDDEN;
  Rect r = wanted_rect(hwnd);
  if (d.is_main) {
    if (window_style(hwnd) & WS_THICKFRAME) flags |= SDL_WINDOW_RESIZABLE;
    // A maximised or minimised start: the desktop window is given the restored place, which
    // the window manager gives back when the person restores it.
    if (IsZoomed(hwnd)) flags |= SDL_WINDOW_MAXIMIZED;
    if (IsIconic(hwnd)) flags |= SDL_WINDOW_MINIMIZED;
    if (flags & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) {
      r = same_insets(r, window_frame(hwnd), window_normal_frame(hwnd));
    }
  } else {
    flags |= SDL_WINDOW_BORDERLESS | SDL_WINDOW_SKIP_TASKBAR;
    if (d.popup) flags |= SDL_WINDOW_POPUP_MENU;
  }
  d.sdl =
      SDL_CreateWindow(d.title.c_str(), r.left * scale_, r.top * scale_,
                       std::max(1, r.width()) * scale_, std::max(1, r.height()) * scale_, flags);
  if (!d.sdl) return nullptr;
  d.id = SDL_GetWindowID(d.sdl);
  d.shown = r;
  if (d.is_main) asked_ = r;
  d.state = IsIconic(hwnd) ? SW_SHOWMINIMIZED : IsZoomed(hwnd) ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
  if (!icon_) icon_ = program_icon();
  if (icon_) SDL_SetWindowIcon(d.sdl, icon_);
  if (DesktopWindow* owner = desktop_window_of(window_owner(hwnd)); owner && !d.popup) {
    SDL_SetWindowModalFor(d.sdl, owner->sdl);
  }
  if (!focus_taken_) {
    // Where the keyboard was before the program's first window took it (SDL gives a window
    // the keyboard as it shows): it goes back there when the last window closes (the
    // message of a second copy before it ends, say).
    focus_taken_ = true;
    focus_before_ = x_input_focus(d.sdl);
  }
  SDL_ShowWindow(d.sdl);
  windows_.push_back(d);
  DesktopWindow& made = windows_.back();
  if (d.is_main) follow_main_state(made);
  damage_.add(shown_in_surface(made));
  return &made;
}

void SdlBackend::follow_window(DesktopWindow& d) {
  if (titles_changed_) {
    std::string title = title_of(d.hwnd);
    if (title != d.title) {
      d.title = std::move(title);
      SDL_SetWindowTitle(d.sdl, d.title.c_str());
    }
  }
  if (d.is_main) {
    follow_main_state(d);
  } else if (Rect want = wanted_rect(d.hwnd); want != d.shown) {
    place(d, want);
  }
}

// The show state is asked of the desktop when the program's changes; a window manager then
// decides the maximised place, and without one the window is placed as the program has it.
void SdlBackend::follow_main_state(DesktopWindow& d) {
  const int state = IsIconic(d.hwnd)   ? SW_SHOWMINIMIZED
                    : IsZoomed(d.hwnd) ? SW_SHOWMAXIMIZED
                                       : SW_SHOWNORMAL;
  if (state != d.state) {
    d.state = state;
    if (state == SW_SHOWMINIMIZED) {
      SDL_MinimizeWindow(d.sdl);
    } else if (state == SW_SHOWMAXIMIZED) {
      SDL_RestoreWindow(d.sdl);  // from minimised: nothing happens when it is not
      SDL_MaximizeWindow(d.sdl);
    } else {
      SDL_RestoreWindow(d.sdl);
    }
  }
  if (state == SW_SHOWMINIMIZED || (state == SW_SHOWMAXIMIZED && window_manager_)) return;
  if (Rect want = wanted_rect(d.hwnd); want != d.shown) place(d, want);
}

// SDL moves a window by the frame it believes the window manager gave it, which is stale
// for a while after a change of state: the frame measured in the restored state is used.
void SdlBackend::move_desktop_window(DesktopWindow& d, const Rect& r) {
  int top = 0, left = 0;
  if (d.is_main) SDL_GetWindowBordersSize(d.sdl, &top, &left, nullptr, nullptr);
  if (d.is_main && !(SDL_GetWindowFlags(d.sdl) & SDL_WINDOW_MAXIMIZED)) {
    asked_frame_dx_ = left;
    asked_frame_dy_ = top;
  }
  const int dx = d.is_main && frame_known_ ? frame_dx_ - left : 0;
  const int dy = d.is_main && frame_known_ ? frame_dy_ - top : 0;
  SDL_SetWindowPosition(d.sdl, r.left * scale_ - dx, r.top * scale_ - dy);
}

void SdlBackend::place(DesktopWindow& d, const Rect& r) {
  if (r.left != d.shown.left || r.top != d.shown.top) move_desktop_window(d, r);
  if (r.width() != d.shown.width() || r.height() != d.shown.height()) {
    SDL_SetWindowSize(d.sdl, std::max(1, r.width()) * scale_, std::max(1, r.height()) * scale_);
  }
  // A window manager keeps a maximised window's restored place: what is asked while it is
  // maximised does not count.
  if (d.is_main && !(SDL_GetWindowFlags(d.sdl) & SDL_WINDOW_MAXIMIZED)) asked_ = r;
  d.shown = r;
  damage_.add(shown_in_surface(d));
}

void SdlBackend::desktop_window_moved(DesktopWindow& d) {
  if (d.is_main && IsIconic(d.hwnd)) return;
  int x, y, w, h;
  SDL_GetWindowPosition(d.sdl, &x, &y);
  SDL_GetWindowSize(d.sdl, &w, &h);
  const Rect now{x / scale_, y / scale_, x / scale_ + w / scale_, y / scale_ + h / scale_};
  if (now == d.shown) return;
  if (d.is_main && !frame_known_ && !IsZoomed(d.hwnd) && now.width() == asked_.width() &&
      now.height() == asked_.height()) {
    // A window manager puts the frame it adds where the window was asked to be, so the
    // content shows off by the frame's insets: they are measured on the first move in the
    // restored state (after a maximised start, the restore) and taken into account from then
    // on, here first to move the content back to the program's place. Where SDL already
    // took a frame off the place asked for, the content is off by the rest of the insets.
    frame_known_ = true;
    window_manager_ = true;
    frame_dx_ = x - asked_.left * scale_ + asked_frame_dx_;
    frame_dy_ = y - asked_.top * scale_ + asked_frame_dy_;
    const Rect want = wanted_rect(d.hwnd);
    move_desktop_window(d, want);
    d.shown = want;
    return;
  }
  damage_.add(now.offset(-screen_rect_.left, -screen_rect_.top));
  if (d.is_main) {
    // What the desktop window shows is the program's menu bar and client area: the frame
    // around them is the program's own, added here once.
    d.shown = now;
    const Rect frame = window_frame(d.hwnd);
    input_main_frame(same_insets(frame, wanted_rect(d.hwnd), now));
  } else if (now.width() == d.shown.width() && now.height() == d.shown.height()) {
    d.shown = now;
    input_window_moved(d.hwnd, now.left, now.top);
  }
}

// A window active in the program is given the keyboard on the desktop. SDL gives the
// keyboard to a drop-down as it shows (the keys reach the program all the same), and
// without a window manager nobody gives it back when the drop-down goes: the active window
// takes it again then.
void SdlBackend::follow_active() {
  const HWND active = GetActiveWindow();
  if (active == focused_ && !drop_down_closed_) return;
  DesktopWindow* d = desktop_window_of(active);
  if (!d || d->popup || IsIconic(active)) return;
  if (active != focused_) SDL_RaiseWindow(d->sdl);
  focused_ = active;
  drop_down_closed_ = false;
  SDL_SetWindowInputFocus(d->sdl);
}

Surface SdlBackend::screen() {
  Surface s;
  s.width = screen_rect_.width();
  s.height = screen_rect_.height();
  s.pixels = pixels_.data();
  s.stride = s.width;
  return s;
}

void SdlBackend::present() {
  if (damage_.empty()) return;
  // A window whose copy fails adds its damage again, for the next time.
  const DamageList damage = damage_;
  damage_.clear();
  for (DesktopWindow& d : windows_) {
    if (d.is_main && IsIconic(d.hwnd)) continue;
    present_window(d, damage);
  }
}

Surface SdlBackend::copy_target(DesktopWindow& d, const SDL_Surface& out) {
  if (has_screen_layout(out)) {
    d.converted = {};
    return {static_cast<uint32_t*>(out.pixels), out.w, out.h, out.pitch / 4};
  }
  d.converted.resize(static_cast<size_t>(out.w) * out.h);
  return {d.converted.data(), out.w, out.h, out.w};
}

// Copies the damaged parts of the screen the desktop window shows into its surface, and has
// the display show those rectangles.
void SdlBackend::present_window(DesktopWindow& d, const DamageList& damage) {
  SDL_Surface* out = SDL_GetWindowSurface(d.sdl);
  if (!out) return;
  const Rect shown = shown_in_surface(d);
  const Rect visible = shown.intersect({0, 0, screen_rect_.width(), screen_rect_.height()});
  const Surface from = screen();
  const Surface target = copy_target(d, *out);
  std::array<SDL_Rect, DamageList::kMaxRects> rects;
  int count = 0;
  SDL_LockSurface(out);
  for (const Rect& r : damage) {
    const Rect part = r.intersect(visible);
    if (part.empty()) continue;
    const Rect done = copy_to_window_pixels(from, shown, part, scale_, target);
    if (done.empty()) continue;
    rects[count++] = {done.left, done.top, done.width(), done.height()};
    if (!d.converted.empty()) {
      const size_t at = static_cast<size_t>(done.top) * out->pitch +
                        static_cast<size_t>(done.left) * out->format->BytesPerPixel;
      SDL_ConvertPixels(done.width(), done.height(), SDL_PIXELFORMAT_RGB888,
                        target.row(done.top) + done.left, target.stride * 4, out->format->format,
                        static_cast<uint8_t*>(out->pixels) + at, out->pitch);
    }
  }
  SDL_UnlockSurface(out);
  if (count == 0) return;
  if (SDL_UpdateWindowSurfaceRects(d.sdl, rects.data(), count) != 0) {
    // The window's size changed under the copy: it is copied whole once SDL has its new surface.
    damage_.add(shown);
    return;
  }
  if (d.is_main && !first_frame_shown_) {
    first_frame_shown_ = true;
    note_first_frame();
  }
}

// For the start-up benchmark (bench/startup.sh): the wall-clock time of the first frame on
// the display, written to the file named by ZEMBRA_FIRST_FRAME_FILE.
void SdlBackend::note_first_frame() {
  const char* path = std::getenv("ZEMBRA_FIRST_FRAME_FILE");
  if (!path) return;
  timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  if (FILE* f = std::fopen(path, "w")) {
    std::fprintf(f, "%lld.%09ld\n", static_cast<long long>(now.tv_sec), now.tv_nsec);
    std::fclose(f);
  }
}

}  // namespace plat::sdl
