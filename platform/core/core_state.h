// The window manager's own records, shared by the files of platform/core: the class and
// window tables, the z-order, the queues and timers, focus and activation.
//
//   program.cpp     the backend, run_program, the clock, version and beep, pointer tokens
//   windows.cpp     classes, creation and destruction, attributes, the layer's queries
//   placement.cpp   non-client layout, moving, showing, minimising, maximising, metrics
//   compositor.cpp  visible regions, drawing targets, exposing what moved, the desktop
//   paint.cpp       invalid regions, BeginPaint, GetDC
//   frame.cpp       the frames, captions and menu bar band
//   queue.cpp       the queue, the loop, timers, modal loops
//   input.cpp       focus, activation, capture, the backends' input
//   defproc.cpp     DefWindowProc
//   rect.cpp        the RECT helpers
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/internal/core.h"

namespace plat::core {

struct WindowClass {
  std::string name;
  UINT style = 0;
  WindowProcFn proc = nullptr;
  HBRUSH background;
  HICON icon;
  HCURSOR cursor;
  HINSTANCE instance;
};

// How a window's frame is drawn and how far the client area is inset from it.
enum class FrameKind { None, Border, Thick, Modal };

struct Window {
  bool alive = false;
  bool destroying = false;
  HWND self;
  int cls = -1;
  DWORD style = 0;  // WS_VISIBLE, WS_DISABLED, WS_MINIMIZE and WS_MAXIMIZE track the state
  HWND parent;      // children only
  HWND owner;       // top-level windows only
  HMENU menu;       // top-level windows: the menu bar
  int16_t id = 0;   // children: the child id
  std::string text;
  Rect frame;   // in the parent's client coordinates (screen coordinates for a top-level)
  Rect client;  // the same coordinates
  Rect normal;  // a top-level window's restored frame (screen coordinates)
  bool restore_maximized = false;  // minimised from the maximised state
  bool hidden_with_owner = false;  // hidden because its owner was minimised
  std::vector<HWND> children;      // topmost first

  Region invalid;  // client coordinates
  bool erase = false;
  bool nc_dirty = false;

  // Visible-region caches, valid while vis_gen equals the compositor's generation.
  uint32_t vis_gen = 0;
  Region vis_full;  // screen: the part of the frame that shows (children included)
  Region vis_own;   // screen: vis_full without the visible children
  DrawTarget client_target;
  DrawTarget window_target;
};

struct Timer {
  HWND hwnd;
  UINT id = 0;
  uint32_t interval = 0;
  uint32_t due = 0;
  uint32_t order = 0;  // when it was set, for timers falling due together
  FARPROC proc = nullptr;
};

// A fixed ring of messages: posting never allocates, and a full queue refuses the message
// as the old platform's queue did.
class MessageRing {
 public:
  bool push(const MSG& m);
  bool empty() const { return count_ == 0; }
  size_t size() const { return count_; }
  const MSG& at(size_t i) const { return slots_[(head_ + i) % slots_.size()]; }
  MSG& last() { return slots_[(head_ + count_ - 1) % slots_.size()]; }
  void remove(size_t i);

 private:
  std::array<MSG, 512> slots_{};
  size_t head_ = 0;
  size_t count_ = 0;
};

struct State {
  std::vector<WindowClass> classes;
  std::deque<Window> windows;         // indexed by handle value; slot 0 unused. A deque keeps
                                      // references valid while windows are created.
  std::deque<uint16_t> free_handles;  // freed slots, the longest free first
  std::vector<HWND> tops;             // top-level windows, topmost first (hidden ones too)
  HWND main;
  HWND focus, active, capture;
  // A window dragged by its caption, and where in its frame the pointer holds it.
  HWND dragged;
  int drag_dx = 0, drag_dy = 0;
  uint32_t generation = 1;  // bumped whenever what shows where may have changed
  Region desktop_dirty;     // screen pixels under no window that need the desktop colour
  int paint_pending = 0;    // windows with an invalid region or a stale frame

  MessageRing posted, input;
  POINT cursor{};  // the pointer's screen point as of the last input posted
  bool quit_posted = false;
  int16_t quit_code = 0;

  std::vector<Timer> timers;
  uint32_t timer_order = 0;
  UINT next_free_timer_id = 1;

  std::vector<HWND> modal_roots;  // innermost last

  // Keys as the message being handled sees them: updated as key messages are taken.
  std::array<bool, 256> keys_down{};
  int buttons_down = 0;  // MK_LBUTTON | MK_RBUTTON

  int (*menu_bar_height)(HWND, int) = nullptr;
  void (*menu_bar_paint)(HWND, HDC) = nullptr;
  bool (*menu_input)(HWND, UINT, WPARAM, LPARAM) = nullptr;
  bool (*system_close_enabled)(HWND) = nullptr;
};

State& state();

// ---- Window table (windows.cpp) ----
Window* win(HWND hwnd);  // null for a handle that is not a live window
bool is_child(const Window& w);
HWND top_level_of(HWND hwnd);
const WindowClass& class_of(const Window& w);
LRESULT call_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// True when `hwnd` and all its ancestors are shown (and its top-level is not minimised).
bool is_showing(HWND hwnd);
bool accepts_input(HWND hwnd);  // the window and its top-level window enabled

// ---- Placement (placement.cpp) ----
FrameKind frame_kind(const Window& w);
int frame_thickness(FrameKind k);
bool has_caption(const Window& w);
// Screen position of the point (0, 0) of a window's client area.
void client_origin(HWND hwnd, int& x, int& y);
Rect screen_frame(HWND hwnd);
Rect screen_client(HWND hwnd);
// Recomputes the client rectangle from the frame and the style (menu bar included).
void layout_client(Window& w);
// Moves and sizes a window: sends WM_MOVE and WM_SIZE as they change (WM_SIZE always when
// the show state changed), repaints what moved.
void place_window(HWND hwnd, const Rect& frame, WPARAM size_type, bool state_changed);
WPARAM size_type_of(const Window& w);
Rect maximized_frame(HWND hwnd);                         // asks WM_GETMINMAXINFO (windows.cpp)
Rect clamp_to_track_size(HWND hwnd, const Rect& frame);  // the same
// Puts a top-level window (and the windows it owns) on top of the others.
void bring_to_top(HWND hwnd);

// ---- Compositor (compositor.cpp) ----
void refresh_visibility(Window& w, HWND hwnd);  // brings the caches up to date
void windows_changed();                         // the z-order or a placement changed
// Marks the screen pixels of `screen_region` for repainting in whatever shows them.
void expose(const Region& screen_region);
// What a window shows on screen, children included (screen coordinates).
const Region& visible_full(HWND hwnd);
void paint_desktop();

// ---- Painting (paint.cpp) ----
void add_invalid(Window& w, const Region& client_region, bool erase);
void mark_nc_dirty(Window& w);
void clear_paint_state(Window& w);
bool needs_paint(const Window& w);
// Sends WM_NCPAINT when the frame is stale.
void paint_non_client_if_dirty(HWND hwnd);
// Frame, caption and menu bar of a window, into a window context (frame.cpp).
void draw_non_client(HWND hwnd, HDC dc);

// ---- Focus and activation (input.cpp) ----
void activate(HWND top, bool by_click);
// Called while a window is hidden or destroyed: moves focus and activation away from it.
void forget_window(HWND hwnd);
bool input_allowed(HWND target);

// ---- Queue (queue.cpp) ----
void post_input(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, uint8_t ch, int x, int y,
                bool dead = false);
void kill_window_timers(HWND hwnd);

// ---- Metrics ----
constexpr int kBorder = 1;
constexpr int kFrame = 4;     // sizing frame: SM_CXFRAME
constexpr int kDlgFrame = 4;  // modal frame: SM_CXDLGFRAME
constexpr int kCaption = 20;  // SM_CYCAPTION: the caption band and one border line
constexpr int kMenu = 18;     // SM_CYMENU
constexpr int kSizeBox = 18;  // SM_CXSIZE: the caption's buttons
constexpr int kMinTrackWidth = 100;

// The desktop's colour where no window lies (0x00RRGGBB); the frames' colours are in
// platform/internal/desktop_colors.h.
constexpr uint32_t kDesktopPixel = 0x008080;

}  // namespace plat::core
