// DefWindowProc: what a window does with a message its procedure leaves alone.
#include <algorithm>
#include <cstring>

#include "platform/core/core_state.h"
#include "platform/internal/backend.h"

using namespace plat;
using namespace plat::core;

namespace {

LRESULT set_text(HWND hwnd, LPARAM lParam) {
  Window* w = win(hwnd);
  if (!w) return FALSE;
  const char* text = static_cast<const char*>(LParamToPtr(lParam));
  // A null pointer sets an empty title.
  w->text = text ? text : "";
  // The caption shows the text, so the frame has to be drawn again.
  if (has_caption(*w)) mark_nc_dirty(*w);
  if (hwnd == state().main) backend().main_title_changed(w->text);
  if (!is_child(*w)) backend().top_level_text_changed();
  return TRUE;
}

LRESULT get_text(HWND hwnd, WPARAM max_count, LPARAM lParam) {
  Window* w = win(hwnd);
  char* out = static_cast<char*>(LParamToPtr(lParam));
  // A zero count must stop here: max_count - 1u would wrap round to a huge length.
  if (!w || !out || max_count == 0) return 0;
  // The count includes the terminator: with max_count 5, "Untitled" is cut to "Unti" and 4 is
  // returned.
  const size_t n = std::min<size_t>(w->text.size(), max_count - 1u);
  std::memcpy(out, w->text.data(), n);
  out[n] = 0;
  return static_cast<LRESULT>(n);
}

LRESULT erase_background(HWND hwnd, HDC dc) {
  Window* w = win(hwnd);
  // Without a class brush nothing is filled, and the 0 tells the sender that the background was
  // not erased.
  if (!w || !class_of(*w).background) return 0;
  RECT rc;
  GetClientRect(hwnd, &rc);
  FillRect(dc, &rc, class_of(*w).background);
  return 1;
}

LRESULT system_command(HWND hwnd, WPARAM command) {
  // The low four bits are not part of the command, so they are masked off before comparing.
  switch (command & 0xFFF0) {
    case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); break;
    case SC_MAXIMIZE: ShowWindow(hwnd, SW_SHOWMAXIMIZED); break;
    case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); break;
    case SC_CLOSE: SendMessage(hwnd, WM_CLOSE, 0, 0); break;
    default: break;
  }
  return 0;
}

bool to_menus(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // The menu hook gets the top-level window even when a child had the key; with no hook set the
  // message counts as not taken.
  auto fn = state().menu_input;
  return fn && fn(top_level_of(hwnd), message, wParam, lParam);
}

bool close_enabled(HWND top) {
  auto fn = state().system_close_enabled;
  // With no hook set, closing is allowed.
  return !fn || fn(top);
}

}  // namespace

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE: return TRUE;
    case WM_NCPAINT: {
      HDC dc = GetWindowDC(hwnd);
      draw_non_client(hwnd, dc);
      ReleaseDC(hwnd, dc);
      return 0;
    }
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(hwnd, &ps);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND: return erase_background(hwnd, HDC(wParam));
    case WM_NCACTIVATE:
      if (Window* w = win(hwnd)) mark_nc_dirty(*w);
      return TRUE;
    case WM_ACTIVATE:
      if (LOWORD(wParam) != 0 && !IsIconic(hwnd)) SetFocus(hwnd);
      return 0;
    case WM_SETTEXT: return set_text(hwnd, lParam);
    case WM_GETTEXT: return get_text(hwnd, wParam, lParam);
    case WM_GETTEXTLENGTH: {
      Window* w = win(hwnd);
      return w ? static_cast<LRESULT>(w->text.size()) : 0;
    }
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_SYSCOMMAND: return system_command(hwnd, wParam);
    case WM_SYSKEYDOWN:
      if (to_menus(hwnd, message, wParam, lParam)) return 0;
      if (wParam == VK_F4 && (lParam & KF_ALTDOWN_BIT)) {
        HWND top = top_level_of(hwnd);
        if (close_enabled(top)) SendMessage(top, WM_SYSCOMMAND, SC_CLOSE, 0);
      }
      return 0;
    case WM_SYSKEYUP:
    case WM_SYSCHAR: to_menus(hwnd, message, wParam, lParam); return 0;
    case WM_KEYDOWN:
      if (wParam == VK_F10) to_menus(hwnd, message, wParam, lParam);
      if (wParam == VK_F1) request_help(hwnd);
      return 0;
    case WM_KEYUP:
      if (wParam == VK_MENU) to_menus(hwnd, message, wParam, lParam);
      return 0;
    case kMenuBarClick: to_menus(hwnd, WM_LBUTTONDOWN, wParam, lParam); return 0;
    case kMenuKeyCancel: to_menus(hwnd, message, wParam, lParam); return 0;
    default: return 0;
  }
}

namespace plat {

void request_help(HWND from) {
  const HWND front = top_level_of(from);
  HWND root = front;
  while (HWND owner = window_owner(root)) root = owner;
  if (root) SendMessage(root, WM_HELP, front.value, 0);
}

}  // namespace plat
