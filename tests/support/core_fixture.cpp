#include "core_fixture.h"

#include <algorithm>
#include <cstdio>

namespace testsupport {

CoreTest* CoreTest::current = nullptr;

std::string message_name(UINT message) {
  static const std::pair<UINT, const char*> kNames[] = {
      {WM_CREATE, "WM_CREATE"},
      {WM_DESTROY, "WM_DESTROY"},
      {WM_MOVE, "WM_MOVE"},
      {WM_SIZE, "WM_SIZE"},
      {WM_ACTIVATE, "WM_ACTIVATE"},
      {WM_SETFOCUS, "WM_SETFOCUS"},
      {WM_KILLFOCUS, "WM_KILLFOCUS"},
      {WM_ENABLE, "WM_ENABLE"},
      {WM_SETTEXT, "WM_SETTEXT"},
      {WM_GETTEXT, "WM_GETTEXT"},
      {WM_PAINT, "WM_PAINT"},
      {WM_CLOSE, "WM_CLOSE"},
      {WM_ERASEBKGND, "WM_ERASEBKGND"},
      {WM_SHOWWINDOW, "WM_SHOWWINDOW"},
      {WM_GETMINMAXINFO, "WM_GETMINMAXINFO"},
      {WM_NCCREATE, "WM_NCCREATE"},
      {WM_NCDESTROY, "WM_NCDESTROY"},
      {WM_NCPAINT, "WM_NCPAINT"},
      {WM_NCACTIVATE, "WM_NCACTIVATE"},
      {WM_KEYDOWN, "WM_KEYDOWN"},
      {WM_KEYUP, "WM_KEYUP"},
      {WM_CHAR, "WM_CHAR"},
      {WM_SYSKEYDOWN, "WM_SYSKEYDOWN"},
      {WM_SYSKEYUP, "WM_SYSKEYUP"},
      {WM_SYSCHAR, "WM_SYSCHAR"},
      {WM_COMMAND, "WM_COMMAND"},
      {WM_SYSCOMMAND, "WM_SYSCOMMAND"},
      {WM_TIMER, "WM_TIMER"},
      {WM_MOUSEMOVE, "WM_MOUSEMOVE"},
      {WM_LBUTTONDOWN, "WM_LBUTTONDOWN"},
      {WM_LBUTTONUP, "WM_LBUTTONUP"},
      {WM_RBUTTONDOWN, "WM_RBUTTONDOWN"},
      {WM_RBUTTONUP, "WM_RBUTTONUP"},
      {WM_GETTEXTLENGTH, "WM_GETTEXTLENGTH"},
  };
  for (const auto& [m, name] : kNames) {
    if (m == message) return name;
  }
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%04X", message);
  return buf;
}

LRESULT CoreTest::CALLBACK_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  CoreTest* t = current;
  if (t) {
    // Logged before the handler runs, so messages sent from inside the handler come after the one
    // that caused them.
    t->log.push_back({hwnd, message, wParam, lParam});
    if (t->handler) {
      // The optional is tested, not its value: an answer of 0 still keeps DefWindowProc from
      // running.
      if (auto r = t->handler(hwnd, message, wParam, lParam)) return *r;
    }
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

void CoreTest::SetUp() {
  current = this;
  plat::set_backend(&backend);
  // Static, so only the first test of the process registers the classes; later tests rely on them
  // outlasting reset_layer().
  static bool registered = false;
  if (!registered) {
    WNDCLASS wc{};
    wc.lpfnWndProc = CALLBACK_proc;
    wc.hbrBackground = HBRUSH(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = kClass;
    RegisterClass(&wc);
    wc.hbrBackground = HBRUSH(GetStockObject(BLACK_BRUSH));
    wc.lpszClassName = kBlackClass;
    RegisterClass(&wc);
    registered = true;
  }
}

void CoreTest::TearDown() {
  // Dropped before the reset, so that messages sent during it cannot call into a test body that
  // has ended. The log is cleared after the reset because the procedure still records until
  // `current` is null.
  handler = nullptr;
  plat::reset_layer();  // nothing stays for the next test
  log.clear();
  current = nullptr;
}

HWND CoreTest::top(int x, int y, int w, int h, DWORD style, HWND owner, const char* title,
                   const char* cls) {
  return CreateWindow(cls, title, style, int16_t(x), int16_t(y), int16_t(w), int16_t(h), owner,
                      HMENU(), HINSTANCE(), nullptr);
}

HWND CoreTest::child(HWND parent, int x, int y, int w, int h, int id, DWORD style,
                     const char* cls) {
  return CreateWindow(cls, "Child", style, int16_t(x), int16_t(y), int16_t(w), int16_t(h), parent,
                      ChildId(id), HINSTANCE(), nullptr);
}

std::vector<std::string> CoreTest::received(HWND hwnd, bool only_listed,
                                            std::vector<UINT> listed) const {
  std::vector<std::string> out;
  for (const LoggedMessage& m : log) {
    // A null handle skips this filter. With only_listed set, an empty list lets nothing through.
    if (hwnd && m.hwnd != hwnd) continue;
    if (only_listed && std::find(listed.begin(), listed.end(), m.message) == listed.end()) continue;
    out.push_back(message_name(m.message));
  }
  return out;
}

uint32_t CoreTest::client_pixel(HWND hwnd, int x, int y) const {
  // The client rectangle is in screen coordinates: with its corner at (100, 50), the point (3, 4)
  // reads screen pixel (103, 54).
  plat::Rect c = plat::window_client(hwnd);
  return backend.pixel(c.left + x, c.top + y);
}

}  // namespace testsupport
