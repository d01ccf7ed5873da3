// The "EDIT" class: one line of text with a caret, a selection (Shift with the keys, or the
// mouse) and horizontal scrolling that keeps the caret in view.
#include <algorithm>
#include <cctype>
#include <map>

#include "platform/internal/core.h"
#include "platform/ui/toolkit_state.h"
#include "platform/ui/ui.h"

namespace plat::ui {
namespace {

constexpr int kInset = 2;  // between the border and the text
// Indexing creates a default record the first time a window is seen, so the handlers need no test
// for a missing one; WM_NCDESTROY erases it.
EditState& state(HWND hwnd) { return toolkit().edits[hwnd.value]; }

// Pixel width of the first n characters. GetTextExtent packs the width in the low word and the
// height in the high word.
int extent(HDC dc, const std::string& s, int n) {
  return n <= 0 ? 0 : LOWORD(GetTextExtent(dc, s.c_str(), int16_t(n)));
}

int visible_width(HWND hwnd) { return std::max(1, client_rect(hwnd).right - 2 * kInset); }

// st.scroll counts the pixels of text hidden at the left. With w = 90, a caret at x = 50 under a
// scroll of 60 gives 50 - 30 = 20, so some text shows before it; a caret at 200 under a scroll of
// 0 gives 111, which puts it on the last visible column, 89.
void keep_caret_visible(HWND hwnd, EditState& st) {
  MeasureDc dc(control_font(hwnd));
  int x = extent(dc, st.text, st.caret);
  int w = visible_width(hwnd);
  if (x < st.scroll) st.scroll = std::max(0, x - w / 3);
  if (x - st.scroll > w - 1) st.scroll = x - w + 1;
  int total = extent(dc, st.text, int(st.text.size()));
  // After a deletion the text may end short of the right edge, so it is pulled back: total 120,
  // scroll 80 and w 90 give 31. The extra pixel leaves a column for a caret after the last
  // character.
  if (total - st.scroll < w) st.scroll = std::max(0, total - w + 1);
}

void changed(HWND hwnd, EditState& st, bool text_changed) {
  keep_caret_visible(hwnd, st);
  InvalidateRect(hwnd, nullptr, FALSE);
  if (!text_changed) return;
  // Goes straight to DefWindowProc, because WM_SETTEXT in edit_proc would put the caret and the
  // scroll back to 0. It comes before EN_CHANGE so that a parent reading the window text in its
  // handler gets the new text.
  DefWindowProc(hwnd, WM_SETTEXT, 0, PtrToLParam(st.text.c_str()));
  notify_parent(hwnd, EN_CHANGE);
}

int sel_start(const EditState& st) { return std::min(st.caret, st.anchor); }
int sel_end(const EditState& st) { return std::max(st.caret, st.anchor); }

// False means that nothing was selected; Backspace and Delete then remove a single character
// instead.
bool delete_selection(EditState& st) {
  if (st.caret == st.anchor) return false;
  int a = sel_start(st), b = sel_end(st);
  st.text.erase(a, b - a);
  st.caret = st.anchor = a;
  return true;
}

void insert_char(HWND hwnd, EditState& st, char ch) {
  if (window_style(hwnd) & ES_UPPERCASE) ch = char(std::toupper(static_cast<unsigned char>(ch)));
  int selected = sel_end(st) - sel_start(st);
  // The selection is about to be replaced, so it does not count: with a limit of 5, a text of 5
  // with 2 selected gives 5 - 2 + 1 = 4, and the character goes in.
  if (int(st.text.size()) - selected + 1 > st.limit) {
    MessageBeep(0);
    return;
  }
  std::string before = st.text;
  int caret = st.caret, anchor = st.anchor;
  delete_selection(st);
  st.text.insert(st.text.begin() + st.caret, ch);
  ++st.caret;
  st.anchor = st.caret;
  if (!(window_style(hwnd) & ES_AUTOHSCROLL)) {
    MeasureDc dc(control_font(hwnd));
    if (extent(dc, st.text, int(st.text.size())) > visible_width(hwnd)) {
      // Put back without calling changed(), so the window text stays as it was and the parent gets
      // no EN_CHANGE.
      st.text = before;
      st.caret = caret;
      st.anchor = anchor;
      MessageBeep(0);
      return;
    }
  }
  changed(hwnd, st, true);
}

void on_char(HWND hwnd, char ch) {
  EditState& st = state(hwnd);
  if (ch == '\b') {
    if (!delete_selection(st)) {
      if (st.caret == 0) return;
      st.text.erase(--st.caret, 1);
      st.anchor = st.caret;
    }
    changed(hwnd, st, true);
    return;
  }
  // The cast keeps characters above 127, negative where char is signed, from being taken for
  // control characters.
  if (static_cast<unsigned char>(ch) < 32 || ch == 127) return;
  insert_char(hwnd, st, ch);
}

void on_key(HWND hwnd, WPARAM vk) {
  EditState& st = state(hwnd);
  bool shift = key_is_down(VK_SHIFT);
  int n = int(st.text.size());
  int to = st.caret;
  switch (vk) {
    case VK_LEFT:
      // Without Shift, an arrow key drops the selection by going to its near end and does not step
      // further.
      to = (!shift && st.caret != st.anchor) ? sel_start(st) : std::max(0, st.caret - 1);
      break;
    case VK_RIGHT:
      to = (!shift && st.caret != st.anchor) ? sel_end(st) : std::min(n, st.caret + 1);
      break;
    case VK_HOME: to = 0; break;
    case VK_END: to = n; break;
    case VK_DELETE:
      if (!delete_selection(st)) {
        if (st.caret >= n) return;
        st.text.erase(st.caret, 1);
      }
      changed(hwnd, st, true);
      return;
    default: return;
  }
  st.caret = to;
  if (!shift) st.anchor = to;
  changed(hwnd, st, false);
}

// The character position nearest to client x.
int position_at(HWND hwnd, const EditState& st, int x) {
  MeasureDc dc(control_font(hwnd));
  int target = x - kInset + st.scroll;
  for (int i = 0; i < int(st.text.size()); ++i) {
    // The nearer side of a character wins: for one from 10 to 20 the middle is 15, so 14 lands
    // before it and 15 after it.
    int mid = (extent(dc, st.text, i) + extent(dc, st.text, i + 1)) / 2;
    if (target < mid) return i;
  }
  return int(st.text.size());
}

void paint(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  HGDIOBJ old = SelectObject(dc, control_font(hwnd));
  EditState& st = state(hwnd);
  RECT r = client_rect(hwnd);
  bool enabled = IsWindowEnabled(hwnd);
  fill(dc, r, enabled ? kWindow : kFace);  // WS_BORDER is the window's own frame
  RECT inner = r;
  HRGN clip = CreateRectRgn(inner.left, inner.top, inner.right, inner.bottom);
  SelectClipRgn(dc, clip);
  int h = font_height(control_font(hwnd));
  int y = (r.bottom - h) / 2;
  int x0 = kInset - st.scroll;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, enabled ? kBlack : gray_text());
  TextOut(dc, int16_t(x0), int16_t(y), st.text.c_str(), int16_t(st.text.size()));
  bool focused = GetFocus() == hwnd;
  if (focused && st.caret != st.anchor) {
    int a = sel_start(st), b = sel_end(st);
    int xa = x0 + extent(dc, st.text, a), xb = x0 + extent(dc, st.text, b);
    RECT sel{int16_t(xa), int16_t(y), int16_t(xb), int16_t(y + h)};
    fill(dc, sel, kSelection);
    SetTextColor(dc, kSelectedText);
    TextOut(dc, int16_t(xa), int16_t(y), st.text.c_str() + a, int16_t(b - a));
  }
  if (focused) {
    int xc = x0 + extent(dc, st.text, st.caret);
    vline(dc, std::max<int>(xc, inner.left), y, y + h, kBlack);
  }
  SelectClipRgn(dc, HRGN());
  DeleteObject(clip);
  SelectObject(dc, old);
  EndPaint(hwnd, &ps);
}

void set_selection(HWND hwnd, int start, int end) {
  EditState& st = state(hwnd);
  int n = int(st.text.size());
  // A negative start drops the selection and leaves the caret alone. Otherwise a negative or too
  // large end means the end of the text, so (0, -1) selects everything.
  if (start < 0) {
    st.anchor = st.caret;
  } else {
    st.anchor = std::min(start, n);
    st.caret = (end < 0 || end > n) ? n : end;
  }
  changed(hwnd, st, false);
}

LRESULT edit_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  LRESULT result = 0;
  if (control_font_message(hwnd, msg, wp, lp, result)) return result;
  switch (msg) {
    case WM_CREATE: state(hwnd).text = window_text(hwnd); return 0;
    case WM_PAINT: paint(hwnd); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_GETDLGCODE: return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case WM_CHAR: on_char(hwnd, char(wp)); return 0;
    case WM_KEYDOWN: on_key(hwnd, wp); return 0;
    case WM_LBUTTONDOWN: {
      SetFocus(hwnd);
      SetCapture(hwnd);
      EditState& st = state(hwnd);
      st.tracking = true;
      st.caret = position_at(hwnd, st, int16_t(LOWORD(lp)));
      if (!(wp & MK_SHIFT)) st.anchor = st.caret;
      changed(hwnd, st, false);
      return 0;
    }
    case WM_MOUSEMOVE: {
      EditState& st = state(hwnd);
      if (!st.tracking) return 0;
      st.caret = position_at(hwnd, st, int16_t(LOWORD(lp)));
      changed(hwnd, st, false);
      return 0;
    }
    case WM_LBUTTONUP:
      if (state(hwnd).tracking) {
        state(hwnd).tracking = false;
        ReleaseCapture();
      }
      return 0;
    case WM_SETFOCUS:
      InvalidateRect(hwnd, nullptr, FALSE);
      notify_parent(hwnd, EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      InvalidateRect(hwnd, nullptr, FALSE);
      notify_parent(hwnd, EN_KILLFOCUS);
      return 0;
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, FALSE); return 0;
    case WM_SETTEXT: {
      EditState& st = state(hwnd);
      const char* text = static_cast<const char*>(LParamToPtr(lp));
      st.text = text ? text : "";
      st.caret = st.anchor = 0;
      st.scroll = 0;
      result = DefWindowProc(hwnd, msg, wp, PtrToLParam(st.text.c_str()));
      InvalidateRect(hwnd, nullptr, FALSE);
      return result;
    }
    case EM_GETSEL: return MAKELONG(WORD(sel_start(state(hwnd))), WORD(sel_end(state(hwnd))));
    case EM_SETSEL: set_selection(hwnd, int16_t(LOWORD(lp)), int16_t(HIWORD(lp))); return 0;
    case EM_LIMITTEXT: state(hwnd).limit = wp == 0 ? kEditDefaultLimit : wp; return 0;
    case WM_NCDESTROY: toolkit().edits.erase(hwnd.value); break;
    default: break;
  }
  return DefWindowProc(hwnd, msg, wp, lp);
}

}  // namespace

void register_edit_class() {
  WNDCLASS wc{};
  wc.lpfnWndProc = edit_proc;
  wc.lpszClassName = kEditClass;
  RegisterClass(&wc);
}

}  // namespace plat::ui
