// The "BUTTON" class: push buttons (plain and default), radio buttons, check boxes and
// group boxes. A click (mouse, Space, or the dialog manager) notifies the parent.
#include <algorithm>
#include <map>

#include "platform/internal/core.h"
#include "platform/ui/toolkit_state.h"
#include "platform/ui/ui.h"

namespace plat::ui {
namespace {

// The size is odd, so there is a middle pixel: (13 - 1) / 2 = 6. The circle and both strokes of
// the cross are symmetric about it.
constexpr int kBoxSize = 13;  // radio circle and check box

// The first lookup for a window makes its entry with default values, so no creation step is
// needed. WM_NCDESTROY erases the entry; calling this afterwards would make a new one.
ButtonState& state(HWND hwnd) { return toolkit().buttons[hwnd.value]; }
// The low four bits of the style hold the button type as one number, not as flags, so they are
// compared whole after the other style bits are masked off.
DWORD type_of(HWND hwnd) { return window_style(hwnd) & 0x0F; }
bool enabled(HWND hwnd) { return IsWindowEnabled(hwnd); }

// The circle of a radio button: outer ring dark above, light below; a black dot when checked.
void draw_radio(HDC dc, int x, int y, bool checked, bool disabled) {
  const double c = (kBoxSize - 1) / 2.0;
  for (int py = 0; py < kBoxSize; ++py)
    for (int px = 0; px < kBoxSize; ++px) {
      double dx = px - c, dy = py - c, d2 = dx * dx + dy * dy;
      COLORREF color;
      if (d2 > (c + 0.5) * (c + 0.5)) continue;
      if (d2 > (c - 0.6) * (c - 0.6)) color = (dx + dy < 0) ? kShadow : kHighlight;
      else if (d2 > (c - 1.6) * (c - 1.6)) color = (dx + dy < 0) ? kBlack : kFace;
      else color = disabled ? kFace : kWindow;
      if (checked && d2 <= 2.3 * 2.3) color = disabled ? gray_text() : kBlack;
      SetPixel(dc, int16_t(x + px), int16_t(y + py), color);
    }
}

void draw_checkbox(HDC dc, int x, int y, bool checked, bool disabled) {
  RECT box{int16_t(x), int16_t(y), int16_t(x + kBoxSize), int16_t(y + kBoxSize)};
  fill(dc, box, disabled ? kFace : kWindow);
  frame(dc, box, kBlack);
  if (!checked) return;
  COLORREF ink = disabled ? gray_text() : kBlack;
  for (int i = 2; i < kBoxSize - 2; ++i) {
    SetPixel(dc, int16_t(x + i), int16_t(y + i), ink);
    SetPixel(dc, int16_t(x + kBoxSize - 1 - i), int16_t(y + i), ink);
  }
}

std::string text_of(HWND hwnd) { return window_text(hwnd); }

bool is_push_type(HWND hwnd) {
  DWORD t = window_style(hwnd) & 0x0F;
  return t == BS_PUSHBUTTON || t == BS_DEFPUSHBUTTON;
}

// A push button with the focus is the one Enter presses, so it wears the default outline;
// the default button wears it while no other push button has the focus.
bool looks_default(HWND hwnd) {
  // The parent test below keeps a focused button in another window from taking the outline away. A
  // focused check box or edit field does not take it either.
  HWND focus = GetFocus();
  if (focus == hwnd) return true;
  if (type_of(hwnd) != BS_DEFPUSHBUTTON) return false;
  return !(focus && GetParent(focus) == GetParent(hwnd) &&
           window_class_name(focus) == kButtonClass && is_push_type(focus));
}

// The default button's outline depends on where the focus is among its push buttons.
void redraw_default_buttons(HWND hwnd) {
  // Just the default buttons are invalidated: another push button changes its outline only when it
  // gains or loses the focus itself, and button_proc repaints it then.
  HWND parent = GetParent(hwnd);
  if (!parent) return;
  for (HWND c : child_windows(parent))
    if (window_class_name(c) == kButtonClass && type_of(c) == BS_DEFPUSHBUTTON)
      InvalidateRect(c, nullptr, FALSE);
}

void paint_push(HWND hwnd, HDC dc, const ButtonState& st) {
  RECT r = client_rect(hwnd);
  bool is_default = looks_default(hwnd);
  fill(dc, r, kFace);
  int outline = is_default ? 2 : 1;
  frame(dc, r, kBlack, outline);
  // Rounded corners: the outline leaves out the corner pixels.
  for (auto [cx, cy] : {std::pair{r.left, r.top},
                        {r.right - 1, r.top},
                        {r.left, r.bottom - 1},
                        {r.right - 1, r.bottom - 1}})
    SetPixel(dc, int16_t(cx), int16_t(cy), kFace);
  RECT inner = r;
  InflateRect(&inner, int16_t(-outline), int16_t(-outline));
  RECT text = inner;
  if (st.pressed) {
    hline(dc, inner.left, inner.right, inner.top, kShadow);
    vline(dc, inner.left, inner.top, inner.bottom, kShadow);
    OffsetRect(&text, 1, 1);
  } else {
    bevel(dc, inner, false);
  }
  std::string label = text_of(hwnd);
  if (enabled(hwnd)) draw_label(dc, label, text, DT_CENTER | DT_VCENTER, kBlack);
  else draw_label(dc, label, text, DT_CENTER | DT_VCENTER, gray_text());
  if (GetFocus() == hwnd) {
    int w = text_width(dc, label), h = font_height(control_font(hwnd));
    int cx = (text.left + text.right) / 2, cy = (text.top + text.bottom) / 2;
    RECT f{int16_t(std::max<int>(cx - w / 2 - 3, inner.left + 2)),
           int16_t(std::max<int>(cy - h / 2 - 1, inner.top + 2)),
           int16_t(std::min<int>(cx + w / 2 + 4, inner.right - 2)),
           int16_t(std::min<int>(cy + h / 2 + 2, inner.bottom - 2))};
    focus_rect(dc, f);
  }
}

void paint_choice(HWND hwnd, HDC dc, const ButtonState& st) {
  RECT r = client_rect(hwnd);
  fill(dc, r, kFace);
  int y = (r.bottom - kBoxSize) / 2;
  bool disabled = !enabled(hwnd);
  DWORD type = type_of(hwnd);
  if (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON)
    draw_radio(dc, 0, y, st.checked, disabled);
  else draw_checkbox(dc, 0, y, st.checked, disabled);
  std::string label = text_of(hwnd);
  RECT text{int16_t(kBoxSize + 5), 0, r.right, r.bottom};
  if (disabled) draw_disabled_label(dc, label, text, DT_LEFT | DT_VCENTER);
  else draw_label(dc, label, text, DT_LEFT | DT_VCENTER, kBlack);
  if (GetFocus() == hwnd) {
    int w = text_width(dc, label), h = font_height(control_font(hwnd));
    int top = (r.bottom - h) / 2;
    RECT f{int16_t(text.left - 2), int16_t(std::max(0, top - 1)),
           int16_t(std::min<int>(text.left + w + 2, r.right)),
           int16_t(std::min<int>(top + h + 1, r.bottom))};
    focus_rect(dc, f);
  }
}

void paint_group(HWND hwnd, HDC dc) {
  RECT r = client_rect(hwnd);
  std::string label = text_of(hwnd);
  int h = font_height(control_font(hwnd));
  int line_y = h / 2;
  fill(dc, r, kFace);  // the controls inside lie above it and are clipped out
  // An etched frame: a dark line with a light one beside it.
  RECT outer{r.left, int16_t(line_y), int16_t(r.right - 1), int16_t(r.bottom - 1)};
  RECT light{int16_t(r.left + 1), int16_t(line_y + 1), r.right, r.bottom};
  frame(dc, light, kHighlight);
  frame(dc, outer, kShadow);
  if (label.empty()) return;
  int w = text_width(dc, label);
  RECT tr{int16_t(r.left + 6), 0, int16_t(r.left + 6 + w + 4), int16_t(h)};
  fill(dc, tr, kFace);
  RECT text = tr;
  OffsetRect(&text, 2, 0);
  if (enabled(hwnd)) draw_label(dc, label, text, DT_LEFT | DT_VCENTER, kBlack);
  else draw_disabled_label(dc, label, text, DT_LEFT | DT_VCENTER);
}

void paint(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  // The font must be selected before any painter runs, since they measure the label with this
  // device context. The old one goes back before EndPaint.
  HGDIOBJ old = SelectObject(dc, control_font(hwnd));
  const ButtonState& st = state(hwnd);
  switch (type_of(hwnd)) {
    case BS_PUSHBUTTON:
    case BS_DEFPUSHBUTTON: paint_push(hwnd, dc, st); break;
    case BS_GROUPBOX: paint_group(hwnd, dc); break;
    default: paint_choice(hwnd, dc, st); break;
  }
  SelectObject(dc, old);
  EndPaint(hwnd, &ps);
}

void set_check(HWND hwnd, bool checked) {
  ButtonState& st = state(hwnd);
  // An unchanged state causes no repaint. The parent is not told here, so BM_SETCHECK stays silent
  // and click sends the notice itself.
  if (st.checked == checked) return;
  st.checked = checked;
  InvalidateRect(hwnd, nullptr, FALSE);
}

// The radio buttons of the same group as `hwnd`: its siblings from the previous WS_GROUP
// control up to the next one.
std::vector<HWND> radio_group(HWND hwnd) {
  HWND parent = GetParent(hwnd);
  std::vector<HWND> all = is_dialog(parent) ? dialog_controls(parent) : std::vector<HWND>{hwnd};
  auto at = std::find(all.begin(), all.end(), hwnd);
  if (at == all.end()) return {hwnd};
  // The walk back stops on the control with WS_GROUP, or on the first control. The walk forward
  // starts one past the button, so its own WS_GROUP does not end the group. With the flag on
  // controls 0 and 3, button 1 gets controls 0, 1 and 2.
  auto first = at;
  while (first != all.begin() && !(window_style(*first) & WS_GROUP)) --first;
  auto last = at + 1;
  while (last != all.end() && !(window_style(*last) & WS_GROUP)) ++last;
  return {first, last};
}

void click(HWND hwnd) {
  switch (type_of(hwnd)) {
    case BS_AUTORADIOBUTTON:
      for (HWND other : radio_group(hwnd))
        if (other != hwnd && control_kind(other) == ControlKind::Radio) set_check(other, false);
      set_check(hwnd, true);
      break;
    case BS_AUTOCHECKBOX: set_check(hwnd, !state(hwnd).checked); break;
    case BS_GROUPBOX: return;
    default: break;
  }
  notify_parent(hwnd, BN_CLICKED);
}

void set_pressed(HWND hwnd, bool pressed) {
  ButtonState& st = state(hwnd);
  if (st.pressed == pressed) return;
  st.pressed = pressed;
  InvalidateRect(hwnd, nullptr, FALSE);
}

bool inside(HWND hwnd, LPARAM lp) {
  RECT r = client_rect(hwnd);
  // The casts keep the sign: while the mouse is captured, a point left of the button arrives as
  // 65531 and must be read as -5.
  POINT p{int16_t(LOWORD(lp)), int16_t(HIWORD(lp))};
  return PtInRect(&r, p);
}

// The dialog manager uses these answers to find the default button, to move among radio buttons
// with the arrow keys and to pass over group boxes.
LRESULT dialog_code(HWND hwnd) {
  switch (type_of(hwnd)) {
    case BS_PUSHBUTTON: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_DEFPUSHBUTTON: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case BS_GROUPBOX: return DLGC_STATIC;
    default: return DLGC_BUTTON;
  }
}

LRESULT button_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  LRESULT result = 0;
  if (control_font_message(hwnd, msg, wp, lp, result)) return result;
  bool group = type_of(hwnd) == BS_GROUPBOX;
  switch (msg) {
    case WM_PAINT: paint(hwnd); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_GETDLGCODE: return dialog_code(hwnd);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (group) return 0;
      SetFocus(hwnd);
      SetCapture(hwnd);
      state(hwnd).tracking = true;
      set_pressed(hwnd, true);
      return 0;
    case WM_MOUSEMOVE:
      if (state(hwnd).tracking) set_pressed(hwnd, inside(hwnd, lp));
      return 0;
    case WM_LBUTTONUP: {
      ButtonState& st = state(hwnd);
      if (!st.tracking) return 0;
      st.tracking = false;
      ReleaseCapture();
      bool was_pressed = st.pressed;
      set_pressed(hwnd, false);
      if (was_pressed && inside(hwnd, lp)) click(hwnd);
      return 0;
    }
    case WM_KEYDOWN:
      if (wp != VK_SPACE) return DefWindowProc(hwnd, msg, wp, lp);  // F1 among them
      if (!group) set_pressed(hwnd, true);
      return 0;
    case WM_KEYUP:
      if (wp == VK_SPACE && state(hwnd).pressed) {
        set_pressed(hwnd, false);
        click(hwnd);
      }
      return 0;
    case WM_CHAR: return 0;
    case kBmClick: click(hwnd); return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      if (msg == WM_KILLFOCUS) set_pressed(hwnd, false);
      InvalidateRect(hwnd, nullptr, FALSE);
      if (is_push_type(hwnd)) redraw_default_buttons(hwnd);
      return 0;
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, FALSE); return 0;
    case WM_SETTEXT:
      result = DefWindowProc(hwnd, msg, wp, lp);
      InvalidateRect(hwnd, nullptr, FALSE);
      return result;
    case BM_GETCHECK: return state(hwnd).checked ? 1 : 0;
    case BM_SETCHECK: set_check(hwnd, wp != 0); return 0;
    case BM_GETSTATE: return (state(hwnd).checked ? 1 : 0) | (state(hwnd).pressed ? 4 : 0);
    case BM_SETSTATE: set_pressed(hwnd, wp != 0); return 0;
    case WM_NCDESTROY: toolkit().buttons.erase(hwnd.value); break;
    default: break;
  }
  return DefWindowProc(hwnd, msg, wp, lp);
}

}  // namespace

bool button_checked(HWND hwnd) {
  // Uses find, not state(), so that asking about a window without an entry answers false and adds
  // none.
  auto it = toolkit().buttons.find(hwnd.value);
  return it != toolkit().buttons.end() && it->second.checked;
}

void register_button_class() {
  WNDCLASS wc{};
  wc.lpfnWndProc = button_proc;
  wc.lpszClassName = kButtonClass;
  RegisterClass(&wc);
}

}  // namespace plat::ui
