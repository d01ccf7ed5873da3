// The message queue and the loop: posted messages first, then the quit message, then input,
// then WM_PAINT for windows with an invalid region (parents before children), then WM_TIMER
// for timers that have fallen due. Timers are generated, not queued, so a timer never has
// more than one WM_TIMER waiting, and its next due time counts from when its message was
// taken.
#include <algorithm>

#include "platform/core/core_state.h"
#include "platform/internal/backend.h"

namespace plat::core {

bool MessageRing::push(const MSG& m) {
  if (count_ == slots_.size()) return false;
  slots_[(head_ + count_) % slots_.size()] = m;
  ++count_;
  return true;
}

void MessageRing::remove(size_t i) {
  for (size_t k = i; k > 0; --k) {
    slots_[(head_ + k) % slots_.size()] = slots_[(head_ + k - 1) % slots_.size()];
  }
  head_ = (head_ + 1) % slots_.size();
  --count_;
}

namespace {

struct Filter {
  HWND hwnd;
  UINT min = 0, max = 0;

  bool matches(HWND target, UINT message) const {
    if (min || max) {
      if (message < min || message > max) return false;
    }
    if (!hwnd) return true;
    for (HWND h = target; h; h = win(h) && is_child(*win(h)) ? win(h)->parent : HWND()) {
      if (h == hwnd) return true;
    }
    return false;
  }
};

MSG make_msg(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  MSG m{};
  m.hwnd = hwnd;
  m.message = message;
  m.wParam = wParam;
  m.lParam = lParam;
  m.time = backend().tick_count();
  m.pt = state().cursor;
  return m;
}

bool is_button_down(UINT message) { return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN; }

bool is_key_message(UINT message) {
  return message == WM_KEYDOWN || message == WM_KEYUP || message == WM_SYSKEYDOWN ||
         message == WM_SYSKEYUP;
}

bool is_key_down(UINT message) { return message == WM_KEYDOWN || message == WM_SYSKEYDOWN; }

// A key goes to the window that has the focus when it is taken (else the active window),
// as the old platform's keyboard did: a Tab that moves the focus sends the keys behind it
// to the new focus.
HWND keyboard_target() {
  State& s = state();
  HWND target = win(s.focus) ? s.focus : s.active;
  return accepts_input(target) && input_allowed(target) ? target : HWND();
}

bool take_from(MessageRing& ring, const Filter& f, bool remove, MSG& out) {
  for (size_t i = 0; i < ring.size();) {
    MSG m = ring.at(i);
    if (!m.hwnd && (is_key_message(m.message) || m.message == kMenuKeyCancel)) {
      m.hwnd = keyboard_target();
      if (!m.hwnd) {  // nobody takes keys now: the key is lost, its state kept
        if (is_key_message(m.message)) state().keys_down[m.wParam & 0xFF] = is_key_down(m.message);
        ring.remove(i);
        continue;
      }
    }
    if (m.hwnd && !win(m.hwnd)) {  // its window is gone
      ring.remove(i);
      continue;
    }
    if (f.matches(m.hwnd, m.message)) {
      out = m;
      if (remove) ring.remove(i);
      return true;
    }
    ++i;
  }
  return false;
}

// The first shown window that needs painting, parents before children, topmost first.
// Stale frames are painted on the way, since they need no message of the program's.
HWND find_paint(const std::vector<HWND>& list, const Filter& f) {
  for (HWND h : list) {
    if (!is_showing(h)) continue;
    paint_non_client_if_dirty(h);
    Window* w = win(h);
    if (!w) continue;
    if (!w->invalid.empty() && f.matches(h, WM_PAINT)) return h;
    if (HWND c = find_paint(w->children, f)) return c;
  }
  return HWND();
}

bool is_due(const Timer& t, uint32_t now) { return static_cast<int32_t>(now - t.due) >= 0; }

// The timer most overdue, the earliest set among equals.
Timer* due_timer(const Filter& f, uint32_t now) {
  Timer* best = nullptr;
  for (Timer& t : state().timers) {
    if (!is_due(t, now) || !f.matches(t.hwnd, WM_TIMER)) continue;
    if (!best) {
      best = &t;
      continue;
    }
    uint32_t late = now - t.due, best_late = now - best->due;
    if (late > best_late || (late == best_late && t.order < best->order)) best = &t;
  }
  return best;
}

bool take_message(MSG& out, const Filter& f, bool remove) {
  State& s = state();
  if (take_from(s.posted, f, remove, out)) return true;
  if (s.quit_posted && !f.hwnd && f.matches(HWND(), WM_QUIT)) {
    out = make_msg(HWND(), WM_QUIT, static_cast<WPARAM>(s.quit_code), 0);
    if (remove) s.quit_posted = false;
    return true;
  }
  if (take_from(s.input, f, remove, out)) {
    // A click activates the window it lands in before the window sees it.
    if (remove && is_button_down(out.message)) activate(top_level_of(out.hwnd), true);
    // The key state follows the key messages as they are handled (GetKeyState), so that
    // the Left of a queued Shift+Left sees Shift down.
    if (remove && is_key_message(out.message))
      s.keys_down[out.wParam & 0xFF] = is_key_down(out.message);
    return true;
  }
  paint_desktop();
  if (s.paint_pending > 0) {
    if (HWND h = find_paint(s.tops, f)) {
      out = make_msg(h, WM_PAINT, 0, 0);
      return true;
    }
  }
  const uint32_t now = backend().tick_count();
  if (Timer* t = due_timer(f, now)) {
    out = make_msg(t->hwnd, WM_TIMER, t->id, t->proc ? 1 : 0);
    if (remove) t->due = now + t->interval;
    return true;
  }
  return false;
}

bool any_paint_waiting() {
  State& s = state();
  if (!s.desktop_dirty.empty()) return true;
  if (s.paint_pending <= 0) return false;
  bool found = false;
  auto scan = [&](auto&& self, const std::vector<HWND>& list) -> void {
    for (HWND h : list) {
      if (found || !is_showing(h)) continue;
      if (needs_paint(*win(h))) {
        found = true;
        return;
      }
      self(self, win(h)->children);
    }
  };
  scan(scan, s.tops);
  return found;
}

}  // namespace

void post_input(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, uint8_t ch, int x, int y,
                bool dead) {
  state().cursor = {static_cast<int16_t>(x), static_cast<int16_t>(y)};
  MSG m = make_msg(hwnd, message, wParam, lParam);
  m.charCode = ch;
  m.deadKey = dead ? 1 : 0;
  MessageRing& input = state().input;
  // Moves are merged: only where the pointer is now matters, and a busy program must not
  // find its queue full of them.
  if (message == WM_MOUSEMOVE && !input.empty() && input.last().message == WM_MOUSEMOVE &&
      input.last().hwnd == hwnd) {
    input.last() = m;
    return;
  }
  input.push(m);
}

void kill_window_timers(HWND hwnd) {
  auto& timers = state().timers;
  timers.erase(
      std::remove_if(timers.begin(), timers.end(), [&](const Timer& t) { return t.hwnd == hwnd; }),
      timers.end());
}

}  // namespace plat::core

using namespace plat;
using namespace plat::core;

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (hwnd && !win(hwnd)) return FALSE;
  return state().posted.push(make_msg(hwnd, message, wParam, lParam)) ? TRUE : FALSE;
}

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return call_proc(hwnd, message, wParam, lParam);
}

void PostQuitMessage(int16_t exitCode) {
  State& s = state();
  s.quit_posted = true;
  s.quit_code = exitCode;
}

BOOL GetMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax) {
  if (!msg) return FALSE;
  const Filter f{hwnd, filterMin, filterMax};
  for (;;) {
    if (take_message(*msg, f, true)) return msg->message == WM_QUIT ? FALSE : TRUE;
    uint32_t due = 0;
    const bool has_deadline = next_timer_due(due);
    backend().idle(has_deadline, due);
  }
}

BOOL PeekMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags) {
  if (!msg) return FALSE;
  const Filter f{hwnd, filterMin, filterMax};
  for (;;) {
    if (take_message(*msg, f, (removeFlags & PM_REMOVE) != 0)) return TRUE;
    if (!backend().peek_waits()) return FALSE;
    uint32_t due = 0;
    const bool has_deadline = next_timer_due(due);
    backend().idle(has_deadline, due);
  }
}

BOOL TranslateMessage(const MSG* msg) {
  if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
  uint8_t ch = msg->charCode;
  if (msg->deadKey) return PostMessage(msg->hwnd, WM_DEADCHAR, ch, msg->lParam);
  // The control keys produce their control characters whatever the backend said.
  if (!ch && (msg->wParam == VK_RETURN || msg->wParam == VK_BACK || msg->wParam == VK_TAB ||
              msg->wParam == VK_ESCAPE)) {
    ch = static_cast<uint8_t>(msg->wParam);
  }
  if (!ch) return FALSE;
  UINT char_message = msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
  return PostMessage(msg->hwnd, char_message, ch, msg->lParam);
}

LRESULT DispatchMessage(const MSG* msg) {
  if (!msg) return 0;
  if (msg->message == WM_TIMER && msg->lParam) {
    for (const Timer& t : state().timers) {
      if (t.hwnd == msg->hwnd && t.id == msg->wParam && t.proc) {
        using TimerProc = void (*)(HWND, UINT, UINT, DWORD);
        reinterpret_cast<TimerProc>(t.proc)(msg->hwnd, WM_TIMER, t.id, msg->time);
        return 0;
      }
    }
    return 0;
  }
  return call_proc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

UINT SetTimer(HWND hwnd, UINT id, UINT elapseMs, FARPROC timerProc) {
  State& s = state();
  if (hwnd && !win(hwnd)) return 0;
  const uint32_t now = backend().tick_count();
  const uint32_t interval = std::max<uint32_t>(1, elapseMs);
  if (hwnd) {
    for (Timer& t : s.timers) {
      if (t.hwnd == hwnd && t.id == id) {
        t.interval = interval;
        t.due = now + interval;
        t.proc = timerProc;
        return id ? id : 1;
      }
    }
  }
  if (static_cast<int>(s.timers.size()) >= backend().timer_capacity()) return 0;
  if (!hwnd) {
    // A timer without a window gets an id of its own.
    auto taken = [&](UINT v) {
      return std::any_of(s.timers.begin(), s.timers.end(),
                         [&](const Timer& t) { return !t.hwnd && t.id == v; });
    };
    while (s.next_free_timer_id == 0 || taken(s.next_free_timer_id)) ++s.next_free_timer_id;
    id = s.next_free_timer_id++;
  }
  s.timers.push_back(Timer{hwnd, id, interval, now + interval, ++s.timer_order, timerProc});
  return id ? id : 1;
}

BOOL KillTimer(HWND hwnd, UINT id) {
  auto& timers = state().timers;
  auto it = std::find_if(timers.begin(), timers.end(),
                         [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
  if (it == timers.end()) return FALSE;
  timers.erase(it);
  return TRUE;
}

namespace plat {

bool next_timer_due(uint32_t& when) {
  const auto& timers = state().timers;
  if (timers.empty()) return false;
  const uint32_t now = backend().tick_count();
  const Timer* best = nullptr;
  for (const Timer& t : timers) {
    if (!best || static_cast<int32_t>(t.due - now) < static_cast<int32_t>(best->due - now)) {
      best = &t;
    }
  }
  when = best->due;
  return true;
}

void paint_waiting_windows() {
  const Filter any{HWND()};
  while (state().paint_pending > 0) {
    HWND h = find_paint(state().tops, any);
    if (!h) return;
    SendMessage(h, WM_PAINT, 0, 0);
  }
}

bool loop_idle() {
  State& s = state();
  if (!s.posted.empty() || s.quit_posted || !s.input.empty() || any_paint_waiting()) return false;
  const uint32_t now = backend().tick_count();
  return std::none_of(s.timers.begin(), s.timers.end(),
                      [&](const Timer& t) { return is_due(t, now); });
}

void pump_until_idle() {
  // A failed peek may still have done work (frames, the desktop); a second one in a row
  // means nothing is left that the loop can take.
  int misses = 0;
  while (!loop_idle()) {
    MSG m;
    if (!PeekMessage(&m, HWND(), 0, 0, PM_REMOVE)) {
      if (++misses > 1) break;
      continue;
    }
    misses = 0;
    if (m.message == WM_QUIT) {
      PostQuitMessage(static_cast<int16_t>(m.wParam));  // left for the program's own loop
      break;
    }
    TranslateMessage(&m);
    DispatchMessage(&m);
  }
}

void run_modal_loop(HWND modal_root, const bool& done, bool (*filter)(HWND, MSG*)) {
  State& s = state();
  s.modal_roots.push_back(modal_root);
  // The loop waits itself rather than in GetMessage, so that `done` set while it waits
  // (by whatever the backend does when idle) ends it at once.
  while (!done && win(modal_root)) {
    MSG m;
    if (!PeekMessage(&m, HWND(), 0, 0, PM_REMOVE)) {
      uint32_t due = 0;
      const bool has_deadline = next_timer_due(due);
      backend().idle(has_deadline, due);
      continue;
    }
    if (m.message == WM_QUIT) {
      PostQuitMessage(static_cast<int16_t>(m.wParam));  // the outer loop ends too
      break;
    }
    if (filter && filter(modal_root, &m)) continue;
    TranslateMessage(&m);
    DispatchMessage(&m);
  }
  s.modal_roots.pop_back();
}

bool key_is_down(WPARAM vk) { return state().keys_down[vk & 0xFF]; }

}  // namespace plat
