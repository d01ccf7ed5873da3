// Focus, activation and capture, and the input the backends hand in: keys to the focus
// window, mouse messages to the capture window or the window under the pointer, and what
// the person does to the main window through the desktop's window manager.
#include <algorithm>

#include "platform/core/core_state.h"
#include "platform/internal/backend.h"

namespace plat::core {
namespace {

bool in_tree(HWND hwnd, HWND root) {
  for (Window* w = win(hwnd); w; w = is_child(*w) ? win(w->parent) : nullptr) {
    if (hwnd == root) return true;
    hwnd = w->parent;
  }
  return false;
}

bool owned_by(HWND top, HWND root) {
  for (Window* w = win(top); w; w = win(w->owner)) {
    if (top == root) return true;
    top = w->owner;
  }
  return false;
}

// The window to activate when `gone` stops being active: its owner, else the topmost
// shown window.
HWND next_active(HWND gone) {
  Window* g = win(gone);
  if (g && is_showing(g->owner)) return g->owner;
  for (HWND t : state().tops) {
    if (t != gone && is_showing(t) && !owned_by(t, gone)) return t;
  }
  return HWND();
}

WPARAM mouse_key_state() {
  State& s = state();
  WPARAM k = static_cast<WPARAM>(s.buttons_down);
  if (s.keys_down[VK_SHIFT]) k |= MK_SHIFT;
  if (s.keys_down[VK_CONTROL]) k |= MK_CONTROL;
  return k;
}

UINT mouse_message(int button, bool down) {
  if (button == 1) return down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
  if (button == 2) return down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
  return WM_MOUSEMOVE;
}

// Moves the window dragged by its caption so that the pointer holds the same point of it;
// at least a corner of the caption stays on the desktop, so it can always be taken again.
void drag_to(int screen_x, int screen_y) {
  State& s = state();
  Window* w = win(s.dragged);
  if (!w) return;
  constexpr int kKeepShown = 2 * kSizeBox;
  const Rect desk = backend().desktop_rect();
  const int width = w->frame.width(), height = w->frame.height();
  const int x =
      std::clamp(screen_x - s.drag_dx, desk.left + kKeepShown - width, desk.right - kKeepShown);
  const int y =
      std::clamp(screen_y - s.drag_dy, desk.top, std::max(desk.top, desk.bottom - kCaption));
  MoveWindow(s.dragged, static_cast<int16_t>(x), static_cast<int16_t>(y),
             static_cast<int16_t>(width), static_cast<int16_t>(height), TRUE);
}

// A left press on a caption starts a drag; true when it did.
bool start_caption_drag(HWND top, int screen_x, int screen_y) {
  Window* w = win(top);
  if (!w || (w->style & WS_MAXIMIZE) || !window_caption_rect(top).contains(screen_x, screen_y)) {
    return false;
  }
  State& s = state();
  activate(top, true);
  s.dragged = top;
  s.drag_dx = screen_x - w->frame.left;
  s.drag_dy = screen_y - w->frame.top;
  return true;
}

}  // namespace

bool input_allowed(HWND target) {
  const auto& roots = state().modal_roots;
  return roots.empty() || owned_by(top_level_of(target), roots.back());
}

void activate(HWND top, bool by_click) {
  State& s = state();
  Window* w = win(top);
  if (!w || is_child(*w)) return;
  bring_to_top(top);
  const HWND old = s.active;
  if (old == top) return;
  s.active = top;
  if (win(old)) {
    SendMessage(old, WM_NCACTIVATE, FALSE, 0);
    SendMessage(old, WM_ACTIVATE, 0, MAKELONG(top.value, 0));
  }
  if (s.active != top || !win(top)) return;
  SendMessage(top, WM_NCACTIVATE, TRUE, 0);
  SendMessage(top, WM_ACTIVATE, by_click ? 2 : 1, MAKELONG(old.value, IsIconic(top) ? 1 : 0));
}

void forget_window(HWND hwnd) {
  State& s = state();
  if (in_tree(s.capture, hwnd)) s.capture = HWND();
  if (in_tree(s.focus, hwnd)) SetFocus(HWND());
  if (s.active == hwnd) {
    s.active = HWND();
    SendMessage(hwnd, WM_NCACTIVATE, FALSE, 0);
    SendMessage(hwnd, WM_ACTIVATE, 0, 0);
    if (HWND next = next_active(hwnd)) activate(next, false);
  }
}

}  // namespace plat::core

using namespace plat;
using namespace plat::core;

HWND SetFocus(HWND hwnd) {
  State& s = state();
  const HWND old = s.focus;
  if (hwnd) {
    // A disabled window (or one of a disabled top-level window) never takes the keyboard.
    if (!accepts_input(hwnd)) return HWND();
    HWND top = top_level_of(hwnd);
    if (s.active != top) activate(top, false);
  }
  if (hwnd == s.focus) return old;
  s.focus = hwnd;
  if (win(old)) SendMessage(old, WM_KILLFOCUS, hwnd.value, 0);
  if (hwnd && s.focus == hwnd && win(hwnd)) SendMessage(hwnd, WM_SETFOCUS, old.value, 0);
  return old;
}

HWND GetFocus() { return state().focus; }

HWND SetActiveWindow(HWND hwnd) {
  const HWND old = state().active;
  if (HWND top = top_level_of(hwnd)) activate(top, false);
  return old;
}

HWND GetActiveWindow() { return state().active; }

HWND SetCapture(HWND hwnd) {
  State& s = state();
  const HWND old = s.capture;
  if (win(hwnd)) s.capture = hwnd;
  return old;
}

void ReleaseCapture() { state().capture = HWND(); }

HWND GetCapture() { return state().capture; }

namespace plat {

void input_key(WPARAM vk, bool down, LPARAM key_data, uint8_t ch, bool dead) {
  // Alt held, the Alt key itself and F10 make the system key messages the menus use. The
  // window is chosen when the message is taken.
  const bool sys = (key_data & KF_ALTDOWN_BIT) || vk == VK_MENU || vk == VK_F10;
  UINT message = down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
  post_input(HWND(), message, vk, key_data, down ? ch : 0, 0, 0, down && dead);
}

void input_mouse(int screen_x, int screen_y, int button, bool down) {
  State& s = state();
  const int bit = button == 1 ? MK_LBUTTON : button == 2 ? MK_RBUTTON : 0;
  if (down) {
    s.buttons_down |= bit;
  } else {
    s.buttons_down &= ~bit;
  }
  if (win(s.dragged)) {
    if (button == 0 || button == 1) drag_to(screen_x, screen_y);
    if (button == 1 && !down) s.dragged = HWND();
    return;
  }
  HWND target = win(s.capture) ? s.capture : window_at(screen_x, screen_y);
  if (!target) return;
  if (!win(s.capture) && (!accepts_input(target) || !input_allowed(target))) return;
  const Rect client = screen_client(target);
  if (!win(s.capture) && !client.contains(screen_x, screen_y)) {
    // Of the non-client area the caption and the menu bar answer, and only to a left press.
    const HWND top = top_level_of(target);
    if (button != 1 || !down || start_caption_drag(top, screen_x, screen_y)) return;
    if (window_menu_bar_rect(top).contains(screen_x, screen_y)) {
      post_input(top, kMenuBarClick, MK_LBUTTON, MAKELONG(screen_x, screen_y), 0, screen_x,
                 screen_y);
    }
    return;
  }
  const WPARAM keys = mouse_key_state();
  post_input(
      target, mouse_message(button, down), keys,
      MAKELONG(static_cast<WORD>(screen_x - client.left), static_cast<WORD>(screen_y - client.top)),
      0, screen_x, screen_y);
}

void input_frame_action(FrameAction action) {
  State& s = state();
  const HWND main = s.main;
  if (!win(main)) return;
  switch (action) {
    case FrameAction::Minimize: SendMessage(main, WM_SYSCOMMAND, SC_MINIMIZE, 0); break;
    case FrameAction::Maximize: SendMessage(main, WM_SYSCOMMAND, SC_MAXIMIZE, 0); break;
    case FrameAction::Restore: SendMessage(main, WM_SYSCOMMAND, SC_RESTORE, 0); break;
    case FrameAction::Close:
      // Posted: closing may open message boxes, which must run in the program's own loop.
      if (!IsWindowEnabled(main)) return;
      if (s.system_close_enabled && !s.system_close_enabled(main)) return;
      PostMessage(main, WM_SYSCOMMAND, SC_CLOSE, 0);
      break;
  }
}

void input_window_moved(HWND top, int screen_x, int screen_y) {
  Window* w = win(top);
  if (!w || is_child(*w) || (w->style & (WS_MINIMIZE | WS_MAXIMIZE))) return;
  if (w->frame.left == screen_x && w->frame.top == screen_y) return;
  place_window(top, w->frame.offset(screen_x - w->frame.left, screen_y - w->frame.top),
               size_type_of(*w), false);
}

void input_menu_key_cancel() { post_input(HWND(), kMenuKeyCancel, 0, 0, 0, 0, 0); }

void input_main_frame(const Rect& frame) {
  const HWND main = state().main;
  Window* w = win(main);
  if (!w) return;
  if (w->style & WS_MINIMIZE) {
    w->normal = frame;
    return;
  }
  Rect r = (w->style & WS_MAXIMIZE) ? frame : clamp_to_track_size(main, frame);
  if (w->frame != r) place_window(main, r, size_type_of(*w), false);
}

}  // namespace plat
