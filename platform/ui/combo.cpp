// The "COMBOBOX" class as a drop-down list: a field showing the selected entry, a button,
// and a pop-up list (class "COMBOLBOX") opened by a click, F4 or Alt+Down.
#include <algorithm>
#include <cstring>
#include <map>

#include "platform/internal/core.h"
#include "platform/internal/text.h"
#include "platform/ui/toolkit_state.h"
#include "platform/ui/ui.h"

namespace plat::ui {
namespace {

// Painting, hit testing and combo_entry_rect must all use this width, or clicks would land beside
// what is drawn.
constexpr int kScrollWidth = 16;
// The open list scrolls to show entry N (wParam).
constexpr UINT kCbShowEntry = WM_USER + 0x61;
// The row limit never falls below this, however small the height the combo box was created with.
constexpr int kMinRows = 3;

ComboState& state(HWND combo) { return toolkit().combos[combo.value]; }

// open_list, paint_list, entry_at and combo_entry_rect all place rows by this height, so it must
// stay the one source for it.
int row_height(HWND combo) { return font_height(control_font(combo)) + 2; }
int field_height(HWND combo) { return font_height(control_font(combo)) + 8; }

// The first entry after `start` (wrapping round; from the top when start is -1 or past the
// end) that begins with `prefix`, ignoring case; -1 when none does.
int find_prefix(const std::vector<std::string>& items, int start, const std::string& prefix) {
  int n = int(items.size());
  // With five entries and start 3 the order is 4, 0, 1, 2, 3, so the starting entry is tried last.
  // An empty list skips the loop and with it the division by zero.
  int begin = (start < 0 || start >= n) ? 0 : start + 1;
  for (int k = 0; k < n; ++k) {
    int i = (begin + k) % n;
    if (starts_with_ci(items[i], prefix)) return i;
  }
  return -1;
}

void repaint(HWND combo) {
  // While WM_SETREDRAW has drawing switched off, changes are not painted; switching it on repaints
  // the field once.
  if (state(combo).redraw) InvalidateRect(combo, nullptr, FALSE);
}

void repaint_list(ComboState& st) {
  if (st.dropped) InvalidateRect(st.list, nullptr, FALSE);
}

void keep_visible(ComboState& st, int index) {
  // Before the first opening there are no rows yet, and nothing to scroll.
  if (index < 0 || st.rows <= 0) return;
  if (index < st.top) st.top = index;
  // With 8 rows from entry 0, showing entry 10 moves the top to 3, so that it becomes the last
  // row. The clamp then keeps the list from scrolling past its end.
  if (index >= st.top + st.rows) st.top = index - st.rows + 1;
  st.top = std::clamp(st.top, 0, std::max(0, int(st.items.size()) - st.rows));
}

// ---- The list ------------------------------------------------------------------------------

bool has_scroll_bar(const ComboState& st) { return int(st.items.size()) > st.rows; }

void draw_arrow(HDC dc, const RECT& box, bool down) {
  int cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
  // Four lines, each shorter than the last by a pixel at both ends. Downward they go from cy - 2
  // to cy + 1, upward the same rows are drawn from the bottom.
  for (int i = 0; i < 4; ++i) {
    int y = down ? cy - 2 + i : cy + 1 - i;
    hline(dc, cx - 3 + i, cx + 4 - i, y, kBlack);
  }
}

void paint_list(HWND list) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(list, &ps);
  HWND combo = toolkit().list_owners[list.value];
  ComboState& st = state(combo);
  HGDIOBJ old = SelectObject(dc, control_font(combo));
  RECT r = client_rect(list);
  fill(dc, r, kWindow);
  frame(dc, r, kBlack);
  int rh = row_height(combo);
  int text_right = r.right - 1 - (has_scroll_bar(st) ? kScrollWidth : 0);
  // Stops at the last entry too, since a list opened empty still has one row.
  for (int row = 0; row < st.rows && st.top + row < int(st.items.size()); ++row) {
    int i = st.top + row;
    // Rows start at 1, inside the frame. With rows 15 high, row 2 covers 31 to 46.
    RECT rr{1, int16_t(1 + row * rh), int16_t(text_right), int16_t(1 + (row + 1) * rh)};
    bool hot = i == st.hot;
    if (hot) fill(dc, rr, kSelection);
    RECT tr = rr;
    tr.left += 3;
    // DT_NOPREFIX shows an ampersand in an entry as it is, not as an underline.
    draw_label(dc, st.items[i], tr, DT_LEFT | DT_VCENTER | DT_NOPREFIX,
               hot ? kSelectedText : kBlack);
  }
  if (has_scroll_bar(st)) {
    RECT bar{int16_t(text_right), 1, int16_t(r.right - 1), int16_t(r.bottom - 1)};
    fill(dc, bar, kFace);
    vline(dc, bar.left, bar.top, bar.bottom, kBlack);
    RECT up{int16_t(bar.left + 1), bar.top, bar.right, int16_t(bar.top + kScrollWidth)};
    RECT down{int16_t(bar.left + 1), int16_t(bar.bottom - kScrollWidth), bar.right, bar.bottom};
    for (RECT* b : {&up, &down}) {
      fill(dc, *b, kFace);
      bevel(dc, *b, false);
      draw_arrow(dc, *b, b == &down);
    }
    int track = (down.top - up.bottom);
    int n = int(st.items.size());
    // The thumb's share of the track is the visible share of the entries: 5 rows of 20 on a track
    // of 100 give 25. At the last top, 15, the next line adds 75 * 15 / 15 = 75, so the thumb ends
    // exactly at the track's end.
    int thumb_h = std::max(8, track * st.rows / n);
    int thumb_y = up.bottom + (track - thumb_h) * st.top / std::max(1, n - st.rows);
    RECT thumb{up.left, int16_t(thumb_y), up.right, int16_t(thumb_y + thumb_h)};
    fill(dc, thumb, kFace);
    bevel(dc, thumb, false);
  }
  SelectObject(dc, old);
  EndPaint(list, &ps);
}

void close_list(HWND combo, bool take_hot) {
  ComboState& st = state(combo);
  if (!st.dropped) return;
  // Cleared before the capture and the window are let go, so that a nested call finds the list
  // closed and returns.
  st.dropped = false;
  if (GetCapture() == combo) ReleaseCapture();
  ShowWindow(st.list, SW_HIDE);
  repaint(combo);
  // Moving the highlight leaves the selection alone until this point. The new selection is stored
  // before the parent hears of it, and picking the entry already selected sends nothing.
  if (take_hot && st.hot >= 0 && st.hot != st.sel) {
    st.sel = st.hot;
    repaint(combo);
    notify_parent(combo, CBN_SELCHANGE);
  }
}

void open_list(HWND combo) {
  ComboState& st = state(combo);
  if (st.dropped) return;
  notify_parent(combo, CBN_DROPDOWN);
  int rh = row_height(combo);
  st.rows = std::clamp(int(st.items.size()), 1, std::max(kMinRows, (st.list_height - 2) / rh));
  st.hot = st.sel;
  keep_visible(st, st.sel);
  RECT cr;
  GetWindowRect(combo, &cr);
  int height = st.rows * rh + 2;
  int y = cr.bottom;
  if (y + height > GetSystemMetrics(SM_CYSCREEN)) y = cr.top - height;
  if (!st.list) {
    st.list =
        CreateWindow(kListClass, "", WS_POPUP, cr.left, int16_t(y), int16_t(cr.right - cr.left),
                     int16_t(height), top_level_of(combo), HMENU(), HINSTANCE(), nullptr);
    toolkit().list_owners[st.list.value] = combo;
  } else {
    MoveWindow(st.list, cr.left, int16_t(y), int16_t(cr.right - cr.left), int16_t(height), FALSE);
  }
  st.dropped = true;
  repaint(combo);
  ShowWindow(st.list, SW_SHOWNOACTIVATE);
  InvalidateRect(st.list, nullptr, FALSE);
  // The combo box keeps the mouse while the list is open: a click on the list then leaves
  // the dialog active and the focus where it is.
  SetCapture(combo);
}

void scroll_click(HWND list, ComboState& st, int y) {
  RECT r = client_rect(list);
  int n = int(st.items.size());
  // The thumb's position plays no part. In a list 100 high, y below 17 goes up one entry and y
  // from 83 down one; between them, above 50 goes up a page and the rest down a page.
  if (y < 1 + kScrollWidth) st.top -= 1;
  else if (y >= r.bottom - 1 - kScrollWidth) st.top += 1;
  else if (y < r.bottom / 2) st.top -= st.rows;
  else st.top += st.rows;
  st.top = std::clamp(st.top, 0, std::max(0, n - st.rows));
  InvalidateRect(list, nullptr, FALSE);
}

// The entry at a point of the list's client area, or -1.
int entry_at(HWND list, const ComboState& st, int x, int y) {
  RECT r = client_rect(list);
  int text_right = r.right - 1 - (has_scroll_bar(st) ? kScrollWidth : 0);
  if (x < 1 || x >= text_right || y < 1 || y >= r.bottom - 1) return -1;
  // With entry 4 at the top and rows of 15, y = 31 gives 4 + 30 / 15 = 6. A point on the frame or
  // scroll bar has been turned away above.
  int i = st.top + (y - 1) / row_height(toolkit().list_owners[list.value]);
  return i < int(st.items.size()) ? i : -1;
}

LRESULT list_proc(HWND list, UINT msg, WPARAM wp, LPARAM lp) {
  auto owner = toolkit().list_owners.find(list.value);
  if (owner == toolkit().list_owners.end()) return DefWindowProc(list, msg, wp, lp);
  HWND combo = owner->second;
  ComboState& st = state(combo);
  int x = int16_t(LOWORD(lp)), y = int16_t(HIWORD(lp));
  RECT r = client_rect(list);
  bool in_list = x >= 0 && y >= 0 && x < r.right && y < r.bottom;
  switch (msg) {
    case WM_PAINT: paint_list(list); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_MOUSEMOVE: {
      int i = entry_at(list, st, x, y);
      if (i >= 0 && i != st.hot) {
        st.hot = i;
        repaint_list(st);
      }
      return 0;
    }
    case WM_LBUTTONDOWN:
      if (!in_list) {
        close_list(combo, false);
      } else if (has_scroll_bar(st) && x >= r.right - 1 - kScrollWidth) {
        scroll_click(list, st, y);
      } else if (int i = entry_at(list, st, x, y); i >= 0) {
        st.hot = i;
        repaint_list(st);
      }
      return 0;
    case WM_LBUTTONUP:
      if (in_list && entry_at(list, st, x, y) >= 0) {
        st.hot = entry_at(list, st, x, y);
        close_list(combo, true);
      }
      return 0;
    case kCbShowEntry:
      keep_visible(st, int16_t(wp));
      InvalidateRect(list, nullptr, FALSE);
      return 0;
    case WM_NCDESTROY: toolkit().list_owners.erase(list.value); break;
    default: break;
  }
  return DefWindowProc(list, msg, wp, lp);
}

// ---- The field -----------------------------------------------------------------------------

void paint_combo(HWND combo) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(combo, &ps);
  ComboState& st = state(combo);
  HGDIOBJ old = SelectObject(dc, control_font(combo));
  RECT r = client_rect(combo);
  bool enabled = IsWindowEnabled(combo);
  int bw = std::min<int>(r.bottom, 18);
  RECT field{r.left, r.top, int16_t(r.right - bw + 1), r.bottom};
  fill(dc, field, enabled ? kWindow : kFace);
  frame(dc, field, kBlack);
  RECT button{int16_t(r.right - bw), r.top, r.right, r.bottom};
  fill(dc, button, kFace);
  frame(dc, button, kBlack);
  RECT inner = button;
  InflateRect(&inner, -1, -1);
  bevel(dc, inner, st.dropped);
  int cx = (button.left + button.right) / 2, cy = (button.top + button.bottom) / 2;
  for (int i = 0; i < 4; ++i) hline(dc, cx - 3 + i, cx + 4 - i, cy - 3 + i, kBlack);
  hline(dc, cx - 3, cx + 4, cy + 2, kBlack);
  RECT text{int16_t(field.left + 2), int16_t(field.top + 2), int16_t(field.right - 2),
            int16_t(field.bottom - 2)};
  bool focused = GetFocus() == combo && !st.dropped;
  if (st.sel >= 0) {
    if (focused) fill(dc, text, kSelection);
    RECT tr = text;
    tr.left += 2;
    draw_label(dc, st.items[st.sel], tr, DT_LEFT | DT_VCENTER | DT_NOPREFIX,
               !enabled  ? gray_text()
               : focused ? kSelectedText
                         : kBlack);
  }
  if (focused) focus_rect(dc, text);
  SelectObject(dc, old);
  EndPaint(combo, &ps);
}

void select(HWND combo, int index, bool notify) {
  ComboState& st = state(combo);
  // The parent is told only when the selection really changes, and only for choices made by the
  // user; callers acting for a message pass false.
  if (index == st.sel) return;
  st.sel = index;
  repaint(combo);
  if (notify) notify_parent(combo, CBN_SELCHANGE);
}

void on_key(HWND combo, WPARAM vk, bool alt) {
  ComboState& st = state(combo);
  int n = int(st.items.size());
  // In an open list the keys move the highlight alone; close_list decides whether it becomes the
  // selection.
  if (st.dropped) {
    switch (vk) {
      case VK_UP: st.hot = std::max(0, st.hot - 1); break;
      case VK_DOWN: st.hot = std::min(n - 1, st.hot + 1); break;
      case VK_HOME: st.hot = n ? 0 : -1; break;
      case VK_END: st.hot = n - 1; break;
      case VK_RETURN:
      case VK_F4: close_list(combo, true); return;
      case VK_ESCAPE: close_list(combo, false); return;
      default:
        if (alt && vk == VK_UP) close_list(combo, true);
        return;
    }
    keep_visible(st, st.hot);
    repaint_list(st);
    return;
  }
  if (vk == VK_F4 || (alt && vk == VK_DOWN)) {
    open_list(combo);
    return;
  }
  // An empty list must stop here, or Home would select entry 0. With nothing selected, both Up and
  // Down go to the first entry.
  if (n == 0) return;
  switch (vk) {
    case VK_UP: select(combo, std::max(0, st.sel - 1), true); break;
    case VK_DOWN: select(combo, std::min(n - 1, st.sel + 1), true); break;
    case VK_HOME: select(combo, 0, true); break;
    case VK_END: select(combo, n - 1, true); break;
    default: break;
  }
}

void on_char(HWND combo, char ch) {
  ComboState& st = state(combo);
  // The search starts after the current entry, so repeating a letter steps through its entries.
  // With Ada, Al, Bo and Ada selected, "a" gives Al, and "a" again wraps to Ada.
  int i = find_prefix(st.items, st.dropped ? st.hot : st.sel, std::string(1, ch));
  if (i < 0) return;
  if (st.dropped) {
    st.hot = i;
    keep_visible(st, i);
    repaint_list(st);
  } else {
    select(combo, i, true);
  }
}

std::string text_arg(LPARAM lp) {
  const char* s = static_cast<const char*>(LParamToPtr(lp));
  return s ? s : "";
}

LRESULT copy_text(const std::string& s, char* out, int max_count) {
  if (!out) return CB_ERR;
  if (max_count < 0) max_count = int(s.size()) + 1;  // CB_GETLBTEXT: the buffer fits
  if (max_count == 0) return 0;
  // The count includes the NUL: an eight-letter entry in a buffer of 5 gives four letters and
  // returns 4.
  size_t n = std::min<size_t>(s.size(), size_t(max_count - 1));
  std::memcpy(out, s.data(), n);
  out[n] = 0;
  return LRESULT(n);
}

// The combo box window covers only its field; the height it was created with beyond that
// is where the list opens. Called at creation and when the font (so the field) changes.
void fit_field(HWND combo, bool creating) {
  ComboState& st = state(combo);
  RECT wr;
  GetWindowRect(combo, &wr);
  // At creation the window's height is the total; later the window is just the field, so the
  // stored list height is added back. Created 100 high with a field of 21, the list gets 79; a
  // font that needs 25 leaves it 75.
  int total = (wr.bottom - wr.top) + (creating ? 0 : st.list_height);
  int fh = field_height(combo);
  st.list_height = std::max(0, total - fh);
  POINT p{wr.left, wr.top};
  HWND parent = GetParent(combo);
  // The window's position was read in screen coordinates, but MoveWindow takes a child's position
  // relative to its parent.
  if (parent) ScreenToClient(parent, &p);
  MoveWindow(combo, p.x, p.y, int16_t(wr.right - wr.left), int16_t(fh), FALSE);
}

LRESULT list_message(HWND combo, UINT msg, WPARAM wp, LPARAM lp) {
  ComboState& st = state(combo);
  int n = int(st.items.size());
  int index = int16_t(wp);
  switch (msg) {
    case CB_ADDSTRING: {
      std::string s = text_arg(lp);
      auto at = st.items.end();
      if (window_style(combo) & CBS_SORT)
        at = std::upper_bound(st.items.begin(), st.items.end(), s, less_ci);
      int pos = int(at - st.items.begin());
      st.items.insert(at, s);
      if (st.sel >= pos) ++st.sel;
      repaint(combo);
      return pos;
    }
    case CB_INSERTSTRING: {
      if (index > n) return CB_ERR;
      int pos = index < 0 ? n : index;
      st.items.insert(st.items.begin() + pos, text_arg(lp));
      if (st.sel >= pos) ++st.sel;
      repaint(combo);
      return pos;
    }
    case CB_DELETESTRING:
      if (index < 0 || index >= n) return CB_ERR;
      st.items.erase(st.items.begin() + index);
      if (st.sel == index) st.sel = -1;
      else if (st.sel > index) --st.sel;
      repaint(combo);
      return n - 1;
    case CB_RESETCONTENT:
      st.items.clear();
      st.sel = -1;
      st.top = 0;
      repaint(combo);
      return CB_OKAY;
    case CB_GETCOUNT: return n;
    case CB_GETCURSEL: return st.sel >= 0 ? st.sel : CB_ERR;
    case CB_SETCURSEL:
      if (index < 0 || index >= n) {
        select(combo, -1, false);
        return CB_ERR;
      }
      select(combo, index, false);
      return index;
    case CB_GETLBTEXT:
      if (index < 0 || index >= n) return CB_ERR;
      return copy_text(st.items[index], static_cast<char*>(LParamToPtr(lp)), -1);
    case CB_GETLBTEXTLEN:
      return (index < 0 || index >= n) ? CB_ERR : LRESULT(st.items[index].size());
    case CB_FINDSTRING: {
      int i = find_prefix(st.items, index, text_arg(lp));
      return i >= 0 ? i : CB_ERR;
    }
    case CB_SELECTSTRING: {
      int i = find_prefix(st.items, index, text_arg(lp));
      if (i < 0) return CB_ERR;
      select(combo, i, false);
      return i;
    }
    case CB_SHOWDROPDOWN:
      if (wp) open_list(combo);
      else close_list(combo, false);
      return TRUE;
    default: return CB_ERR;
  }
}

// Mouse messages while the list is open, captured by the combo box: a press on the field
// closes the list; everything else is the list's, in its own coordinates.
void mouse_while_open(HWND combo, ComboState& st, UINT msg, WPARAM wp, LPARAM lp) {
  POINT p{int16_t(LOWORD(lp)), int16_t(HIWORD(lp))};
  RECT field = client_rect(combo);
  if (PtInRect(&field, p)) {
    // Only a press closes the list. The release of the click that opened it also lands on the
    // field and must leave it open.
    if (msg == WM_LBUTTONDOWN) close_list(combo, false);
    return;
  }
  ClientToScreen(combo, &p);
  ScreenToClient(st.list, &p);
  // Negative coordinates keep their low 16 bits here, and list_proc reads them back as signed.
  SendMessage(st.list, msg, wp, MAKELONG(WORD(p.x), WORD(p.y)));
}

LRESULT combo_proc(HWND combo, UINT msg, WPARAM wp, LPARAM lp) {
  LRESULT result = 0;
  if (control_font_message(combo, msg, wp, lp, result)) {
    if (msg == WM_SETFONT) fit_field(combo, false);
    return result;
  }
  if (msg >= CB_GETEDITSEL && msg <= CB_SHOWDROPDOWN) return list_message(combo, msg, wp, lp);
  ComboState& st = state(combo);
  if (st.dropped && msg >= WM_MOUSEMOVE && msg <= WM_LBUTTONDBLCLK) {
    mouse_while_open(combo, st, msg, wp, lp);
    return 0;
  }
  switch (msg) {
    case WM_CREATE: fit_field(combo, true); return 0;
    case WM_PAINT: paint_combo(combo); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_GETDLGCODE: return st.dropped ? DLGC_WANTALLKEYS : DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_LBUTTONDOWN:
      SetFocus(combo);
      open_list(combo);
      return 0;
    case WM_KEYDOWN: on_key(combo, wp, false); return 0;
    case WM_SYSKEYDOWN:
      if (wp == VK_DOWN || wp == VK_UP) {
        on_key(combo, wp, true);
        return 0;
      }
      break;
    case WM_CHAR: on_char(combo, char(wp)); return 0;
    case WM_SETFOCUS:
      repaint(combo);
      notify_parent(combo, CBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      close_list(combo, false);
      repaint(combo);
      notify_parent(combo, CBN_KILLFOCUS);
      return 0;
    case WM_ENABLE: repaint(combo); return 0;
    case WM_SETREDRAW:
      st.redraw = wp != 0;
      if (st.redraw) InvalidateRect(combo, nullptr, FALSE);
      return 0;
    case WM_GETTEXT:
      return copy_text(st.sel >= 0 ? st.items[st.sel] : "", static_cast<char*>(LParamToPtr(lp)),
                       int16_t(wp));
    case WM_GETTEXTLENGTH: return st.sel >= 0 ? LRESULT(st.items[st.sel].size()) : 0;
    case WM_NCDESTROY:
      if (st.list) DestroyWindow(st.list);
      toolkit().combos.erase(combo.value);
      break;
    default: break;
  }
  return DefWindowProc(combo, msg, wp, lp);
}

}  // namespace

std::vector<std::string> combo_items(HWND combo) { return state(combo).items; }
int combo_selection(HWND combo) { return state(combo).sel; }

bool combo_entry_rect(HWND combo, int index, RECT& screen) {
  ComboState& st = state(combo);
  if (!st.dropped || index < 0 || index >= int(st.items.size())) return false;
  // SendMessage returns after the list has scrolled, so st.top is current when the row is worked
  // out below. Entry 12 in six rows, scrolled down from the top, gives top 7 and row 5.
  SendMessage(st.list, kCbShowEntry, WPARAM(index), 0);
  RECT wr;
  GetWindowRect(st.list, &wr);
  int rh = row_height(combo);
  int row = index - st.top;
  int right = wr.right - 1 - (has_scroll_bar(st) ? kScrollWidth : 0);
  screen = {int16_t(wr.left + 1), int16_t(wr.top + 1 + row * rh), int16_t(right),
            int16_t(wr.top + 1 + (row + 1) * rh)};
  return true;
}

void register_combo_classes() {
  WNDCLASS wc{};
  wc.lpfnWndProc = combo_proc;
  wc.lpszClassName = kComboClass;
  RegisterClass(&wc);
  // The same structure serves for the second class. The list class must be registered before the
  // first list opens, as open_list creates its window by that name.
  wc.lpfnWndProc = list_proc;
  wc.lpszClassName = kListClass;
  RegisterClass(&wc);
}

}  // namespace plat::ui
