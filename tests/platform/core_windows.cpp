// Window classes and windows: the messages of creation and destruction and their order,
// the creation hook that creates further windows, handles, text and class attributes.
#include <gtest/gtest.h>

#include <algorithm>

#include "core_fixture.h"

using testsupport::CoreTest;
using Strings = std::vector<std::string>;

namespace {

class Windows : public CoreTest {};

TEST_F(Windows, CreationSendsItsMessagesInTheOldOrder) {
  HWND w = top(10, 10, 200, 150);
  ASSERT_TRUE(IsWindow(w));
  Strings got = received(w);
  Strings head(got.begin(), got.begin() + 5);
  EXPECT_EQ(head, (Strings{"WM_GETMINMAXINFO", "WM_NCCREATE", "WM_CREATE", "WM_SIZE", "WM_MOVE"}));
  // Shown because of WS_VISIBLE: told so, then activated, then given the focus.
  EXPECT_EQ(received_of(w, {WM_SHOWWINDOW, WM_ACTIVATE, WM_SETFOCUS}),
            (Strings{"WM_SHOWWINDOW", "WM_ACTIVATE", "WM_SETFOCUS"}));
  EXPECT_EQ(GetFocus(), w);
  EXPECT_EQ(plat::main_window(), w);
}

TEST_F(Windows, ChildrenGetNoMinMaxQuestionAndNoActivation) {
  HWND parent = top(0, 0, 300, 200);
  log.clear();
  HWND c = child(parent, 5, 6, 50, 40, 7);
  EXPECT_EQ(received(c),
            (Strings{"WM_NCCREATE", "WM_CREATE", "WM_SIZE", "WM_MOVE", "WM_SHOWWINDOW"}));
  EXPECT_EQ(GetParent(c), parent);
  EXPECT_EQ(plat::window_id(c), 7);
  RECT r;
  GetClientRect(c, &r);
  EXPECT_EQ(r.right, 50);
  EXPECT_EQ(r.bottom, 40);
  GetWindowRect(c, &r);
  plat::Rect pc = plat::window_client(parent);
  EXPECT_EQ(r.left, pc.left + 5);
  EXPECT_EQ(r.top, pc.top + 6);
}

// A handler of WM_CREATE that creates a child inside it, as the program's creation hooks
// do: the inner creation completes inside the outer one, and both windows exist after.
TEST_F(Windows, ACreateHandlerMayCreateAChild) {
  HWND inner;
  HWND outer_seen;
  bool hooked = false;
  handler = [&](HWND hwnd, UINT msg, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
    if (msg == WM_CREATE && !hooked) {
      hooked = true;
      auto* cs = static_cast<CREATESTRUCT*>(LParamToPtr(lParam));
      EXPECT_NE(cs, nullptr);
      if (cs) {
        EXPECT_STREQ(cs->lpszName, "Outer");
      }
      outer_seen = hwnd;
      inner = child(hwnd, 0, 0, 10, 10, 3);
      EXPECT_TRUE(IsWindow(inner));
      return 0;
    }
    return std::nullopt;
  };
  HWND outer = top(0, 0, 200, 100, WS_OVERLAPPEDWINDOW, HWND(), "Outer");
  ASSERT_TRUE(IsWindow(outer));
  EXPECT_EQ(outer_seen, outer);
  ASSERT_TRUE(IsWindow(inner));
  EXPECT_EQ(GetParent(inner), outer);
  // The child's own creation ran to its end between the parent's WM_CREATE and WM_SIZE.
  Strings order;
  for (const auto& m : log) {
    if (m.message == WM_CREATE || m.message == WM_SIZE)
      order.push_back((m.hwnd == outer ? "outer " : "inner ") +
                      testsupport::message_name(m.message));
  }
  EXPECT_EQ(order,
            (Strings{"outer WM_CREATE", "inner WM_CREATE", "inner WM_SIZE", "outer WM_SIZE"}));
}

TEST_F(Windows, CreateFailsWhenWmCreateSaysSoOrTheClassIsUnknown) {
  handler = [](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (msg == WM_CREATE) return -1;
    return std::nullopt;
  };
  EXPECT_FALSE(top(0, 0, 10, 10));
  handler = nullptr;
  EXPECT_FALSE(
      CreateWindow("NoSuchClass", "", WS_POPUP, 0, 0, 1, 1, HWND(), HMENU(), HINSTANCE(), nullptr));
  EXPECT_FALSE(
      CreateWindow(kClass, "", WS_CHILD, 0, 0, 1, 1, HWND(), HMENU(), HINSTANCE(), nullptr))
      << "a child needs a parent";
}

// The owned pop-up goes first, whole; then the window, then its children, every one with
// WM_DESTROY; the records are freed children first.
TEST_F(Windows, DestroyTakesChildrenAndOwnedPopupsWithIt) {
  HWND main = top(0, 0, 300, 200);
  HWND a = child(main, 0, 0, 50, 50, 1);
  HWND a1 = child(a, 0, 0, 10, 10, 2);
  HWND popup = top(20, 20, 100, 80, WS_POPUP | WS_CAPTION | WS_VISIBLE, main, "Popup");
  HWND popup_child = child(popup, 0, 0, 10, 10, 3);
  log.clear();
  EXPECT_TRUE(DestroyWindow(main));
  auto who = [&](HWND h) {
    return h == main          ? "main"
           : h == a           ? "a"
           : h == a1          ? "a1"
           : h == popup       ? "popup"
           : h == popup_child ? "popup_child"
                              : "?";
  };
  Strings destroys;
  for (const auto& m : log) {
    if (m.message == WM_DESTROY || m.message == WM_NCDESTROY)
      destroys.push_back(std::string(who(m.hwnd)) +
                         (m.message == WM_DESTROY ? " destroy" : " ncdestroy"));
  }
  EXPECT_EQ(destroys, (Strings{"popup destroy", "popup_child destroy", "popup_child ncdestroy",
                               "popup ncdestroy", "main destroy", "a destroy", "a1 destroy",
                               "a1 ncdestroy", "a ncdestroy", "main ncdestroy"}));
  for (HWND h : {main, a, a1, popup, popup_child}) EXPECT_FALSE(IsWindow(h));
  EXPECT_FALSE(plat::main_window());
}

// A freed handle comes back only after a thousand other windows have come and gone, and the
// table does not grow with every window ever made (dialogs and menus make many).
TEST_F(Windows, AStaleHandleStaysInvalidAndTheTableStaysSmall) {
  HWND first =
      CreateWindow(kClass, "", WS_POPUP, 0, 0, 1, 1, HWND(), HMENU(), HINSTANCE(), nullptr);
  DestroyWindow(first);
  EXPECT_FALSE(IsWindow(first));
  EXPECT_FALSE(DestroyWindow(first));
  uint16_t highest = 0;
  for (int i = 0; i < 5000; ++i) {
    HWND h = CreateWindow(kClass, "", WS_POPUP, 0, 0, 1, 1, HWND(), HMENU(), HINSTANCE(), nullptr);
    if (i < 1000) {
      EXPECT_NE(h, first) << "handle reused after " << i << " windows";
    }
    highest = std::max(highest, h.value);
    DestroyWindow(h);
  }
  EXPECT_LT(highest, 1200);
}

TEST_F(Windows, DestroyFromInsideWmDestroyIsHarmless) {
  HWND w = top(0, 0, 100, 100);
  int destroys = 0;
  handler = [&](HWND hwnd, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (msg == WM_DESTROY) {
      ++destroys;
      DestroyWindow(hwnd);
    }
    return std::nullopt;
  };
  DestroyWindow(w);
  EXPECT_EQ(destroys, 1);
  EXPECT_FALSE(IsWindow(w));
}

TEST_F(Windows, TextRoundTripsThroughTheTextMessages) {
  HWND w = top(0, 0, 100, 100);
  SetWindowText(w, "Zembra for Windows");
  EXPECT_EQ(backend.main_title, "Zembra for Windows");
  char buf[8];
  EXPECT_EQ(GetWindowText(w, buf, sizeof buf), 7);  // the count includes the NUL
  EXPECT_STREQ(buf, "Zembra ");
  EXPECT_EQ(GetWindowTextLength(w), 18);
  EXPECT_EQ(GetWindowText(w, buf, 1), 0);
  EXPECT_STREQ(buf, "");
}

TEST_F(Windows, SetClassWordSwapsTheBackgroundBrushForEveryWindowOfTheClass) {
  HWND a = top(0, 0, 50, 50);
  HWND b = top(60, 0, 50, 50);
  WORD white = GetClassWord(a, GCW_HBRBACKGROUND);
  HBRUSH gray(GetStockObject(LTGRAY_BRUSH));
  EXPECT_EQ(SetClassWord(a, GCW_HBRBACKGROUND, gray.value), white);
  EXPECT_EQ(GetClassWord(b, GCW_HBRBACKGROUND), gray.value);
  SetClassWord(a, GCW_HBRBACKGROUND, white);
}

TEST_F(Windows, EnableWindowReportsThePreviousStateAndTakesTheFocusAway) {
  HWND main = top(0, 0, 200, 200);
  HWND c = child(main, 0, 0, 20, 20);
  SetFocus(c);
  ASSERT_EQ(GetFocus(), c);
  EXPECT_FALSE(EnableWindow(c, FALSE));
  EXPECT_TRUE(EnableWindow(c, FALSE));
  EXPECT_FALSE(IsWindowEnabled(c));
  EXPECT_NE(GetFocus(), c);
  EXPECT_TRUE(EnableWindow(c, TRUE));
  EXPECT_EQ(received_of(c, {WM_ENABLE}), (Strings{"WM_ENABLE", "WM_ENABLE"}));
}

TEST_F(Windows, PointerTokensReadBackOnlyWhileFresh) {
  int a = 0, b = 0;
  LPARAM ta = PtrToLParam(&a);
  EXPECT_EQ(LParamToPtr(ta), &a);
  EXPECT_EQ(PtrToLParam(nullptr), 0);
  EXPECT_EQ(LParamToPtr(0), nullptr);
  for (int i = 0; i < 200; ++i) PtrToLParam(&b);
  EXPECT_EQ(LParamToPtr(ta), nullptr)
      << "a token whose slot was reused must not read as another pointer";
}

TEST_F(Windows, SystemMetricsMatchTheDrawnFrame) {
  HWND w = top(10, 20, 300, 200);
  plat::Rect f = plat::window_frame(w), c = plat::window_client(w);
  EXPECT_EQ(c.left - f.left, GetSystemMetrics(SM_CXFRAME));
  EXPECT_EQ(c.top - f.top, GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) -
                               GetSystemMetrics(SM_CYBORDER));
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 640);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 480);
  // A pop-up with a caption and a plain border: the caption metric plus one border line.
  HWND p = top(0, 0, 417, GetSystemMetrics(SM_CYCAPTION) + 312, WS_POPUP | WS_CAPTION | 0x0080);
  RECT r;
  GetClientRect(p, &r);
  EXPECT_EQ(r.right, 415);
  EXPECT_EQ(r.bottom, 311);
}

TEST(Rects, HelpersFollowTheExclusiveEdges) {
  RECT a{0, 0, 10, 10}, b{5, 5, 20, 20}, out;
  EXPECT_TRUE(IntersectRect(&out, &a, &b));
  EXPECT_EQ(out.left, 5);
  EXPECT_EQ(out.right, 10);
  RECT c{10, 0, 20, 10};
  EXPECT_FALSE(IntersectRect(&out, &a, &c)) << "touching edges do not overlap";
  EXPECT_TRUE(IsRectEmpty(&out));
  EXPECT_TRUE(UnionRect(&out, &a, &c));
  EXPECT_EQ(out.right, 20);
  EXPECT_FALSE(PtInRect(&a, POINT{10, 5}));
  EXPECT_TRUE(PtInRect(&a, POINT{9, 9}));
  InflateRect(&a, 2, 3);
  EXPECT_EQ(a.left, -2);
  EXPECT_EQ(a.bottom, 13);
}

}  // namespace
