// Window classes and the window table: registration, creation with its messages in the old
// platform's order, destruction of a window with its children and owned windows, and the
// window's attributes.
#include <algorithm>

#include "platform/core/core_state.h"
#include "platform/internal/backend.h"
#include "platform/internal/text.h"

namespace plat::core {

// Keeps windows in one table indexed by handle value, inside a single State that the functions
// here share. Creation fills a slot, links it into its parent's children or the top-level list,
// and then sends the creation messages; destruction sends its messages down the tree and gives the
// slots back from the leaves up. A message may run a window procedure that destroys windows, so
// code that goes on after sending one looks the record up again with win() instead of trusting its
// old pointer.
State& state() {
  static State s;
  return s;
}

// Gives the live record, or null for handle 0, a value beyond the table or a slot that is not
// alive. Callers test this result instead of checking handles themselves.
Window* win(HWND hwnd) {
  State& s = state();
  if (!hwnd || hwnd.value >= s.windows.size()) return nullptr;
  Window& w = s.windows[hwnd.value];
  return w.alive ? &w : nullptr;
}

bool is_child(const Window& w) { return (w.style & WS_CHILD) != 0; }

// Climbs the parent links until it meets a window without WS_CHILD, so a top-level window gives
// itself. A dead handle anywhere on the way gives the null handle.
HWND top_level_of(HWND hwnd) {
  Window* w = win(hwnd);
  while (w && is_child(*w)) {
    hwnd = w->parent;
    w = win(hwnd);
  }
  return w ? hwnd : HWND();
}

const WindowClass& class_of(const Window& w) { return state().classes[w.cls]; }

// Hands the message straight to the class procedure, or to DefWindowProc if the class has none. A
// dead window answers 0.
LRESULT call_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* w = win(hwnd);
  if (!w) return 0;
  WindowProcFn proc = class_of(*w).proc;
  return proc ? proc(hwnd, message, wParam, lParam) : DefWindowProc(hwnd, message, wParam, lParam);
}

bool is_showing(HWND hwnd) {
  for (Window* w = win(hwnd); w; w = win(w->parent)) {
    if (!(w->style & WS_VISIBLE)) return false;
    // The walk ends at the first window that is not a child. Only there does WS_MINIMIZE count,
    // which is what sets this apart from IsWindowVisible.
    if (!is_child(*w)) return !(w->style & WS_MINIMIZE);
  }
  return false;
}

// A disabled child in between does not matter: the program's disabled child windows hold
// push buttons that work.
bool accepts_input(HWND hwnd) {
  Window* w = win(hwnd);
  Window* t = win(top_level_of(hwnd));
  return w && t && !(w->style & WS_DISABLED) && !(t->style & WS_DISABLED);
}

namespace {

int find_class(LPCSTR name) {
  if (!name) return -1;
  const auto& classes = state().classes;
  for (size_t i = 0; i < classes.size(); ++i) {
    if (equal_ci(classes[i].name, name)) return static_cast<int>(i);
  }
  return -1;
}

// A handle that no window had recently: a freed handle waits until kReuseDelay others have
// been freed after it, so a stale handle stays invalid for a long time, while the table
// stays as small as the windows that exist at once.
constexpr size_t kReuseDelay = 1024;

HWND new_handle() {
  State& s = state();
  if (s.windows.empty()) s.windows.emplace_back();  // slot 0 is "no window"
  if (s.free_handles.size() > kReuseDelay ||
      (s.windows.size() > 0xFFFF && !s.free_handles.empty())) {
    uint16_t h = s.free_handles.front();
    s.free_handles.pop_front();
    return HWND(h);
  }
  if (s.windows.size() > 0xFFFF) return HWND();
  s.windows.emplace_back();
  return HWND(static_cast<uint16_t>(s.windows.size() - 1));
}

// Finds the list that holds this window, by its style and parent. Both must still be intact when
// unlink() calls it.
std::vector<HWND>& siblings_of(const Window& w) {
  Window* p = is_child(w) ? win(w.parent) : nullptr;
  return p ? p->children : state().tops;
}

void unlink(HWND hwnd, Window& w) {
  auto& list = siblings_of(w);
  list.erase(std::remove(list.begin(), list.end(), hwnd), list.end());
}

Rect default_frame(int16_t x, int16_t y, int16_t width, int16_t height) {
  Rect desk = backend().desktop_rect();
  int count = static_cast<int>(state().tops.size());
  // CW_USEDEFAULT in x decides both coordinates, and y is then ignored; width does the same for
  // height. Each further top-level window steps 20 pixels down and right and starts over after
  // eight: with 3 windows the offset is 80, with 8 it is 20 again.
  int left = x == CW_USEDEFAULT ? desk.left + 20 + 20 * (count % 8) : x;
  int top = x == CW_USEDEFAULT ? desk.top + 20 + 20 * (count % 8) : y;
  int w = width == CW_USEDEFAULT ? desk.width() * 3 / 4 : std::max<int>(0, width);
  int h = width == CW_USEDEFAULT ? desk.height() * 3 / 4 : std::max<int>(0, height);
  return {left, top, left + w, top + h};
}

// The limits the window accepts; the window procedure may change them.
MINMAXINFO ask_min_max(HWND hwnd) {
  Rect desk = backend().desktop_rect();
  Window* w = win(hwnd);
  int f = w ? frame_thickness(frame_kind(*w)) : 0;
  auto p = [](int x, int y) { return POINT{static_cast<int16_t>(x), static_cast<int16_t>(y)}; };
  MINMAXINFO mmi{};
  // The maximized window is larger than the desktop by its frame on each side and starts that much
  // outside it. With f = 4 and a desktop of 800 x 600 it is 808 x 608 at (-4, -4), so the area
  // inside the frame covers the desktop exactly.
  mmi.ptMaxSize = p(desk.width() + 2 * f, desk.height() + 2 * f);
  mmi.ptMaxPosition = p(-f, -f);
  mmi.ptMinTrackSize = p(kMinTrackWidth, 2 * f + kCaption - kBorder);
  mmi.ptMaxTrackSize = mmi.ptMaxSize;
  // The procedure gets a pointer to the local structure and edits it in place, so its changes are
  // in the returned value. The window may be gone by then.
  SendMessage(hwnd, WM_GETMINMAXINFO, 0, PtrToLParam(&mmi));
  return mmi;
}

void destroy_tree_messages(HWND hwnd) {
  SendMessage(hwnd, WM_DESTROY, 0, 0);
  Window* w = win(hwnd);
  if (!w) return;
  // Works on a copy, because a handler may destroy or create children while the loop runs.
  std::vector<HWND> children = w->children;
  for (HWND c : children) {
    if (Window* cw = win(c)) {
      // Set before the child's WM_DESTROY, so that a DestroyWindow call on it from a handler
      // returns at once instead of starting a second teardown.
      cw->destroying = true;
      destroy_tree_messages(c);
    }
  }
}

// Frees the leaves first, so a window's record is still alive when its children get WM_NCDESTROY.
void free_tree(HWND hwnd) {
  Window* w = win(hwnd);
  if (!w) return;
  std::vector<HWND> children = w->children;
  for (HWND c : children) free_tree(c);
  SendMessage(hwnd, WM_NCDESTROY, 0, 0);
  w = win(hwnd);
  if (!w) return;
  kill_window_timers(hwnd);
  clear_paint_state(*w);
  // Must come before the record is cleared, since the right list is found from its style and
  // parent.
  unlink(hwnd, *w);
  State& s = state();
  if (s.main == hwnd) s.main = HWND();
  *w = Window{};
  s.free_handles.push_back(hwnd.value);
}

}  // namespace

static Rect maximized_frame(const MINMAXINFO& mmi) {
  Rect desk = backend().desktop_rect();
  // ptMaxPosition is relative to the desktop's corner, so that corner is added to get screen
  // coordinates.
  int left = desk.left + mmi.ptMaxPosition.x, top = desk.top + mmi.ptMaxPosition.y;
  return {left, top, left + mmi.ptMaxSize.x, top + mmi.ptMaxSize.y};
}

Rect maximized_frame(HWND hwnd) { return maximized_frame(ask_min_max(hwnd)); }

// Keeps the left and top edges and moves only right and bottom. It sends WM_GETMINMAXINFO, so the
// window procedure runs on each call.
Rect clamp_to_track_size(HWND hwnd, const Rect& frame) {
  MINMAXINFO mmi = ask_min_max(hwnd);
  Rect r = frame;
  r.right = r.left + std::clamp<int>(r.width(), mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x);
  r.bottom = r.top + std::clamp<int>(r.height(), mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y);
  return r;
}

}  // namespace plat::core

using namespace plat;
using namespace plat::core;

// ---- Classes -------------------------------------------------------------------------------

BOOL RegisterClass(const WNDCLASS* wc) {
  if (!wc || !wc->lpszClassName || !*wc->lpszClassName) return FALSE;
  // Names are compared without regard to case, so "MAIN" is refused once "Main" exists.
  if (find_class(wc->lpszClassName) >= 0) return FALSE;
  WindowClass c;
  c.name = wc->lpszClassName;
  c.style = wc->style;
  c.proc = wc->lpfnWndProc;
  c.background = wc->hbrBackground;
  c.icon = wc->hIcon;
  c.cursor = wc->hCursor;
  c.instance = wc->hInstance;
  state().classes.push_back(std::move(c));
  return TRUE;
}

WORD SetClassWord(HWND hwnd, int16_t index, WORD value) {
  Window* w = win(hwnd);
  if (!w || index != GCW_HBRBACKGROUND) return 0;
  // Changes the class record itself, so it applies to all windows of the class and not just to
  // this one. The result 0 can mean failure or a previous null brush.
  WindowClass& c = state().classes[w->cls];
  WORD old = c.background.value;
  c.background = HBRUSH(value);
  return old;
}

WORD GetClassWord(HWND hwnd, int16_t index) {
  Window* w = win(hwnd);
  if (!w || index != GCW_HBRBACKGROUND) return 0;
  return class_of(*w).background.value;
}

// ---- Creation ------------------------------------------------------------------------------

HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int16_t x, int16_t y,
                  int16_t width, int16_t height, HWND parent, HMENU menuOrId, HINSTANCE instance,
                  void* createParam) {
  State& s = state();
  int cls = find_class(className);
  if (cls < 0) return HWND();
  const bool child = (style & WS_CHILD) != 0;
  if (child && !win(parent)) return HWND();
  HWND hwnd = new_handle();
  if (!hwnd) return HWND();

  Window& w = s.windows[hwnd.value];
  w = Window{};
  w.alive = true;
  w.self = hwnd;
  w.cls = cls;
  w.style = style & ~(WS_VISIBLE | WS_MINIMIZE);
  w.text = windowName ? windowName : "";
  if (child) {
    w.parent = parent;
    w.id = static_cast<int16_t>(menuOrId.value);
    w.frame = {x, y, x + std::max<int>(0, width), y + std::max<int>(0, height)};
  } else {
    w.owner = top_level_of(parent);
    w.menu = menuOrId;
    w.frame = default_frame(x, y, width, height);
    w.normal = w.frame;
  }
  // New windows go on top of their siblings.
  auto& list = child ? win(parent)->children : s.tops;
  list.insert(list.begin(), hwnd);
  if (!child && !(style & WS_POPUP) && !s.main) s.main = hwnd;

  if (!child && ((style & WS_THICKFRAME) || (style & WS_MAXIMIZE))) {
    MINMAXINFO mmi = ask_min_max(hwnd);
    if (Window* cw = win(hwnd); cw && (style & WS_MAXIMIZE)) cw->frame = maximized_frame(mmi);
  }
  if (Window* cw = win(hwnd)) layout_client(*cw);

  CREATESTRUCT cs{createParam, instance, menuOrId, parent,     height,   width,
                  y,           x,        style,    windowName, className};
  if (!SendMessage(hwnd, WM_NCCREATE, 0, PtrToLParam(&cs)) ||
      SendMessage(hwnd, WM_CREATE, 0, PtrToLParam(&cs)) == -1) {
    DestroyWindow(hwnd);
    return HWND();
  }
  Window* cw = win(hwnd);
  if (!cw) return HWND();
  Rect c = cw->client;
  SendMessage(hwnd, WM_SIZE, size_type_of(*cw), MAKELONG(c.width(), c.height()));
  if (!(cw = win(hwnd))) return HWND();
  SendMessage(hwnd, WM_MOVE, 0, MAKELONG(cw->client.left, cw->client.top));
  if ((style & WS_VISIBLE) && win(hwnd)) {
    ShowWindow(hwnd, (style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : SW_SHOW);
  }
  return win(hwnd) ? hwnd : HWND();
}

// ---- Destruction ---------------------------------------------------------------------------

// Owned windows go first, each completely; then the window gets WM_DESTROY before its
// children do (so that they still exist while it handles it), and the records are freed
// from the children up, each with WM_NCDESTROY.
BOOL DestroyWindow(HWND hwnd) {
  Window* w = win(hwnd);
  if (!w) return FALSE;
  // A nested call for a window already being torn down reports success and leaves the work to the
  // outer call.
  if (w->destroying) return TRUE;
  w->destroying = true;
  if (!is_child(*w)) {
    // The handles are gathered first, because each DestroyWindow removes entries from tops, which
    // would upset a loop over it.
    std::vector<HWND> owned;
    for (HWND t : state().tops) {
      if (Window* o = win(t); o && o->owner == hwnd) owned.push_back(t);
    }
    for (HWND o : owned) DestroyWindow(o);
  }
  if ((w = win(hwnd)) && (w->style & WS_VISIBLE)) {
    // The region is taken while the window still counts as visible, and exposed only after the
    // flag is cleared and the change announced.
    Region shown = visible_full(hwnd);
    w->style &= ~WS_VISIBLE;
    windows_changed();
    expose(shown);
  }
  forget_window(hwnd);
  destroy_tree_messages(hwnd);
  free_tree(hwnd);
  return TRUE;
}

// ---- Attributes ----------------------------------------------------------------------------

BOOL IsWindow(HWND hwnd) { return win(hwnd) ? TRUE : FALSE; }

BOOL IsWindowVisible(HWND hwnd) {
  for (Window* w = win(hwnd); w; w = is_child(*w) ? win(w->parent) : nullptr) {
    if (!(w->style & WS_VISIBLE)) return FALSE;
  }
  return win(hwnd) ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hwnd) {
  Window* w = win(hwnd);
  return w && !(w->style & WS_DISABLED) ? TRUE : FALSE;
}

BOOL IsIconic(HWND hwnd) {
  Window* w = win(hwnd);
  return w && (w->style & WS_MINIMIZE) ? TRUE : FALSE;
}

BOOL IsZoomed(HWND hwnd) {
  Window* w = win(hwnd);
  return w && (w->style & WS_MAXIMIZE) ? TRUE : FALSE;
}

HWND GetParent(HWND hwnd) {
  Window* w = win(hwnd);
  if (!w) return HWND();
  // For a top-level window the answer is its owner, which may be null.
  return is_child(*w) ? w->parent : w->owner;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
  Window* w = win(hwnd);
  if (!w) return FALSE;
  BOOL was_disabled = (w->style & WS_DISABLED) ? TRUE : FALSE;
  // Nothing changes if the window is already in the wanted state, so no WM_ENABLE is sent. The
  // return value is the earlier disabled state, not success.
  if (!enable == !!was_disabled) return was_disabled;
  if (enable) {
    w->style &= ~WS_DISABLED;
  } else {
    w->style |= WS_DISABLED;
    State& s = state();
    // A disabled window cannot keep the keyboard, nor can the windows of a disabled top-level.
    if (s.focus == hwnd || (!is_child(*w) && top_level_of(s.focus) == hwnd)) SetFocus(HWND());
    if (s.capture == hwnd) s.capture = HWND();
  }
  SendMessage(hwnd, WM_ENABLE, enable ? 1 : 0, 0);
  return was_disabled;
}

void SetWindowText(HWND hwnd, LPCSTR text) {
  SendMessage(hwnd, WM_SETTEXT, 0, PtrToLParam(text ? text : ""));
}

int16_t GetWindowText(HWND hwnd, LPSTR buffer, int16_t maxCount) {
  if (!buffer || maxCount <= 0) return 0;
  buffer[0] = 0;
  return static_cast<int16_t>(
      SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(maxCount), PtrToLParam(buffer)));
}

int16_t GetWindowTextLength(HWND hwnd) {
  return static_cast<int16_t>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

// ---- The layer's view of windows ------------------------------------------------------------

namespace plat {

Rect window_frame(HWND hwnd) { return screen_frame(hwnd); }
Rect window_client(HWND hwnd) { return screen_client(hwnd); }

DWORD window_style(HWND hwnd) {
  Window* w = win(hwnd);
  return w ? w->style : 0;
}

HWND window_owner(HWND hwnd) {
  Window* w = win(hwnd);
  return w ? w->owner : HWND();
}

std::string window_class_name(HWND hwnd) {
  Window* w = win(hwnd);
  return w ? class_of(*w).name : std::string();
}

std::string window_text(HWND hwnd) {
  Window* w = win(hwnd);
  return w ? w->text : std::string();
}

HMENU window_menu(HWND hwnd) {
  Window* w = win(hwnd);
  // A child has an id instead of a menu, so it gives the null handle.
  return w && !is_child(*w) ? w->menu : HMENU();
}

int16_t window_id(HWND hwnd) {
  Window* w = win(hwnd);
  return w && is_child(*w) ? w->id : 0;
}

HWND main_window() { return state().main; }

// Refills the caller's vector, which lets its storage be reused from call to call.
void top_level_windows(std::vector<HWND>& out) {
  out.clear();
  for (HWND t : state().tops) {
    // The lookup needs no null check: free_tree() unlinks a handle before it clears the record, so
    // the handles in this list are live.
    if (win(t)->style & WS_VISIBLE) out.push_back(t);
  }
}

std::vector<HWND> top_level_windows() {
  std::vector<HWND> out;
  top_level_windows(out);
  return out;
}

std::vector<HWND> child_windows(HWND parent) {
  std::vector<HWND> out;
  if (Window* p = win(parent)) {
    for (HWND c : p->children) {
      if (win(c)->style & WS_VISIBLE) out.push_back(c);
    }
  }
  return out;
}

void reset_windows() {
  State& s = state();
  // A top-level window takes its children and the windows it owns with it; the bound keeps
  // a window that refuses to go from holding the caller.
  for (int left = 10000; !s.tops.empty() && left > 0; --left) DestroyWindow(s.tops.front());
  // Queues, timers and the quit flag are cleared after the windows are gone, because their
  // handlers may still post messages while being destroyed.
  s.posted = MessageRing();
  s.input = MessageRing();
  s.cursor = {};
  s.quit_posted = false;
  s.quit_code = 0;
  s.timers.clear();
  s.keys_down = {};
  s.buttons_down = 0;
}

}  // namespace plat
