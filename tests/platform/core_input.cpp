// Input and the window manager's controls: keys to the focus window, mouse messages to the
// window under the pointer, disabled windows, the menu module's hooks, and minimising,
// maximising, restoring, resizing and closing the main window.
#include <gtest/gtest.h>

#include "core_fixture.h"

using testsupport::CoreTest;
using Strings = std::vector<std::string>;

namespace {

// Each test builds windows with the fixture's top and child, feeds input through the plat::input_
// functions, and then reads the fixture's message log or the window state. The helpers click and
// key send a press and a release and pump, so their messages have been handled by the time they
// return. A test that needs several events waiting at once calls the plat functions itself and
// pumps once. Most tests clear the log after their setup, because creating and activating windows
// sends messages too.
class Input : public CoreTest {
 protected:
  // The point is in screen coordinates, and the release comes at the same point as the press.
  void click(int x, int y) {
    plat::input_mouse(x, y, 1, true);
    plat::input_mouse(x, y, 1, false);
    pump();
  }
  // `ch` is the character the press types, or 0 for a key that types none; the release passes 0,
  // so it can't add a WM_CHAR. `data` is the message's lParam. The release also sets its top two
  // bits, which in Windows mark a key that was down and is now going up.
  void key(WPARAM vk, uint8_t ch, LPARAM data = 1) {
    plat::input_key(vk, true, data, ch);
    plat::input_key(vk, false, data | 0xC0000000, 0);
    pump();
  }
  // The sizes types of the WM_SIZE messages `hwnd` received.
  std::vector<int> size_types(HWND hwnd) const {
    // Kept in the order received, so a test can compare a whole run of size changes at once.
    std::vector<int> out;
    for (const auto& m : log)
      if (m.hwnd == hwnd && m.message == WM_SIZE) out.push_back(m.wParam);
    return out;
  }
};

TEST_F(Input, KeysGoToTheFocusWindowElseTheActiveOne) {
  HWND main = top(0, 0, 300, 300);
  HWND c = child(main, 0, 0, 50, 50);
  pump();
  SetFocus(c);
  log.clear();
  key('A', 'a');
  EXPECT_EQ(received_of(c, {WM_KEYDOWN, WM_CHAR, WM_KEYUP}),
            (Strings{"WM_KEYDOWN", "WM_CHAR", "WM_KEYUP"}));
  SetFocus(HWND());
  log.clear();
  key('B', 'b');
  EXPECT_EQ(received_of(main, {WM_KEYDOWN, WM_CHAR, WM_KEYUP}),
            (Strings{"WM_KEYDOWN", "WM_CHAR", "WM_KEYUP"}));
}

// Keys are given to the focus window as they are taken, so the keys queued behind a Tab
// that moves the focus reach the new focus.
TEST_F(Input, QueuedKeysFollowTheFocusAsItMoves) {
  HWND main = top(0, 0, 300, 300);
  HWND first = child(main, 0, 0, 50, 50, 1);
  HWND second = child(main, 60, 0, 50, 50, 2);
  pump();
  SetFocus(first);
  handler = [&](HWND hwnd, UINT msg, WPARAM wp, LPARAM) -> std::optional<LRESULT> {
    if (hwnd == first && msg == WM_KEYDOWN && wp == VK_TAB) SetFocus(second);
    return std::nullopt;
  };
  log.clear();
  plat::input_key(VK_TAB, true, 0x000F0001, 0);
  plat::input_key(VK_TAB, false, 0xC00F0001, 0);
  plat::input_key('X', true, 0x002D0001, 'x');
  pump();
  EXPECT_EQ(received_of(first, {WM_KEYDOWN, WM_KEYUP}), (Strings{"WM_KEYDOWN"}));
  EXPECT_EQ(received_of(second, {WM_KEYDOWN, WM_KEYUP, WM_CHAR}),
            (Strings{"WM_KEYUP", "WM_KEYDOWN", "WM_CHAR"}));
}

TEST_F(Input, DisabledChildrenTakeNeitherFocusNorClicks) {
  HWND main = top(0, 0, 300, 300, WS_POPUP | WS_VISIBLE);
  HWND logo = child(main, 0, 0, 300, 300, 1, WS_CHILD | WS_VISIBLE | WS_DISABLED);
  pump();
  SetFocus(main);
  EXPECT_FALSE(SetFocus(logo));
  EXPECT_EQ(GetFocus(), main);
  log.clear();
  click(10, 10);
  EXPECT_TRUE(received_of(logo, {WM_LBUTTONDOWN, WM_LBUTTONUP}).empty());
  EXPECT_TRUE(received_of(main, {WM_LBUTTONDOWN, WM_LBUTTONUP}).empty());
  key('A', 'a');
  EXPECT_EQ(received_of(main, {WM_CHAR}), (Strings{"WM_CHAR"}))
      << "keystrokes reach the main window";
  EXPECT_EQ(backend.beeps, 0);
}

// The program's progress window is a disabled child holding push buttons; the buttons work.
TEST_F(Input, AnEnabledWindowInsideADisabledChildTakesClicksAndFocus) {
  HWND main = top(0, 0, 300, 300, WS_POPUP | WS_VISIBLE);
  HWND progress = child(main, 0, 0, 300, 300, 1, WS_CHILD | WS_VISIBLE | WS_DISABLED);
  HWND ok = child(progress, 10, 10, 60, 20, 597);
  pump();
  log.clear();
  click(15, 15);
  click(150, 150);
  EXPECT_EQ(received_of(ok, {WM_LBUTTONDOWN, WM_LBUTTONUP}),
            (Strings{"WM_LBUTTONDOWN", "WM_LBUTTONUP"}));
  EXPECT_TRUE(received_of(progress, {WM_LBUTTONDOWN}).empty());
  EXPECT_TRUE(received_of(main, {WM_LBUTTONDOWN}).empty());
  SetFocus(ok);
  EXPECT_EQ(GetFocus(), ok);
  EnableWindow(main, FALSE);
  EXPECT_NE(GetFocus(), ok) << "a disabled top-level window keeps no focus inside it";
  EnableWindow(main, TRUE);
}

TEST_F(Input, ClicksReachTheTopmostWindowInClientCoordinatesAndActivateIt) {
  HWND a = top(0, 0, 200, 200, WS_POPUP | WS_VISIBLE);
  HWND b = top(300, 0, 200, 200, WS_POPUP | WS_VISIBLE);
  HWND button = child(a, 20, 30, 40, 20, 5);
  pump();
  // b was created last and is active, so the click on a's button has an activation to change.
  ASSERT_EQ(GetActiveWindow(), b);
  log.clear();
  click(25, 35);
  auto downs = received_of(button, {WM_LBUTTONDOWN, WM_LBUTTONUP});
  EXPECT_EQ(downs, (Strings{"WM_LBUTTONDOWN", "WM_LBUTTONUP"}));
  for (const auto& m : log) {
    if (m.hwnd == button && m.message == WM_LBUTTONDOWN) {
      // The button sits at (20, 30) in a borderless window at the screen's origin, so the screen
      // point (25, 35) becomes (5, 5) in its client area.
      EXPECT_EQ(LOWORD(m.lParam), 5);
      EXPECT_EQ(HIWORD(m.lParam), 5);
      EXPECT_EQ(m.wParam & MK_LBUTTON, MK_LBUTTON);
    }
  }
  EXPECT_EQ(GetActiveWindow(), a);
  EXPECT_EQ(plat::window_at(25, 35), button);
}

TEST_F(Input, PointerMovesMergeIntoTheLatest) {
  HWND a = top(0, 0, 200, 200, WS_POPUP | WS_VISIBLE);
  pump();
  log.clear();
  for (int x = 0; x < 1000; ++x) plat::input_mouse(x % 100, 50, 0, false);
  plat::input_mouse(10, 20, 1, true);
  pump();
  EXPECT_EQ(received_of(a, {WM_MOUSEMOVE, WM_LBUTTONDOWN}),
            (Strings{"WM_MOUSEMOVE", "WM_LBUTTONDOWN"}));
  for (const auto& m : log) {
    if (m.message == WM_MOUSEMOVE) {
      EXPECT_EQ(LOWORD(m.lParam), 99);
    }
  }
}

TEST_F(Input, TheCaptureWindowGetsTheMouseWhereverItIs) {
  HWND a = top(0, 0, 100, 100, WS_POPUP | WS_VISIBLE);
  top(200, 0, 100, 100, WS_POPUP | WS_VISIBLE);
  pump();
  SetCapture(a);
  log.clear();
  click(250, 50);
  EXPECT_EQ(received_of(a, {WM_LBUTTONDOWN, WM_LBUTTONUP}),
            (Strings{"WM_LBUTTONDOWN", "WM_LBUTTONUP"}));
  ReleaseCapture();
}

// The menu module sees the system keys, F10 and presses on the menu bar band.
TEST_F(Input, MenuKeysAndBarClicksGoToTheMenuHook) {
  static std::vector<std::pair<HWND, UINT>> seen;
  seen.clear();
  plat::set_menu_input_fn([](HWND top_level, UINT message, WPARAM, LPARAM) {
    seen.push_back({top_level, message});
    return true;
  });
  HWND main = CreateWindow(kClass, "Menu", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, HWND(),
                           HMENU(77), HINSTANCE(), nullptr);
  HWND c = child(main, 0, 0, 50, 50);
  pump();
  SetFocus(c);
  key('F', 'f', KF_ALTDOWN_BIT | 1);
  key(VK_F10, 0);
  plat::Rect bar = plat::window_menu_bar_rect(main);
  ASSERT_FALSE(bar.empty());
  click(bar.left + 5, bar.top + 2);
  plat::set_menu_input_fn(nullptr);
  DestroyWindow(main);
  std::vector<std::pair<HWND, UINT>> want = {{main, WM_SYSKEYDOWN}, {main, WM_SYSCHAR},
                                             {main, WM_SYSKEYUP},   {main, WM_SYSKEYDOWN},
                                             {main, WM_SYSKEYUP},   {main, WM_LBUTTONDOWN}};
  EXPECT_EQ(seen, want);
}

TEST_F(Input, SizeTypesFollowMinimiseMaximiseAndRestore) {
  HWND main = top(20, 20, 300, 200);
  pump();
  log.clear();
  plat::input_frame_action(plat::FrameAction::Maximize);
  EXPECT_TRUE(IsZoomed(main));
  RECT r;
  GetWindowRect(main, &r);
  const int f = GetSystemMetrics(SM_CXFRAME);
  // A maximised window hangs its sizing frame over the screen's edges, so on the 640-pixel screen
  // it runs from -f to 640 + f.
  EXPECT_EQ(r.left, -f);
  EXPECT_EQ(r.right, 640 + f);
  EXPECT_EQ(backend.main_show_state, SW_SHOWMAXIMIZED);
  plat::input_frame_action(plat::FrameAction::Minimize);
  EXPECT_TRUE(IsIconic(main));
  plat::input_frame_action(plat::FrameAction::Restore);
  EXPECT_TRUE(IsZoomed(main)) << "a window minimised from maximised comes back maximised";
  ShowWindow(main, SW_SHOWNORMAL);
  EXPECT_FALSE(IsZoomed(main));
  GetWindowRect(main, &r);
  EXPECT_EQ(r.left, 20);
  EXPECT_EQ(r.right, 320);
  // This time the window is minimised from its normal size, so restoring it gives SIZE_RESTORED,
  // where the earlier restore gave SIZE_MAXIMIZED.
  ShowWindow(main, SW_MINIMIZE);
  ShowWindow(main, SW_RESTORE);
  EXPECT_FALSE(IsIconic(main));
  EXPECT_EQ(size_types(main), (std::vector<int>{SIZE_MAXIMIZED, SIZE_MINIMIZED, SIZE_MAXIMIZED,
                                                SIZE_RESTORED, SIZE_MINIMIZED, SIZE_RESTORED}));
  pump();
  EXPECT_EQ(backend.pixel(100, 100), 0xFFFFFFu) << "the restored window is painted again";
}

TEST_F(Input, OwnedPopupsLeaveWithTheirMinimisedOwnerAndComeBack) {
  HWND main = top(20, 20, 300, 200);
  HWND colours = top(50, 50, 100, 80, WS_POPUP | WS_CAPTION | WS_VISIBLE, main, "Colours");
  // Created without WS_VISIBLE, so restoring the owner must tell popups hidden by the minimising
  // from those that were hidden already.
  HWND hidden = top(60, 60, 100, 80, WS_POPUP | WS_CAPTION, main, "Hidden");
  ShowWindow(main, SW_MINIMIZE);
  EXPECT_FALSE(IsWindowVisible(colours));
  ShowWindow(main, SW_RESTORE);
  EXPECT_TRUE(IsWindowVisible(colours));
  EXPECT_FALSE(IsWindowVisible(hidden)) << "only what was shown comes back";
}

TEST_F(Input, AWindowCreatedMaximisedRestoresToItsGivenBox) {
  HWND main = top(30, 40, 200, 100, WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_MAXIMIZE);
  EXPECT_TRUE(IsZoomed(main));
  // The log isn't cleared in this test, because the size message wanted is the one sent at
  // creation.
  EXPECT_EQ(size_types(main).front(), SIZE_MAXIMIZED);
  ShowWindow(main, SW_RESTORE);
  RECT r;
  GetWindowRect(main, &r);
  EXPECT_EQ(r.left, 30);
  // The given top of 40 plus the height of 100.
  EXPECT_EQ(r.bottom, 140);
}

TEST_F(Input, TheWindowManagersFramesAreKeptToTheMinimumTrackingSize) {
  HWND main = top(20, 20, 300, 200);
  pump();
  log.clear();
  plat::input_main_frame({50, 60, 450, 360});
  RECT r;
  GetWindowRect(main, &r);
  EXPECT_EQ(r.left, 50);
  EXPECT_EQ(r.bottom, 360);
  EXPECT_EQ(received_of(main, {WM_MOVE, WM_SIZE}), (Strings{"WM_MOVE", "WM_SIZE"}));
  // This frame asks for 2 by 1 pixels, and both sides must grow to the minimum.
  plat::input_main_frame({50, 60, 52, 61});
  GetWindowRect(main, &r);
  EXPECT_EQ(r.right - r.left, GetSystemMetrics(SM_CXMINTRACK));
  EXPECT_EQ(r.bottom - r.top, GetSystemMetrics(SM_CYMINTRACK));
}

TEST_F(Input, CloseDestroysTheMainWindowUnlessCloseIsGrayedOrAModalIsUp) {
  HWND main = top(0, 0, 300, 200);
  pump();
  // Static so that the captureless hook below can read it while the test changes it. The two
  // refusals are tried apart: first close is grayed with main enabled, then close is allowed with
  // main disabled, as a modal dialog leaves its owner. Only with both out of the way does the
  // window go.
  static bool close_enabled = false;
  plat::set_system_close_enabled_fn([](HWND) { return close_enabled; });
  plat::input_frame_action(plat::FrameAction::Close);
  pump();
  EXPECT_TRUE(IsWindow(main));
  close_enabled = true;
  EnableWindow(main, FALSE);
  plat::input_frame_action(plat::FrameAction::Close);
  pump();
  EXPECT_TRUE(IsWindow(main));
  EnableWindow(main, TRUE);
  log.clear();
  plat::input_frame_action(plat::FrameAction::Close);
  pump();
  plat::set_system_close_enabled_fn(nullptr);
  EXPECT_FALSE(IsWindow(main));
  // The log still holds the messages under the old handle after the window is destroyed.
  EXPECT_EQ(received_of(main, {WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY}),
            (Strings{"WM_SYSCOMMAND", "WM_CLOSE", "WM_DESTROY"}));
}

TEST_F(Input, AltF4ClosesTheTopLevelWindowOfTheFocus) {
  HWND main = top(0, 0, 300, 200);
  HWND c = child(main, 0, 0, 50, 50);
  pump();
  SetFocus(c);
  // The key goes to the focused child, but the window that closes is the top-level one holding it.
  key(VK_F4, 0, KF_ALTDOWN_BIT | 1);
  EXPECT_FALSE(IsWindow(main));
}

TEST_F(Input, ClosingADialogGivesActivationAndFocusBackToItsOwner) {
  HWND main = top(0, 0, 300, 200);
  pump();
  HWND dialog = top(50, 50, 100, 80, WS_POPUP | WS_CAPTION | WS_VISIBLE, main, "Dialog");
  HWND edit = child(dialog, 5, 5, 50, 20);
  // The focus is put inside the dialog, so destroying the dialog takes the focus window with it
  // and the owner has to receive both focus and activation.
  SetFocus(edit);
  ASSERT_EQ(GetActiveWindow(), dialog);
  DestroyWindow(dialog);
  EXPECT_EQ(GetActiveWindow(), main);
  EXPECT_EQ(GetFocus(), main);
}

}  // namespace
