// The "STATIC" class: text (left, centred, right; wrapped at word boundaries, explicit line
// breaks and leading spaces kept), filled and framed rectangles, and icons.
#include <algorithm>

#include "platform/internal/core.h"
#include "platform/ui/ui.h"

namespace plat::ui {
namespace {

void paint_text(HWND hwnd, HDC dc, DWORD style) {
  RECT r = client_rect(hwnd);
  fill(dc, r, kFace);
  UINT align = (style & 0x0F) == SS_CENTER  ? DT_CENTER
               : (style & 0x0F) == SS_RIGHT ? DT_RIGHT
                                            : DT_LEFT;
  if (style & SS_NOPREFIX) align |= DT_NOPREFIX;
  int h = font_height(control_font(hwnd));
  int y = 0;
  for (const std::string& line :
       wrap_text(dc, window_text(hwnd), r.right, !(style & SS_NOPREFIX))) {
    RECT lr{0, int16_t(y), r.right, int16_t(y + h)};
    if (IsWindowEnabled(hwnd)) draw_label(dc, line, lr, align, kBlack);
    else draw_disabled_label(dc, line, lr, align);
    y += h;
  }
}

void paint(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  // wrap_text measures with the context's font, so the control's font must be selected before any
  // text is laid out.
  HGDIOBJ old = SelectObject(dc, control_font(hwnd));
  DWORD style = window_style(hwnd);
  RECT r = client_rect(hwnd);
  switch (style & 0x0F) {
    case SS_BLACKRECT: fill(dc, r, kBlack); break;
    case SS_GRAYRECT: fill(dc, r, kShadow); break;
    case SS_WHITERECT: fill(dc, r, kWindow); break;
    case SS_BLACKFRAME:
      fill(dc, r, kFace);
      frame(dc, r, kBlack);
      break;
    case SS_ICON:
      fill(dc, r, kFace);
      draw_icon(dc, 0, 0, window_text(hwnd), kFace);
      break;
    // Left, centred and right text land here, as does any style value not listed above.
    default: paint_text(hwnd, dc, style); break;
  }
  SelectObject(dc, old);
  EndPaint(hwnd, &ps);
}

LRESULT static_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  LRESULT result = 0;
  // Font messages end here; WM_NCDESTROY only drops the stored font and still reaches
  // DefWindowProc.
  if (control_font_message(hwnd, msg, wp, lp, result)) return result;
  switch (msg) {
    case WM_PAINT: paint(hwnd); return 0;
    // Claiming the erase is done avoids a separate background pass: every branch of paint fills
    // the whole client area first.
    case WM_ERASEBKGND: return 1;
    case WM_GETDLGCODE: return DLGC_STATIC;
    case WM_SETTEXT:
    case WM_ENABLE:
      // The default handling runs first to apply the new text or state, then the repaint is
      // requested.
      result = DefWindowProc(hwnd, msg, wp, lp);
      InvalidateRect(hwnd, nullptr, FALSE);
      return result;
    default: return DefWindowProc(hwnd, msg, wp, lp);
  }
}

}  // namespace

void register_static_class() {
  WNDCLASS wc{};
  wc.lpfnWndProc = static_proc;
  wc.lpszClassName = kStaticClass;
  RegisterClass(&wc);
}

}  // namespace plat::ui
