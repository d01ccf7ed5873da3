// The menu bar of a top-level window, its drop-down menus and the menu loop that runs while
// one is open: mouse (click or drag) and keyboard (Alt, F10, Alt+letter, arrows, Enter,
// Escape, the underlined letters).
#include <algorithm>

#include "platform/internal/core.h"
#include "platform/ui/toolkit_state.h"
#include "platform/ui/ui.h"

namespace plat::ui {
namespace {

constexpr int kBarPadding = 8;  // each side of a bar title
constexpr int kCheckArea = 20;  // left of a drop-down item's text
constexpr int kArrowArea = 24;  // right of it, for the submenu arrow or a shortcut
constexpr int kSeparatorHeight = 8;

// Choosing a title of the bar highlights it and, when asked, opens its drop-down.
constexpr bool kOpenDropDown = true, kTitleOnly = false;
// A drop-down opened from the keyboard starts with its first item chosen, one opened by the
// mouse with none.
constexpr bool kFirstItem = true, kNoItem = false;

using Level = MenuLevel;
// The menu loop's record, used throughout this file.
MenuTracker& g = toolkit().menu_loop;

// A title counts as help through its flag or through a leading backspace character in its text.
// shown_text() removes that character so that it is neither measured nor drawn.
bool is_help_title(const MenuItem& item) {
  return (item.flags & MF_HELP) || (!item.text.empty() && item.text[0] == '\b');
}

std::string shown_text(const MenuItem& item) {
  return !item.text.empty() && item.text[0] == '\b' ? item.text.substr(1) : item.text;
}

bool usable(const MenuItem& item) { return !(item.flags & (MF_GRAYED | MF_DISABLED)); }

// A grayed item stays gray under the highlight, so the highlight never makes it look usable.
COLORREF label_color(const MenuItem& item, bool selected) {
  if (!usable(item)) return gray_text();
  return selected ? kSelectedText : kBlack;
}

// Four units of space are added to the font height, and a bar row gets two more: a font 16 high
// gives items of 20 and rows of 22.
int item_height() { return font_height(system_font()) + 4; }

int row_height() { return item_height() + 2; }

// Title rectangles of the bar of `hwnd` with its top-left at (left, top) and `width` wide:
// titles run left to right and wrap onto a new row when they do not fit; the help title
// stands at the right end of the last row.
std::vector<Rect> layout_titles(HWND hwnd, int left, int top, int width) {
  std::vector<Rect> out;
  std::vector<MenuItem>* items = menu_items(window_menu(hwnd));
  if (!items) return out;
  // Widths must be measured in the same font that paint_bar selects, or the titles would not fit
  // their rectangles.
  MeasureDc dc(system_font());
  int rh = row_height();
  int x = left, y = top, help = -1;
  auto place = [&](int w) {
    // Wraps unless the row is still empty. Without `x > left`, a title wider than the whole bar
    // would leave a blank row above it.
    if (x > left && x + w > left + width) {
      x = left;
      y += rh;
    }
  };
  for (int i = 0; i < int(items->size()); ++i) {
    int w = text_width(dc, shown_text((*items)[i])) + 2 * kBarPadding;
    if (is_help_title((*items)[i]) && help < 0) {
      help = i;
      // The placeholder keeps the result in step with the items, so index i is the same title for
      // painting and hit testing. It carries the width until the loop is over. A second help title
      // is laid out like an ordinary one.
      out.push_back({0, 0, w, 0});  // placed after the others
      continue;
    }
    place(w);
    out.push_back({x, y, x + w, y + rh});
    x += w;
  }
  if (help >= 0) {
    int w = out[help].width();
    place(w);
    // Puts the title against the right end: in a bar 300 wide at 0 with the others ending at 120,
    // a help title of 50 starts at 250. The max keeps a title wider than the bar from starting
    // left of it.
    int l = std::max(left + width - w, x);
    out[help] = {l, y, l + w, y + rh};
  }
  return out;
}

// Screen rectangles of the bar titles of `hwnd`.
std::vector<Rect> bar_layout(HWND hwnd) {
  Rect bar = window_menu_bar_rect(hwnd);
  if (bar.empty()) return {};
  return layout_titles(hwnd, bar.left, bar.top, bar.width());
}

// The rows the titles need at this width, and the line under them.
int bar_height(HWND hwnd, int width) {
  if (!window_menu(hwnd)) return 0;
  // Starts at one row, so a menu without items still gets a bar. Titles that wrap onto a second
  // row of 22 give 44, plus 1 for the line, 45.
  int bottom = row_height();
  for (const Rect& t : layout_titles(hwnd, 0, 0, width)) bottom = std::max(bottom, t.bottom);
  return bottom + 1;
}

void paint_bar(HWND hwnd, HDC dc) {
  Rect frame = window_frame(hwnd);
  // The layout is in screen coordinates but `dc` starts at the window's own corner, so both the
  // bar and its titles are moved by the frame's origin.
  Rect bar = window_menu_bar_rect(hwnd).offset(-frame.left, -frame.top);
  RECT r{int16_t(bar.left), int16_t(bar.top), int16_t(bar.right), int16_t(bar.bottom)};
  fill(dc, r, kWindow);
  hline(dc, r.left, r.right, r.bottom - 1, kBlack);
  std::vector<MenuItem>* items = menu_items(window_menu(hwnd));
  if (!items) return;
  HGDIOBJ old = SelectObject(dc, system_font());
  std::vector<Rect> titles = bar_layout(hwnd);
  for (int i = 0; i < int(titles.size()); ++i) {
    Rect t = titles[i].offset(-frame.left, -frame.top);
    RECT tr{int16_t(t.left), int16_t(t.top), int16_t(t.right), int16_t(t.bottom)};
    const MenuItem& item = (*items)[i];
    // The menu record is shared by all windows, so the owner is compared too; otherwise another
    // window's bar would show the highlight.
    bool selected = g.active && g.owner == hwnd && g.bar_sel == i;
    if (selected) fill(dc, tr, kSelection);
    COLORREF color = label_color(item, selected);
    draw_label(dc, shown_text(item), tr, DT_CENTER | DT_VCENTER, color);
  }
  SelectObject(dc, old);
}

// ---- Drop-downs --------------------------------------------------------------------------

int entry_height(const MenuItem& item) {
  return (item.flags & MF_SEPARATOR) ? kSeparatorHeight : item_height();
}

// Item rectangles in the drop-down's client coordinates.
std::vector<RECT> popup_layout(HMENU menu, int width) {
  std::vector<RECT> out;
  int y = 1;
  for (const MenuItem& item : *menu_items(menu)) {
    int h = entry_height(item);
    out.push_back({1, int16_t(y), int16_t(width - 1), int16_t(y + h)});
    y += h;
  }
  return out;
}

// The width is that of the widest item, at least 80. A label of 32 with a shortcut of 40 needs 32
// + 40 + 16 = 88 for text, and 134 with the check area, the arrow area and the frame.
SIZE popup_size(HMENU menu) {
  MeasureDc dc(system_font());
  int w = 80, h = 2;
  for (const MenuItem& item : *menu_items(menu)) {
    std::string text = item.text;
    size_t tab = text.find('\t');
    // Without a tab, `tab` is npos and substr gives the whole text.
    int tw = text_width(dc, text.substr(0, tab));
    if (tab != std::string::npos) tw += text_width(dc, text.substr(tab + 1)) + kBarPadding * 2;
    w = std::max(w, tw + kCheckArea + kArrowArea + 2);
    h += entry_height(item);
  }
  return {int16_t(w), int16_t(h)};
}

Level* level_of(HWND popup) {
  for (Level& l : g.levels)
    if (l.popup == popup) return &l;
  return nullptr;
}

void draw_check(HDC dc, int x, int cy, COLORREF color) {
  // A tick: down-right from the left, then up to the right.
  for (int i = 0; i < 3; ++i) {
    // The left stroke covers three columns, the right one five, each column three pixels high.
    // Both have a column from cy + 1 to cy + 3, where they meet at the lowest point.
    vline(dc, x + i, cy - 1 + i, cy + 2 + i, color);
  }
  for (int i = 0; i < 5; ++i) vline(dc, x + 3 + i, cy + 1 - i, cy + 4 - i, color);
}

void draw_arrow(HDC dc, int x, int cy, COLORREF color) {
  // The columns are 7, 5, 3 and 1 pixels high and centered on `cy`, so the triangle points right.
  for (int i = 0; i < 4; ++i) vline(dc, x + i, cy - 3 + i, cy + 4 - i, color);
}

void paint_popup(HWND hwnd, HDC dc) {
  Level* level = level_of(hwnd);
  RECT client = client_rect(hwnd);
  fill(dc, client, kWindow);
  frame(dc, client, kBlack);
  // A window that has no entry in `g.levels` gets just the empty box.
  if (!level) return;
  HGDIOBJ old = SelectObject(dc, system_font());
  std::vector<MenuItem>& items = *menu_items(level->menu);
  // The same layout function serves painting and hit testing, so a highlighted row is the row a
  // click reaches.
  std::vector<RECT> rects = popup_layout(level->menu, client.right);
  for (int i = 0; i < int(items.size()); ++i) {
    const MenuItem& item = items[i];
    RECT r = rects[i];
    if (item.flags & MF_SEPARATOR) {
      hline(dc, r.left + 1, r.right - 1, (r.top + r.bottom) / 2, kBlack);
      continue;
    }
    bool selected = i == level->sel;
    if (selected) fill(dc, r, kSelection);
    COLORREF color = label_color(item, selected);
    int cy = (r.top + r.bottom) / 2;
    if (item.flags & MF_CHECKED) draw_check(dc, r.left + 6, cy - 1, color);
    if (item.flags & MF_POPUP) draw_arrow(dc, r.right - 12, cy, color);
    std::string text = item.text;
    size_t tab = text.find('\t');
    // Label and shortcut share this rectangle, one aligned left and the other right. popup_size
    // adds their widths, which keeps them apart.
    RECT tr{int16_t(r.left + kCheckArea), r.top, int16_t(r.right - kArrowArea), r.bottom};
    draw_label(dc, text.substr(0, tab), tr, DT_LEFT | DT_VCENTER, color);
    if (tab != std::string::npos)
      draw_label(dc, text.substr(tab + 1), tr, DT_RIGHT | DT_VCENTER | DT_NOPREFIX, color);
  }
  SelectObject(dc, old);
}

LRESULT popup_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    paint_popup(hwnd, dc);
    EndPaint(hwnd, &ps);
    return 0;
  }
  // Claims the erase as done, because paint_popup fills the whole client area itself; a separate
  // erase would flicker.
  if (msg == WM_ERASEBKGND) return 1;
  return DefWindowProc(hwnd, msg, wp, lp);
}

void redraw_bar() {
  // The owner can be destroyed while its menu is open, for example by a message the loop
  // dispatches.
  if (IsWindow(g.owner)) invalidate_non_client(g.owner);
}

// Keeps the first `depth` drop-downs and closes the rest from the deepest up, so 0 closes all. A
// reference to a closed level is invalid afterwards.
void close_levels_from(size_t depth) {
  while (g.levels.size() > depth) {
    DestroyWindow(g.levels.back().popup);
    g.levels.pop_back();
  }
}

// Looks at `from` first, then walks by `step` and wraps round; adding `n` keeps the index from
// going negative. From 0 with step -1 in a menu of 4 the next is 3. Separators are passed over,
// but grayed items are not. An empty menu or one of separators alone gives -1.
int first_selectable(HMENU menu, int from, int step) {
  std::vector<MenuItem>& items = *menu_items(menu);
  int n = int(items.size());
  for (int k = 0, i = from; k < n; ++k, i = (i + step + n) % n)
    if (!(items[i].flags & MF_SEPARATOR)) return i;
  return -1;
}

// Opens `menu` as a drop-down whose top-left is at the screen point, or left of `alt_x`
// when it does not fit on the screen.
void open_level(HMENU menu, int x, int y, int alt_x, int position, bool select_first) {
  // Sent before the menu is measured, so the owner can still change, check or gray items and the
  // drop-down gets the right size.
  SendMessage(g.owner, WM_INITMENUPOPUP, WPARAM(menu.value), MAKELONG(WORD(position), 0));
  SIZE s = popup_size(menu);
  int screen_w = GetSystemMetrics(SM_CXSCREEN), screen_h = GetSystemMetrics(SM_CYSCREEN);
  // On a screen 640 wide, a drop-down of 150 at x = 550 would end at 700; with `alt_x` 420 it
  // starts at 270 instead, its right edge at `alt_x`. At the bottom it is just moved up.
  if (x + s.cx > screen_w) x = std::max(0, alt_x - s.cx);
  if (y + s.cy > screen_h) y = std::max(0, screen_h - s.cy);
  Level level;
  level.menu = menu;
  level.sel = select_first ? first_selectable(menu, 0, 1) : -1;
  g.levels.push_back(level);
  HWND popup = CreateWindow(kMenuPopupClass, "", WS_POPUP, int16_t(x), int16_t(y), s.cx, s.cy,
                            g.owner, HMENU(), HINSTANCE(), nullptr);
  // Recorded before the window is shown, since painting finds its menu through this handle.
  g.levels.back().popup = popup;
  // Shown without activation, so the owner keeps its active title bar and the focus stays where it
  // was.
  ShowWindow(popup, SW_SHOWNOACTIVATE);
}

// Closes whatever is open before it marks the new title. A grayed title, or one without a
// drop-down, is highlighted but opens nothing.
void select_bar(int index, bool open, bool select_first) {
  close_levels_from(0);
  g.bar_sel = index;
  redraw_bar();
  std::vector<MenuItem>& items = *menu_items(g.bar);
  if (!open || index < 0 || index >= int(items.size())) return;
  const MenuItem& item = items[index];
  if (!(item.flags & MF_POPUP) || !usable(item)) return;
  // Opens just below the line under the bar. Passing the title's right edge as the alternative
  // makes a drop-down that must flip end level with its title.
  Rect t = bar_layout(g.owner)[index];
  open_level(item.submenu, t.left, t.bottom + 1, t.right, index, select_first);
}

// Needs a chosen item that has a submenu; `level.sel` must not be -1.
void open_submenu(size_t depth, bool select_first) {
  Level& level = g.levels[depth];
  const MenuItem& item = (*menu_items(level.menu))[level.sel];
  RECT pr;
  GetWindowRect(level.popup, &pr);
  std::vector<RECT> rects = popup_layout(level.menu, pr.right - pr.left);
  // Overlaps the parent by two pixels on either side it may open. What open_level needs is passed
  // by value, because adding a level can move the entries and leave `level` dangling.
  open_level(item.submenu, pr.right - 2, pr.top + rects[level.sel].top, pr.left + 2, level.sel,
             select_first);
}

// Just records the result. The loop in track() sees `done` after the current message, cleans up
// and then reports the command.
void finish(bool choice, UINT id) {
  g.done = true;
  g.choice = choice;
  g.chosen = id;
}

// The item of the deepest drop-down at `sel` was chosen (Enter, click, letter); a submenu it
// opens starts with its first item chosen when `select_first`.
void activate(size_t depth, bool select_first) {
  Level& level = g.levels[depth];
  if (level.sel < 0) return;
  const MenuItem& item = (*menu_items(level.menu))[level.sel];
  // A choice that cannot be carried out leaves the menu open instead of ending it.
  if ((item.flags & MF_SEPARATOR) || !usable(item)) return;
  if (item.flags & MF_POPUP) {
    // Anything open below is closed first, so the new submenu lands at exactly `depth + 1`.
    // `level` stays valid because its own entry is kept.
    close_levels_from(depth + 1);
    open_submenu(depth, select_first);
    return;
  }
  finish(true, item.id);
}

void set_selection(size_t depth, int sel) {
  Level& level = g.levels[depth];
  // Mouse moves arrive in a steady stream, and without this test each one would repaint the
  // drop-down.
  if (level.sel == sel) return;
  level.sel = sel;
  InvalidateRect(level.popup, nullptr, FALSE);
}

// ---- Mouse -----------------------------------------------------------------------------------

struct Hit {
  enum Kind { None, Bar, Item } kind = None;
  int index = -1;
  size_t depth = 0;
};

Hit hit_test(int sx, int sy) {
  // Goes from the deepest drop-down outward, because a submenu lies over the edge of its parent
  // and must win there. The point is in screen coordinates.
  for (size_t d = g.levels.size(); d-- > 0;) {
    RECT wr;
    GetWindowRect(g.levels[d].popup, &wr);
    if (sx < wr.left || sx >= wr.right || sy < wr.top || sy >= wr.bottom) continue;
    std::vector<RECT> rects = popup_layout(g.levels[d].menu, wr.right - wr.left);
    for (int i = 0; i < int(rects.size()); ++i)
      if (sy - wr.top >= rects[i].top && sy - wr.top < rects[i].bottom) return {Hit::Item, i, d};
    // On the frame the drop-down is still hit, but with no item. The menu therefore stays open,
    // where a hit of kind None could end it.
    return {Hit::Item, -1, d};
  }
  std::vector<Rect> titles = bar_layout(g.owner);
  for (int i = 0; i < int(titles.size()); ++i)
    if (titles[i].contains(sx, sy)) return {Hit::Bar, i, 0};
  return {};
}

// Leaving an item for another closes the submenus under it and opens the new item's own, if it has
// one. On the frame the selection is cleared.
void mouse_over_item(const Hit& h) {
  close_levels_from(h.depth + 1);
  set_selection(h.depth, h.index);
  if (h.index < 0) return;
  const MenuItem& item = (*menu_items(g.levels[h.depth].menu))[h.index];
  if ((item.flags & MF_POPUP) && usable(item)) open_submenu(h.depth, kNoItem);
}

void handle_mouse(UINT msg, int sx, int sy) {
  Hit h = hit_test(sx, sy);
  switch (msg) {
    case WM_LBUTTONDOWN:
      if (h.kind == Hit::None) finish(false, 0);
      else if (h.kind == Hit::Bar)
        if (h.index == g.bar_sel && !g.levels.empty()) finish(false, 0);
        else select_bar(h.index, kOpenDropDown, kNoItem);
      else mouse_over_item(h);
      break;
    case WM_MOUSEMOVE:
      if (h.kind == Hit::Bar && h.index != g.bar_sel) select_bar(h.index, kOpenDropDown, kNoItem);
      else if (h.kind == Hit::Item) mouse_over_item(h);
      break;
    case WM_LBUTTONUP:
      if (h.kind == Hit::Item && h.index >= 0) {
        mouse_over_item(h);
        const MenuItem& item = (*menu_items(g.levels[h.depth].menu))[h.index];
        if (!(item.flags & MF_POPUP)) activate(h.depth, kNoItem);
      } else if (h.kind == Hit::None) {
        finish(false, 0);
      }
      break;
    default: break;
  }
}

// ---- Keyboard --------------------------------------------------------------------------------

int bar_count() { return int(menu_items(g.bar)->size()); }

void move_bar(int step) {
  int n = bar_count();
  if (n == 0) return;
  // Wraps at both ends: from title 0 of 3 with step -1 the result is 2. Whether a drop-down was
  // open is read before select_bar closes it, so the next title opens just when the last one was
  // open.
  select_bar((g.bar_sel + step + n) % n, !g.levels.empty(), kFirstItem);
}

void handle_key(WPARAM vk) {
  bool open = !g.levels.empty();
  size_t deepest = open ? g.levels.size() - 1 : 0;
  switch (vk) {
    case VK_MENU:
    case VK_F10: finish(false, 0); break;
    case VK_ESCAPE:
      if (g.levels.size() > 1) close_levels_from(deepest);
      else if (open) close_levels_from(0);
      else finish(false, 0);
      break;
    case VK_LEFT:
      if (g.levels.size() > 1) close_levels_from(deepest);
      else move_bar(-1);
      break;
    case VK_RIGHT: {
      if (open && g.levels[deepest].sel >= 0) {
        const MenuItem& item = (*menu_items(g.levels[deepest].menu))[g.levels[deepest].sel];
        if ((item.flags & MF_POPUP) && usable(item)) {
          open_submenu(deepest, kFirstItem);
          break;
        }
      }
      move_bar(1);
      break;
    }
    case VK_UP:
    case VK_DOWN: {
      if (!open) {
        select_bar(g.bar_sel, kOpenDropDown, kFirstItem);
        break;
      }
      Level& level = g.levels[deepest];
      int n = int(menu_items(level.menu)->size());
      if (n == 0) break;
      int step = vk == VK_DOWN ? 1 : -1;
      int from = level.sel < 0 ? (step > 0 ? 0 : n - 1) : (level.sel + step + n) % n;
      set_selection(deepest, first_selectable(level.menu, from, step));
      break;
    }
    case VK_RETURN:
      if (!open) select_bar(g.bar_sel, kOpenDropDown, kFirstItem);
      else activate(deepest, kFirstItem);
      break;
    default: break;
  }
}

void handle_char(char ch) {
  char c = char(std::tolower(static_cast<unsigned char>(ch)));
  // Letters go to the bar while no drop-down is open, and to the deepest drop-down otherwise. The
  // first item with the letter wins; on a grayed one the highlight moves but nothing is carried
  // out.
  if (g.levels.empty()) {
    std::vector<MenuItem>& items = *menu_items(g.bar);
    for (int i = 0; i < int(items.size()); ++i)
      if (mnemonic_of(items[i].text) == c) {
        select_bar(i, kOpenDropDown, kFirstItem);
        return;
      }
    return;
  }
  size_t deepest = g.levels.size() - 1;
  std::vector<MenuItem>& items = *menu_items(g.levels[deepest].menu);
  for (int i = 0; i < int(items.size()); ++i)
    if (mnemonic_of(items[i].text) == c) {
      set_selection(deepest, i);
      activate(deepest, kFirstItem);
      return;
    }
}

bool is_mouse(UINT m) { return m >= WM_MOUSEMOVE && m <= WM_RBUTTONUP; }
// The range takes in key releases and character messages too. The loop swallows them all, so no
// keystroke made in the menu reaches the window.
bool is_key(UINT m) { return m >= WM_KEYDOWN && m <= WM_SYSCHAR; }

void dispatch_menu_message(const MSG& m) {
  if (is_mouse(m.message)) {
    // The casts to int16_t keep the sign: with the mouse captured, positions left of or above the
    // window are negative. Hit testing needs screen coordinates, hence the conversion.
    POINT p{int16_t(LOWORD(m.lParam)), int16_t(HIWORD(m.lParam))};
    ClientToScreen(m.hwnd, &p);
    handle_mouse(m.message, p.x, p.y);
  } else if (m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN) {
    handle_key(m.wParam);
    // The letter comes back as WM_CHAR. A key that ended the menu (Escape, Enter, Alt) is
    // the menu's alone: its character must not reach the window after the menu closes.
    if (g.done) return;
    MSG copy = m;
    // A copy is translated; the resulting character message comes round the loop again and ends in
    // handle_char.
    TranslateMessage(&copy);
  } else if (m.message == WM_CHAR || m.message == WM_SYSCHAR) {
    handle_char(char(m.wParam));
  }
}

// The menu loop: runs until an item is chosen or the menu is left. Timers and paints go on.
void track(HWND owner, int index, bool open, bool select_first) {
  // `g` is a reference, so this assignment clears the shared record in the toolkit state,
  // including the result of the previous menu.
  g = MenuTracker{};
  g.active = true;
  g.owner = owner;
  g.bar = window_menu(owner);
  // Lets the owner update its menu before the first title is chosen and its drop-down measured.
  SendMessage(owner, WM_INITMENU, WPARAM(g.bar.value), 0);
  select_bar(index, open, select_first);
  // With the capture, clicks outside the window arrive here as well and can close the menu.
  HWND old_capture = SetCapture(owner);
  MSG m;
  while (!g.done && IsWindow(owner)) {
    if (!GetMessage(&m, HWND(), 0, 0)) {
      // The quit message was taken out by this inner loop. It is posted again so that the
      // program's outer loop gets it too.
      PostQuitMessage(int16_t(m.wParam));
      break;
    }
    if (is_mouse(m.message) || is_key(m.message)) {
      dispatch_menu_message(m);
      continue;
    }
    TranslateMessage(&m);
    DispatchMessage(&m);
  }
  close_levels_from(0);
  ReleaseCapture();
  if (old_capture && IsWindow(old_capture)) SetCapture(old_capture);
  g.active = false;
  g.bar_sel = -1;
  redraw_bar();
  // Posted, not sent, and after the cleanup: the handler runs once the menu is gone and the
  // capture restored, so it may open a dialog or another menu.
  if (g.choice && IsWindow(owner)) PostMessage(owner, WM_COMMAND, WPARAM(g.chosen), 0);
}

int bar_index_of_mnemonic(HWND top, char ch) {
  std::vector<MenuItem>* items = menu_items(window_menu(top));
  char c = char(std::tolower(static_cast<unsigned char>(ch)));
  for (int i = 0; items && i < int(items->size()); ++i)
    if (mnemonic_of((*items)[i].text) == c) return i;
  return -1;
}

bool menu_input(HWND top, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == kMenuKeyCancel) {
    toolkit().alt_armed = false;
    return true;
  }
  if (!window_menu(top) || menu_items(window_menu(top))->empty()) return false;
  if (g.active) {
    if (msg == WM_LBUTTONDOWN) handle_mouse(msg, int16_t(LOWORD(lp)), int16_t(HIWORD(lp)));
    return true;
  }
  switch (msg) {
    case WM_LBUTTONDOWN: {
      std::vector<Rect> titles = bar_layout(top);
      for (int i = 0; i < int(titles.size()); ++i)
        if (titles[i].contains(int16_t(LOWORD(lp)), int16_t(HIWORD(lp)))) {
          track(top, i, kOpenDropDown, kNoItem);
          return true;
        }
      return true;
    }
    case WM_SYSKEYDOWN:
    case WM_KEYDOWN:
      if (wp == VK_F10) {
        toolkit().alt_armed = false;
        track(top, 0, kTitleOnly, kNoItem);
        return true;
      }
      toolkit().alt_armed = msg == WM_SYSKEYDOWN && wp == VK_MENU;
      return toolkit().alt_armed;
    case WM_SYSKEYUP:
    case WM_KEYUP:
      if (wp == VK_MENU && toolkit().alt_armed) {
        toolkit().alt_armed = false;
        track(top, 0, kTitleOnly, kNoItem);
        return true;
      }
      return false;
    case WM_SYSCHAR: {
      toolkit().alt_armed = false;
      int i = bar_index_of_mnemonic(top, char(wp));
      if (i < 0) return false;
      track(top, i, kOpenDropDown, kFirstItem);
      return true;
    }
    default: return false;
  }
}

}  // namespace

bool menu_tracking() { return g.active; }

// Must run before the first menu opens: open_level creates windows of the class registered here,
// and the three hooks connect the bar's height, painting and input to the window code.
void install_menu_hooks() {
  WNDCLASS wc{};
  wc.lpfnWndProc = popup_proc;
  wc.lpszClassName = kMenuPopupClass;
  RegisterClass(&wc);
  set_menu_bar_height_fn(bar_height);
  set_menu_bar_paint_fn(paint_bar);
  set_menu_input_fn(menu_input);
}

}  // namespace plat::ui
