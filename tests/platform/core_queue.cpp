// The queue and the loop: message order, key translation, quit, timers on the virtual
// clock, and modal loops.
#include <gtest/gtest.h>

#include "core_fixture.h"
#include "testbed/allocation_count.h"

using testsupport::CoreTest;
using testsupport::LoggedMessage;
using Strings = std::vector<std::string>;

namespace {

// Drives the message queue on a virtual clock: tests post messages, inject keys and clicks or set
// timers, then take messages with PeekMessage, GetMessage or a modal loop and check their order
// and contents. What windows received is read from the fixture's log, while timers are judged by
// the tick at which their message was taken. Time moves when a test sets it or when a wait goes to
// the backend. Pumping after the windows are created keeps the messages of their creation out of
// the checks.
class Queue : public CoreTest {
 protected:
  // Takes every waiting message, translating and dispatching it, as the program's loop does.
  void drain() {
    MSG m;
    // The WM_CHAR that TranslateMessage posts is picked up by a later turn of this same loop, so
    // both the key and its character have been delivered on return.
    while (PeekMessage(&m, HWND(), 0, 0, PM_REMOVE)) {
      if (m.message == WM_QUIT) break;
      TranslateMessage(&m);
      DispatchMessage(&m);
    }
  }
  std::vector<LoggedMessage> of(UINT message) const {
    std::vector<LoggedMessage> out;
    for (const auto& m : log)
      if (m.message == message) out.push_back(m);
    return out;
  }
};

TEST_F(Queue, PostedMessagesComeBeforeInputAndInputBeforePaint) {
  HWND w = top(0, 0, 200, 200);
  pump();
  // Raised in another order than the expected one, the key before the posted message, so the
  // result shows priority and not arrival.
  plat::input_key('A', true, 0x001E0001, 'a');
  PostMessage(w, WM_USER + 1, 0, 0);
  InvalidateRect(w, nullptr, FALSE);
  log.clear();
  MSG m;
  Strings order;
  while (PeekMessage(&m, HWND(), 0, 0, PM_REMOVE)) {
    order.push_back(testsupport::message_name(m.message));
    // An invalid window yields WM_PAINT again and again until it is painted, so without
    // dispatching the loop would not end.
    DispatchMessage(&m);
  }
  EXPECT_EQ(order, (Strings{"0x0401", "WM_KEYDOWN", "WM_PAINT"}));
}

struct KeyCase {
  WPARAM vk;
  // The low word is the repeat count, bits 16 to 23 the scan code, bit 24 the extended flag and
  // bit 29 Alt: 0x20210001 is one press of scan code 0x21 with Alt held.
  LPARAM data;
  // The character the platform supplies with the key, 0 when it gives none; Enter, Backspace, Tab
  // and Escape must produce their codes even then.
  uint8_t ch;
  // A `chars` of 0 means that no character message is expected.
  UINT down, chars;
  WPARAM code;
};

// Character keys give WM_CHAR with the key data, the control keys their control codes,
// Alt makes the system messages, and keys without a character give none.
TEST_F(Queue, TranslateMessageTurnsKeyDownsIntoCharacters) {
  const KeyCase cases[] = {
      {'A', 0x001E0001, 'a', WM_KEYDOWN, WM_CHAR, 'a'},
      {VK_RETURN, 0x001C0001, 0, WM_KEYDOWN, WM_CHAR, 13},
      {VK_BACK, 0x000E0001, 0, WM_KEYDOWN, WM_CHAR, 8},
      {VK_TAB, 0x000F0001, 0, WM_KEYDOWN, WM_CHAR, 9},
      {VK_ESCAPE, 0x00010001, 0, WM_KEYDOWN, WM_CHAR, 27},
      {VK_RETURN, 0x011C0001, 13, WM_KEYDOWN, WM_CHAR, 13},  // keypad Enter, extended
      {'F', 0x20210001, 'f', WM_SYSKEYDOWN, WM_SYSCHAR, 'f'},
      {VK_LEFT, 0x014B0001, 0, WM_KEYDOWN, 0, 0},
  };
  HWND w = top(0, 0, 200, 200);
  pump();
  for (const KeyCase& k : cases) {
    SCOPED_TRACE(testing::Message() << "vk " << k.vk);
    log.clear();
    plat::input_key(k.vk, true, k.data, k.ch);
    drain();
    auto downs = of(k.down);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].hwnd, w);
    EXPECT_EQ(downs[0].lParam, k.data);
    auto chars = of(WM_CHAR);
    auto sys_chars = of(WM_SYSCHAR);
    chars.insert(chars.end(), sys_chars.begin(), sys_chars.end());
    if (!k.chars) {
      EXPECT_TRUE(chars.empty());
      continue;
    }
    ASSERT_EQ(chars.size(), 1u);
    EXPECT_EQ(chars[0].message, k.chars);
    EXPECT_EQ(chars[0].wParam, k.code);
    EXPECT_EQ(chars[0].lParam, k.data) << "the character carries the key's data, bit 24 included";
    // Bits 30 and 31 mark a key that was down and is now released: 0x001E0001 becomes 0xC01E0001.
    plat::input_key(k.vk, false, k.data | 0xC0000000, 0);
    drain();
  }
}

// The path of a keystroke through the window manager, up to the drawing target a handler
// asks for, allocates nothing once the windows are settled.
TEST_F(Queue, AKeystrokeAllocatesNothing) {
  HWND main = top(0, 0, 300, 300);
  HWND typing = child(main, 10, 10, 200, 100);
  pump();
  int targets = 0;
  handler = [&](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (msg == WM_CHAR) targets += plat::window_draw_target(typing, false).clip.empty() ? 0 : 1;
    return std::nullopt;
  };
  plat::input_key('A', true, 0x001E0001, 'a');  // the first one warms up the caches
  drain();
  log.reserve(log.size() + 64);  // the fixture's own record is not the window manager's
  // Read after the reserve, which may itself allocate.
  const long before = g_allocations.load();
  plat::input_key('A', false, 0xC01E0001, 0);
  plat::input_key('B', true, 0x00300001, 'b');
  drain();
  EXPECT_EQ(g_allocations.load() - before, 0);
  // One from the warm-up and one from the measured key, which shows that the measured path did
  // reach the draw target.
  EXPECT_EQ(targets, 2);
}

TEST_F(Queue, QuitEndsGetMessageWithTheExitCode) {
  top(0, 0, 100, 100);
  pump();
  PostQuitMessage(3);
  PostQuitMessage(3);  // merged, as a second quit changes nothing
  MSG m;
  EXPECT_FALSE(GetMessage(&m, HWND(), 0, 0));
  EXPECT_EQ(m.message, WM_QUIT);
  EXPECT_EQ(m.wParam, 3);
  EXPECT_FALSE(PeekMessage(&m, HWND(), 0, 0, PM_REMOVE));
}

TEST_F(Queue, PeekWithoutRemoveLeavesTheMessageAndFiltersApply) {
  HWND a = top(0, 0, 100, 100);
  HWND b = top(100, 0, 100, 100);
  pump();
  PostMessage(a, WM_USER, 1, 0);
  PostMessage(b, WM_USER, 2, 0);
  MSG m;
  // The filter passes over the older message for the first window, and PM_NOREMOVE leaves this one
  // to be taken last.
  ASSERT_TRUE(PeekMessage(&m, b, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(m.wParam, 2);
  ASSERT_TRUE(PeekMessage(&m, HWND(), WM_USER, WM_USER, PM_REMOVE));
  EXPECT_EQ(m.wParam, 1);
  ASSERT_TRUE(PeekMessage(&m, HWND(), 0, 0, PM_REMOVE));
  EXPECT_EQ(m.wParam, 2);
  EXPECT_FALSE(PeekMessage(&m, HWND(), 0, 0, PM_REMOVE));
}

TEST_F(Queue, MessagesForADestroyedWindowAreDropped) {
  HWND a = top(0, 0, 100, 100);
  pump();
  PostMessage(a, WM_USER, 0, 0);
  DestroyWindow(a);
  MSG m;
  EXPECT_FALSE(PeekMessage(&m, HWND(), WM_USER, WM_USER, PM_REMOVE));
}

// ---- Timers ----

class Timers : public Queue {
 protected:
  // Runs the loop until `t`, letting the clock jump to each timer as it falls due.
  Strings run_until(uint32_t t) {
    Strings fired;
    MSG m;
    for (;;) {
      // Due timers are taken first; taking one moves its next moment ahead, which is what lets the
      // outer loop advance.
      while (PeekMessage(&m, HWND(), 0, 0, PM_REMOVE)) {
        if (m.message == WM_TIMER)
          fired.push_back(std::to_string(m.wParam) + "@" + std::to_string(backend.tick_count()));
        DispatchMessage(&m);
      }
      uint32_t due;
      // The signed difference keeps the order right across the clock's wrap: with `due` at 0x24
      // and `t` at 0x40 it is -28, so the timer still fires. A timer due exactly at `t` fires too.
      if (!plat::next_timer_due(due) || static_cast<int32_t>(due - t) > 0) break;
      backend.set_time(due);
    }
    backend.set_time(t);
    return fired;
  }
};

TEST_F(Timers, FireWhenDueInOrderOfDueTimeThenOfSetting) {
  HWND w = top(0, 0, 100, 100);
  pump();
  backend.set_time(1000);
  EXPECT_EQ(SetTimer(w, 213, 100, nullptr), 213);
  EXPECT_EQ(SetTimer(w, 7, 250, nullptr), 7);
  EXPECT_EQ(SetTimer(w, 9, 50, nullptr), 9);
  // Timer 213 precedes 9 at 1100, 1200 and 1300, and timer 7 precedes it at 1250, because both
  // were set before 9.
  EXPECT_EQ(run_until(1300), (Strings{"9@1050", "213@1100", "9@1100", "9@1150", "213@1200",
                                      "9@1200", "7@1250", "9@1250", "213@1300", "9@1300"}));
}

// A timer whose moments were missed gives one WM_TIMER, and its next moment counts from
// when that message was taken.
TEST_F(Timers, MissedTicksCoalesce) {
  HWND w = top(0, 0, 100, 100);
  pump();
  SetTimer(w, 1, 100, nullptr);
  // Jumps over the moments 100 to 1000 at once; the next one is 1050 + 100 = 1150, not 1100.
  backend.set_time(1050);
  EXPECT_EQ(run_until(1050), (Strings{"1@1050"}));
  uint32_t due;
  ASSERT_TRUE(plat::next_timer_due(due));
  EXPECT_EQ(due, 1150u);
  EXPECT_TRUE(plat::loop_idle());
}

TEST_F(Timers, KillTimerAndResettingAnId) {
  HWND w = top(0, 0, 100, 100);
  pump();
  SetTimer(w, 1, 100, nullptr);
  SetTimer(w, 1, 300, nullptr);  // the same timer, a new interval
  EXPECT_EQ(run_until(600), (Strings{"1@300", "1@600"}));
  EXPECT_TRUE(KillTimer(w, 1));
  EXPECT_FALSE(KillTimer(w, 1));
  EXPECT_TRUE(run_until(2000).empty());
  uint32_t due;
  EXPECT_FALSE(plat::next_timer_due(due));
}

TEST_F(Timers, SetTimerFailsAtThePlatformsLimitAndTimersDieWithTheirWindow) {
  backend.set_timer_capacity(2);
  HWND a = top(0, 0, 100, 100);
  HWND b = top(0, 0, 100, 100);
  EXPECT_EQ(SetTimer(a, 1, 100, nullptr), 1);
  EXPECT_EQ(SetTimer(a, 2, 100, nullptr), 2);
  EXPECT_EQ(SetTimer(b, 1, 100, nullptr), 0);
  EXPECT_EQ(SetTimer(a, 2, 500, nullptr), 2) << "changing an existing timer needs no new one";
  DestroyWindow(a);
  EXPECT_EQ(SetTimer(b, 1, 100, nullptr), 1);
}

TEST_F(Timers, TheClockWrapsModulo2To32) {
  HWND w = top(0, 0, 100, 100);
  pump();
  backend.set_time(0xFFFFFFC0u);
  SetTimer(w, 5, 100, nullptr);
  EXPECT_EQ(run_until(0x40), (Strings{"5@36"}));
}

TEST_F(Timers, GetMessageWaitsForTheNextTimerThroughTheBackend) {
  HWND w = top(0, 0, 100, 100);
  pump();
  SetTimer(w, 4, 1000, nullptr);
  MSG m;
  // Nothing is waiting, so the call has to go through the backend's idle, which moves the clock to
  // the due time.
  ASSERT_TRUE(GetMessage(&m, HWND(), 0, 0));
  EXPECT_EQ(m.message, WM_TIMER);
  EXPECT_EQ(backend.tick_count(), 1000u);
  EXPECT_GE(backend.idle_calls, 1);
}

// ---- Modal loops ----

TEST_F(Queue, AModalLoopRefusesInputOutsideButTimersAndPaintsFlow) {
  HWND main = top(0, 0, 300, 300);
  HWND other = top(400, 0, 100, 100, WS_POPUP | WS_VISIBLE);
  pump();
  HWND dialog = top(50, 50, 100, 100, WS_POPUP | WS_CAPTION | WS_VISIBLE, main, "Dialog");
  pump();
  SetTimer(main, 1, 100, nullptr);
  bool done = false;
  int step = 0;
  backend.on_idle = [&] {
    switch (step++) {
      case 0:
        plat::input_mouse(450, 50, 1, true);  // on the other window: refused
        plat::input_mouse(450, 50, 1, false);
        InvalidateRect(main, nullptr, TRUE);
        break;
      case 1: backend.advance(100); break;
      case 2: {
        plat::Rect c = plat::window_client(dialog);
        plat::input_mouse(c.left + 5, c.top + 5, 1, true);
        break;
      }
      default: done = true;
    }
  };
  log.clear();
  plat::run_modal_loop(dialog, done);
  EXPECT_TRUE(received_of(other, {WM_LBUTTONDOWN, WM_LBUTTONUP}).empty());
  EXPECT_EQ(received_of(main, {WM_TIMER, WM_PAINT}), (Strings{"WM_PAINT", "WM_TIMER"}));
  EXPECT_EQ(received_of(dialog, {WM_LBUTTONDOWN}), (Strings{"WM_LBUTTONDOWN"}));
  backend.on_idle = nullptr;
}

TEST_F(Queue, AModalLoopEndsWhenItsWindowIsDestroyedOrQuitArrives) {
  HWND main = top(0, 0, 300, 300);
  HWND dialog = top(50, 50, 100, 100, WS_POPUP | WS_VISIBLE, main);
  // Stays false throughout, so each loop below has to end for another reason.
  bool done = false;
  backend.on_idle = [&] { DestroyWindow(dialog); };
  plat::run_modal_loop(dialog, done);
  EXPECT_FALSE(IsWindow(dialog));

  HWND again = top(50, 50, 100, 100, WS_POPUP | WS_VISIBLE, main);
  backend.on_idle = [&] { PostQuitMessage(4); };
  plat::run_modal_loop(again, done);
  MSG m;
  ASSERT_TRUE(PeekMessage(&m, HWND(), 0, 0, PM_REMOVE)) << "the quit is left for the outer loop";
  EXPECT_EQ(m.message, WM_QUIT);
  EXPECT_EQ(m.wParam, 4);
  backend.on_idle = nullptr;
}

}  // namespace
