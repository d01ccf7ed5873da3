// Invalid regions, WM_PAINT and erasing, and composition: what each window may touch on the
// screen, what is repainted when windows hide and move, and the frames drawn around them.
#include <gtest/gtest.h>

#include "core_fixture.h"

using testsupport::CoreTest;
using Strings = std::vector<std::string>;

namespace {

// Judges painting by two kinds of evidence: the messages a window received, read from the
// fixture's log, and the pixels left on the test screen. A typical test creates windows, pumps so
// that their first paints are done, clears the log or lays down a marker colour, causes one
// change, pumps again and compares. Pixels read back are 0xRRGGBB while a COLORREF has red in its
// low byte, so RGB(255, 0, 0) is the number 0x0000FF when passed in and kRed when read from the
// screen.
constexpr uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000, kRed = 0xFF0000;

class Paint : public CoreTest {
 protected:
  // Fills the whole client area of `hwnd` (as far as it may draw) through GetDC.
  void fill_through_get_dc(HWND hwnd, COLORREF color) {
    HDC dc = GetDC(hwnd);
    // Far larger than the windows these tests make, so what ends up filled is decided by the
    // clipping of the context.
    RECT r{-1000, -1000, 1000, 1000};
    HBRUSH b = CreateSolidBrush(color);
    FillRect(dc, &r, b);
    DeleteObject(b);
    ReleaseDC(hwnd, dc);
  }
  // One record for all windows: each WM_PAINT the handler takes overwrites it, so it holds what
  // the last painted window was told.
  PAINTSTRUCT last_paint{};
  // Paints like a program: BeginPaint, remember what it said, EndPaint.
  void paint_like_a_program() {
    handler = [this](HWND hwnd, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
      // An empty result leaves the message to the normal handling, which is how WM_ERASEBKGND
      // still reaches the class brush.
      if (msg != WM_PAINT) return std::nullopt;
      BeginPaint(hwnd, &last_paint);
      EndPaint(hwnd, &last_paint);
      return 0;
    };
  }
};

TEST_F(Paint, EraseOnlyWhenAskedAndTheClassBrushFills) {
  HWND w = top(0, 0, 200, 200, WS_POPUP | WS_VISIBLE, HWND(), "", kBlackClass);
  pump();
  EXPECT_EQ(client_pixel(w, 10, 10), kBlack);
  fill_through_get_dc(w, RGB(255, 0, 0));
  paint_like_a_program();

  log.clear();
  RECT part{10, 10, 20, 20};
  // Without erasing, the red laid down before must survive. The right and bottom edges are
  // exclusive, so 10 to 20 covers pixels 10 to 19.
  InvalidateRect(w, &part, FALSE);
  pump();
  EXPECT_EQ(received_of(w, {WM_PAINT, WM_ERASEBKGND}), (Strings{"WM_PAINT"}));
  EXPECT_EQ(last_paint.rcPaint.left, 10);
  EXPECT_EQ(last_paint.rcPaint.bottom, 20);
  EXPECT_EQ(client_pixel(w, 15, 15), kRed);

  log.clear();
  InvalidateRect(w, &part, TRUE);
  pump();
  // BeginPaint sends WM_ERASEBKGND from inside the handling of WM_PAINT, hence this order.
  EXPECT_EQ(received_of(w, {WM_PAINT, WM_ERASEBKGND}), (Strings{"WM_PAINT", "WM_ERASEBKGND"}));
  EXPECT_FALSE(last_paint.fErase) << "the class brush erased it";
  EXPECT_EQ(client_pixel(w, 15, 15), kBlack);
  EXPECT_EQ(client_pixel(w, 25, 25), kRed) << "erasing stays inside the invalid part";
  EXPECT_TRUE(plat::loop_idle());
}

TEST_F(Paint, ParentsPaintBeforeChildrenAndHiddenWindowsNever) {
  HWND main = top(0, 0, 300, 300);
  HWND a = child(main, 0, 0, 100, 100, 1);
  HWND hidden = child(main, 100, 0, 100, 100, 2, WS_CHILD);
  pump();
  log.clear();
  InvalidateRect(a, nullptr, TRUE);
  InvalidateRect(hidden, nullptr, TRUE);
  InvalidateRect(main, nullptr, TRUE);
  EXPECT_FALSE(plat::loop_idle());
  pump();
  Strings order;
  for (const auto& m : log)
    if (m.message == WM_PAINT)
      order.push_back(m.hwnd == main ? "main" : m.hwnd == a ? "a" : "hidden");
  EXPECT_EQ(order, (Strings{"main", "a"}));
  EXPECT_TRUE(plat::loop_idle()) << "an invalid hidden window does not keep the loop busy";
}

TEST_F(Paint, UpdateWindowPaintsAtOnce) {
  HWND w = top(0, 0, 100, 100);
  pump();
  InvalidateRect(w, nullptr, FALSE);
  log.clear();
  UpdateWindow(w);
  EXPECT_EQ(received_of(w, {WM_PAINT}), (Strings{"WM_PAINT"}));
  log.clear();
  UpdateWindow(w);
  EXPECT_TRUE(received_of(w, {WM_PAINT}).empty()) << "nothing is invalid any more";
}

// A child reaching past its parent's client area draws only inside it, and the parent's
// context never touches the child.
TEST_F(Paint, ChildrenAreClippedToTheirParentAndOutOfIt) {
  HWND parent = top(0, 0, 100, 100, WS_POPUP | WS_VISIBLE);
  // Covers 50 to 149 in a parent that ends at 99, so 60 and 99 are in the visible part, and 100
  // and 120 are beyond it.
  HWND c = child(parent, 50, 50, 100, 100);
  pump();
  fill_through_get_dc(c, RGB(255, 0, 0));
  EXPECT_EQ(client_pixel(parent, 60, 60), kRed);
  EXPECT_EQ(client_pixel(parent, 99, 99), kRed);
  EXPECT_NE(backend.pixel(100, 100), kRed) << "outside the parent";
  EXPECT_NE(backend.pixel(120, 60), kRed);
  fill_through_get_dc(parent, RGB(0, 0, 255));
  EXPECT_EQ(client_pixel(parent, 60, 60), kRed) << "children are clipped out of the parent";
  EXPECT_EQ(client_pixel(parent, 10, 10), 0x0000FFu);
}

TEST_F(Paint, AWindowAboveIsClippedOutOfTheOneBelow) {
  HWND below = top(0, 0, 200, 200, WS_POPUP | WS_VISIBLE);
  HWND above = top(50, 50, 50, 50, WS_POPUP | WS_VISIBLE, HWND(), "", kBlackClass);
  pump();
  fill_through_get_dc(below, RGB(255, 0, 0));
  EXPECT_EQ(backend.pixel(60, 60), kBlack);
  EXPECT_EQ(backend.pixel(40, 60), kRed);
  EXPECT_EQ(backend.pixel(100, 60), kRed);
  (void)above;
}

// Hiding the window above repaints, with erasing, exactly what it uncovers.
TEST_F(Paint, WhatAHiddenWindowUncoversIsRepaintedBelow) {
  HWND below = top(0, 0, 200, 200, WS_POPUP | WS_VISIBLE);
  // Offset and size differ between x and y, so a mixed-up axis would show: the uncovered part runs
  // from 50 to 80 across and from 60 to 100 down.
  HWND above = top(50, 60, 30, 40, WS_POPUP | WS_VISIBLE, HWND(), "", kBlackClass);
  pump();
  paint_like_a_program();
  log.clear();
  ShowWindow(above, SW_HIDE);
  pump();
  EXPECT_EQ(received_of(below, {WM_PAINT, WM_ERASEBKGND}), (Strings{"WM_PAINT", "WM_ERASEBKGND"}));
  EXPECT_EQ(last_paint.rcPaint.left, 50);
  EXPECT_EQ(last_paint.rcPaint.top, 60);
  EXPECT_EQ(last_paint.rcPaint.right, 80);
  EXPECT_EQ(last_paint.rcPaint.bottom, 100);
  EXPECT_EQ(backend.pixel(60, 70), kWhite);
  EXPECT_TRUE(received_of(above, {WM_PAINT}).empty());
}

TEST_F(Paint, MovingAChildRepaintsWhereItWasAndWhereItIs) {
  HWND parent = top(0, 0, 200, 200, WS_POPUP | WS_VISIBLE);
  HWND c = child(parent, 0, 0, 20, 20, 1, WS_CHILD | WS_VISIBLE, kBlackClass);
  pump();
  EXPECT_EQ(client_pixel(parent, 5, 5), kBlack);
  // The black child leaves pixels 0 to 19, where the parent's white must return, and appears at
  // 100 to 119.
  MoveWindow(c, 100, 100, 20, 20, TRUE);
  pump();
  EXPECT_EQ(client_pixel(parent, 5, 5), kWhite);
  EXPECT_EQ(client_pixel(parent, 105, 105), kBlack);
  RECT r;
  GetWindowRect(c, &r);
  EXPECT_EQ(r.left, 100);
}

TEST_F(Paint, TheDesktopShowsWhereNoWindowIs) {
  HWND w = top(0, 0, 100, 100, WS_POPUP | WS_VISIBLE);
  pump();
  // Sampled while no window covers this point, and compared after the move with a point the window
  // has left.
  uint32_t desktop = backend.pixel(300, 300);
  EXPECT_NE(desktop, 0u) << "the desktop is painted";
  MoveWindow(w, 300, 300, 100, 100, TRUE);
  pump();
  EXPECT_EQ(backend.pixel(50, 50), desktop);
  EXPECT_EQ(backend.pixel(350, 350), kWhite);
}

TEST_F(Paint, ANewScreenRepaintsEveryShownWindow) {
  HWND a = top(0, 0, 100, 100, WS_POPUP | WS_VISIBLE);
  HWND c = child(a, 0, 0, 50, 50);
  HWND hidden = top(200, 0, 100, 100, WS_POPUP);
  pump();
  log.clear();
  plat::input_screen_changed();
  pump();
  EXPECT_EQ(received_of(a, {WM_PAINT, WM_ERASEBKGND}), (Strings{"WM_PAINT", "WM_ERASEBKGND"}));
  EXPECT_EQ(received_of(c, {WM_PAINT, WM_ERASEBKGND}), (Strings{"WM_PAINT", "WM_ERASEBKGND"}));
  EXPECT_TRUE(received_of(hidden, {WM_PAINT}).empty());
}

TEST_F(Paint, AChildReachingPastTheClientAreaLeavesTheFrameToItsParent) {
  top(0, 0, 300, 200, WS_POPUP | WS_VISIBLE, HWND(), "Below");  // white under the frame
  pump();
  HWND a = top(0, 0, 200, 150, WS_POPUP | WS_CAPTION | WS_VISIBLE, HWND(), "A");
  plat::Rect client = plat::window_client(a);
  child(a, client.width() - 20, 10, 60, 30);
  pump();
  EXPECT_EQ(backend.pixel(client.left - 1, client.top + 20), kBlack) << "the left edge";
  EXPECT_EQ(backend.pixel(client.right, client.top + 20), kBlack)
      << "the right edge, past the child";
}

// The frame of an overlapped window: black outer line, grey sizing band, caption dark blue
// while active and grey when another window is active.
TEST_F(Paint, FramesAndCaptionsShowTheActiveWindow) {
  HWND a = top(0, 0, 200, 150, WS_OVERLAPPEDWINDOW | WS_VISIBLE, HWND(), "A");
  pump();
  // The window's top is at 0, so this is two rows below the sizing frame, inside the caption.
  const int caption_y = GetSystemMetrics(SM_CYFRAME) + 2;
  const int caption_x = 100;
  EXPECT_EQ(backend.pixel(0, 50), kBlack);
  EXPECT_EQ(backend.pixel(1, 50), 0xC0C0C0u);
  EXPECT_EQ(backend.pixel(caption_x, caption_y), 0x000080u);
  // Starts at 300, clear of the first window's right end at 200, so the change of caption colour
  // there is a repaint and not a covering.
  HWND b = top(300, 0, 200, 150, WS_OVERLAPPEDWINDOW | WS_VISIBLE, HWND(), "B");
  pump();
  EXPECT_EQ(GetActiveWindow(), b);
  EXPECT_EQ(backend.pixel(caption_x, caption_y), 0x808080u);
  EXPECT_EQ(backend.pixel(300 + caption_x, caption_y), 0x000080u);
  // The line under the caption and the client area's first row.
  plat::Rect client = plat::window_client(a);
  EXPECT_EQ(backend.pixel(caption_x, client.top - 1), kBlack);
  EXPECT_EQ(backend.pixel(caption_x, client.top), kWhite);
}

// The menu bar band takes the height the menu module gives; a change of it moves the client
// area down (with WM_SIZE), and the module paints the band when the frame is painted.
TEST_F(Paint, TheMenuBarBandFollowsTheMenuModule) {
  static int bar_height = 20;
  static int paints = 0;
  paints = 0;
  plat::set_menu_bar_height_fn([](HWND, int) { return bar_height; });
  plat::set_menu_bar_paint_fn([](HWND, HDC) { ++paints; });
  HWND w = CreateWindow(kClass, "Menu", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, HWND(),
                        HMENU(77), HINSTANCE(), nullptr);
  pump();
  EXPECT_GE(paints, 1);
  plat::Rect bar = plat::window_menu_bar_rect(w);
  EXPECT_EQ(bar.height(), 20);
  EXPECT_EQ(plat::window_client(w).top, bar.bottom);
  EXPECT_EQ(GetSystemMetrics(SM_CYMENU), 19) << "one row, without the line under the bar";
  log.clear();
  bar_height = 40;
  plat::invalidate_non_client(w);
  pump();
  EXPECT_EQ(plat::window_menu_bar_rect(w).height(), 40);
  EXPECT_EQ(received_of(w, {WM_SIZE}), (Strings{"WM_SIZE"}));
  RECT r;
  GetClientRect(w, &r);
  EXPECT_EQ(r.bottom,
            200 - 2 * GetSystemMetrics(SM_CYFRAME) - (GetSystemMetrics(SM_CYCAPTION) - 1) - 40);
  plat::set_menu_bar_height_fn(nullptr);
  plat::set_menu_bar_paint_fn(nullptr);
  DestroyWindow(w);
}

}  // namespace
