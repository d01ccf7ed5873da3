#include "platform/backend/headless/script_runner.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/backend/headless/dumps.h"
#include "platform/internal/core.h"
#include "platform/internal/gdi.h"
#include "platform/internal/inspect.h"
#include "platform/internal/keyboard_layout.h"

namespace plat::headless {
namespace {

// Start date of a run whose script has no `date` command, so that such a run does not depend on
// the day it is made.
constexpr const char* kDefaultDate = "2026-01-02 09:00:00";

// The first word of the line, for messages: "dump pixel 3 4" gives "dump". Without a space find()
// returns npos and substr() takes the whole line.
std::string command_name(const std::string& line) { return line.substr(0, line.find(' ')); }

void apply_configuration(const Command& c, HeadlessConfig& config) {
  switch (c.op) {
    case Op::Screen:
      config.screen_width = static_cast<int>(c.a);
      config.screen_height = static_cast<int>(c.b);
      break;
    case Op::Version: config.version = static_cast<uint32_t>(c.a | (c.b << 8)); break;
    case Op::Clock: config.start_tick = static_cast<uint32_t>(c.a); break;
    case Op::Date: config.start_date = c.date; break;
    case Op::PrevInstance: config.previous_instance = true; break;
    case Op::NoSpeech: config.speech_service = false; break;
    case Op::Timers: config.timer_limit = static_cast<int>(c.a); break;
    case Op::Printer: config.printer = c.text; break;
    case Op::KeyboardLayout: config.keyboard_layout = c.text; break;
    default: break;
  }
}

// Left, top, width, height, not the right and bottom edges: a rectangle from 10,20 to 110,70
// prints as 10,20,100,50.
std::string rect_field(const Rect& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.width()) +
         "," + std::to_string(r.height());
}

// Visible windows topmost first: a window's children lie above it, so they come before it.
void collect_windows(HWND hwnd, std::vector<HWND>& out) {
  // Children are collected before the window itself is added, so a search from the front meets the
  // innermost window first.
  for (HWND child : child_windows(hwnd)) collect_windows(child, out);
  out.push_back(hwnd);
}

std::vector<HWND> visible_windows() {
  std::vector<HWND> all;
  for (HWND top : top_level_windows()) collect_windows(top, all);
  return all;
}

// Prints each line of a dump that comes as one text.
void report_lines(HeadlessBackend& out, const std::string& text) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    // Empty lines are dropped, and a last line without a line break is still printed, since its
    // end was set to the end of the text.
    if (end > start) out.report(std::string_view(text).substr(start, end - start));
    start = end + 1;
  }
}

}  // namespace

void stop_harness(int status) {
  // _Exit runs no destructors or exit handlers and need not flush open streams, so output still
  // buffered could be lost without this.
  std::fflush(stdout);
  std::_Exit(status);
}

std::string escape_field(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      // The backslash is doubled so that the result can be read back: a real line break becomes
      // \n, while a backslash followed by the letter n becomes \\n.
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default: out += c; break;
    }
  }
  return out;
}

bool read_configuration(ScriptReader& reader, HeadlessConfig& config,
                        void (*report)(std::string_view line)) {
  parse_date(kDefaultDate, config.start_date);
  auto error = [&](int line, const std::string& message) {
    report("error\t" + std::to_string(line) + "\t" + message);
    return false;
  };
  std::string line;
  int line_no = 0;
  while (reader.next(line, line_no)) {
    Command c;
    std::string why;
    if (!parse_command(line, line_no, c, why)) return error(line_no, why);
    if (c.op == Op::PrintHold) {
      config.print_hold = true;
      continue;
    }
    if (!is_configuration(c.op))
      return error(line_no, command_name(line) + " needs a running program: put it after start");
    if (c.op == Op::Start) return true;
    KEYBOARDLAYOUT layout;
    if (c.op == Op::KeyboardLayout && !layout_from_names(c.text, layout, why))
      return error(line_no, why);
    apply_configuration(c, config);
  }
  return error(reader.lines_read() + 1, "the script ends before start");
}

void ScriptRunner::fail(int line, const std::string& message) {
  backend_.report("error\t" + std::to_string(line) + "\t" + message);
  stop_harness(kStatusScriptError);
}

void ScriptRunner::on_idle() {
  // A wait in progress comes before the queue, so keys queued behind a paced character are held
  // until its time has passed.
  if (waiting_) {
    continue_wait();
    return;
  }
  if (!steps_.empty()) {
    // Taken off the queue first: the event may open a modal loop that goes on with the rest.
    Step s = steps_.front();
    steps_.pop_front();
    run_step(s);
    return;
  }
  // After `quit` only a message box or dialog the closing raised may read further commands.
  if (quit_sent_ && !inspect::topmost_modal())
    fail(quit_line_, "the program is still running after being asked to close");
  std::string line;
  int line_no = 0;
  if (!reader_.next(line, line_no)) {
    end_of_script();
    return;
  }
  Command c;
  std::string why;
  if (!parse_command(line, line_no, c, why)) fail(line_no, why);
  // A second `start` ends here too, as it counts as configuration.
  if (is_configuration(c.op)) fail(line_no, command_name(line) + " can only come before start");
  carry_out(c);
}

void ScriptRunner::end_of_script() {
  const int end_line = reader_.lines_read() + 1;
  // A job still held goes on to its end first, as after `print-go`.
  if (backend_.print_job_held()) {
    // Returns without closing anything, so the program can finish the job; the closing is left to
    // a later idle call that finds no job held.
    backend_.release_print_hold();
    return;
  }
  if (inspect::topmost_modal()) {
    backend_.report("error\t" + std::to_string(end_line) +
                    "\tthe script ended while a message box or dialog is open");
    stop_harness(kStatusModalAtEnd);
  }
  // Set before the close is sent, so that the next idle call without an open message box or dialog
  // reports the program as still running.
  quit_sent_ = true;
  quit_line_ = end_line;
  input_frame_action(FrameAction::Close);
}

void ScriptRunner::carry_out(const Command& c) {
  switch (c.op) {
    case Op::Type:
    case Op::Pace:
    case Op::Key:
    case Op::Click:
    case Op::ClickWin:
    case Op::Wait: carry_out_input(c); break;
    case Op::PrintHold: backend_.arm_print_hold(); break;
    case Op::PrintGo: backend_.release_print_hold(); break;
    case Op::Menu:
    case Op::Press:
    case Op::Set:
    case Op::Choose:
    case Op::Check: carry_out_dialog(c); break;
    case Op::Resize:
    case Op::Move:
    case Op::Minimize:
    case Op::Maximize:
    case Op::Restore:
    case Op::Close:
    case Op::Quit: carry_out_window(c); break;
    default: carry_out_dump(c); break;
  }
}

void ScriptRunner::carry_out_input(const Command& c) {
  switch (c.op) {
    case Op::Type:
      for (char ch : c.text) {
        queue_char(ch);
        if (pace_ms_) steps_.push_back({.kind = Step::Kind::Advance, .ms = pace_ms_});
      }
      break;
    case Op::Pace: pace_ms_ = static_cast<uint32_t>(c.a); break;
    case Op::Key: queue_keys(c.key); break;
    case Op::Click: {
      Rect client = window_client(require_main(c));
      queue_click(client.left + static_cast<int>(c.a), client.top + static_cast<int>(c.b));
      break;
    }
    case Op::ClickWin:
      for (HWND hwnd : visible_windows()) {
        if (window_text(hwnd) != c.text) continue;
        Rect client = window_client(hwnd);
        queue_click(client.left + static_cast<int>(c.a), client.top + static_cast<int>(c.b));
        return;
      }
      fail(c.line, "no visible window is named \"" + c.text + "\"");
    case Op::Wait: start_wait(static_cast<uint32_t>(c.a)); break;
    default: break;
  }
}

void ScriptRunner::carry_out_dialog(const Command& c) {
  std::string why;
  bool done = false;
  const int id = static_cast<int>(c.a);
  switch (c.op) {
    case Op::Menu: choose_menu(c); return;
    case Op::Press: done = inspect::press(c.text, why); break;
    case Op::Set:
      done = inspect::select_edit(id, why);
      // Typed as `type` types, without its pace.
      if (done)
        for (char ch : c.text) queue_char(ch);
      break;
    case Op::Choose: done = inspect::choose(id, static_cast<int>(c.b), why); break;
    case Op::Check: done = inspect::check(id, why); break;
    default: break;
  }
  if (!done) fail(c.line, why);
}

void ScriptRunner::choose_menu(const Command& c) {
  const char* refusal = "missing";
  switch (inspect::choose_menu(require_main(c), static_cast<int>(c.a))) {
    case inspect::MenuChoice::Chosen: return;
    case inspect::MenuChoice::Missing: break;
    case inspect::MenuChoice::Grayed: refusal = "grayed"; break;
    case inspect::MenuChoice::MainDisabled:
      fail(c.line, "the main window is disabled while a dialog or message box is open");
  }
  backend_.report("refused\tmenu\t" + std::to_string(c.a) + "\t" + refusal);
}

void ScriptRunner::carry_out_window(const Command& c) {
  switch (c.op) {
    case Op::Resize: {
      HWND main = require_main(c);
      Rect frame = window_frame(main), client = window_client(main);
      frame.right += static_cast<int>(c.a) - client.width();
      frame.bottom += static_cast<int>(c.b) - client.height();
      input_main_frame(frame);
      break;
    }
    case Op::Move: {
      Rect frame = window_frame(require_main(c));
      input_main_frame(
          frame.offset(static_cast<int>(c.a) - frame.left, static_cast<int>(c.b) - frame.top));
      break;
    }
    case Op::Minimize: input_frame_action(FrameAction::Minimize); break;
    case Op::Maximize: input_frame_action(FrameAction::Maximize); break;
    case Op::Restore: input_frame_action(FrameAction::Restore); break;
    case Op::Close: input_frame_action(FrameAction::Close); break;
    case Op::Quit:
      quit_sent_ = true;
      quit_line_ = c.line;
      input_frame_action(FrameAction::Close);
      break;
    default: break;
  }
}

void ScriptRunner::carry_out_dump(const Command& c) {
  std::string out, why;
  switch (c.op) {
    case Op::DumpTitle:
      backend_.report("title\t" + escape_field(window_text(require_main(c))));
      break;
    case Op::DumpMenu: {
      HWND main = require_main(c);
      out = dump_menu(main);
      if (out.empty() && window_menu(main)) fail(c.line, "the main window's menu cannot be read");
      report_lines(backend_, out);
      break;
    }
    case Op::DumpDialog:
      if (!dump_dialog(out, why)) fail(c.line, why);
      report_lines(backend_, out);
      break;
    case Op::DumpWindows: dump_windows(); break;
    case Op::DumpReport:
      if (!run_report(c.text, [this](std::string_view line) { backend_.report(line); })) {
        fail(c.line, "the program gives no " + c.text + " report");
      }
      break;
    case Op::DumpPixel:
    case Op::DumpScreenPixel: dump_pixel(c); break;
    case Op::Screenshot:
    case Op::ScreenshotScreen: screenshot(c); break;
    default: break;
  }
}

void ScriptRunner::dump_windows() {
  for (HWND hwnd : visible_windows())
    backend_.report("window\t" + window_class_name(hwnd) + "\t" + escape_field(window_text(hwnd)) +
                    "\t" + rect_field(window_frame(hwnd)));
}

// `dump pixel` reads the main window's client area, `dump screen-pixel` the whole screen.
void ScriptRunner::dump_pixel(const Command& c) {
  const Rect screen = backend_.screen_rect();
  const bool whole = c.op == Op::DumpScreenPixel;
  const Rect area = whole ? screen : window_client(require_main(c)).intersect(screen);
  const int x = (whole ? 0 : area.left) + static_cast<int>(c.a);
  const int y = (whole ? 0 : area.top) + static_cast<int>(c.b);
  if (!area.contains(x, y)) {
    fail(c.line, whole ? "the point is not on the screen"
                       : "the point is not in the main window's client area on the screen");
  }
  const Surface s = backend_.screen();
  char line[64];
  std::snprintf(line, sizeof line, "pixel	%lld	%lld	%06X", static_cast<long long>(c.a),
                static_cast<long long>(c.b), s.row(y - screen.top)[x - screen.left] & 0xFFFFFFu);
  backend_.report(line);
}

// `screenshot` shows the main window's client area, `screenshot-screen` the whole screen.
void ScriptRunner::screenshot(const Command& c) {
  const Rect screen = backend_.screen_rect();
  const Rect part =
      c.op == Op::ScreenshotScreen ? screen : window_client(require_main(c)).intersect(screen);
  if (part.empty()) fail(c.line, "the main window's client area is not on the screen");
  if (!write_png(c.text, backend_.screen(), part.offset(-screen.left, -screen.top),
                 backend_.zoom()))
    fail(c.line, "cannot write \"" + c.text + "\"");
}

HWND ScriptRunner::require_main(const Command& c) {
  HWND main = main_window();
  // fail() does not return, so callers can use the result without testing it for null.
  if (!main) fail(c.line, "the program has no main window");
  return main;
}

void ScriptRunner::queue_keys(const KeyPress& key) {
  for (const KeyEvent& e : key_events(key)) steps_.push_back({.kind = Step::Kind::Key, .key = e});
}

void ScriptRunner::queue_char(char ch) {
  const CharKeys keys = keys_for_char(static_cast<uint8_t>(ch), backend_.layout());
  for (int i = 0; i < keys.count; ++i) queue_keys(keys.keys[i]);
}

void ScriptRunner::queue_click(int screen_x, int screen_y) {
  // The pointer moves there first, as a hand on the mouse would.
  const Step move{.kind = Step::Kind::Mouse, .x = screen_x, .y = screen_y};
  // Both copies keep the move's position. The move itself has button 0; the press has button 1
  // down and the release button 1 up.
  Step press = move, release = move;
  press.button = release.button = 1;
  press.down = true;
  steps_.push_back(move);
  steps_.push_back(press);
  steps_.push_back(release);
}

void ScriptRunner::run_step(const Step& s) {
  switch (s.kind) {
    case Step::Kind::Key:
      input_key(s.key.vk, s.key.down, s.key.key_data, s.key.ch, s.key.dead);
      break;
    case Step::Kind::Mouse: input_mouse(s.x, s.y, s.button, s.down); break;
    case Step::Kind::Advance: start_wait(s.ms); break;
  }
}

void ScriptRunner::start_wait(uint32_t ms) {
  waiting_ = true;
  // The sum may wrap past 2^32; next_stop() compares by differences, so the wait keeps its length.
  wait_target_ = backend_.clock().tick() + ms;
  continue_wait();
}

void ScriptRunner::continue_wait() {
  uint32_t due = 0;
  const bool has_due = next_timer_due(due);
  // At tick 1000, a wait of 500 with a timer due at 1200 stops at 1200 and stays pending, so the
  // loop can deliver the timer; the next idle call goes on to 1500. A wait of 0 ends at once.
  const uint32_t stop = next_stop(backend_.clock().tick(), wait_target_, has_due, due);
  backend_.clock().advance_to(stop);
  if (stop == wait_target_) waiting_ = false;
}

}  // namespace plat::headless
