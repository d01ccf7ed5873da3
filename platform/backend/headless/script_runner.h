// Carries out the script against the running program. The program's message loop (or a
// modal loop inside it) calls on_idle() whenever it has nothing to do; each call does one
// thing: one key or mouse event, one step of the clock, or the next command. So after every
// event and command the loop runs until it is idle again before the script goes on, and a
// modal window that opens in between reads the next commands itself.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "platform/backend/headless/headless_backend.h"
#include "platform/backend/headless/script.h"

namespace plat::headless {

// Exit statuses of the harness besides the program's own.
constexpr int kStatusScriptError = 2;
constexpr int kStatusModalAtEnd = 3;

// Reads the configuration commands up to `start` into `config`. False after printing an
// error line (via `report`) for a bad line, a run command before start, or a script that
// ends before start.
bool read_configuration(ScriptReader& reader, HeadlessConfig& config,
                        void (*report)(std::string_view line));

// Text of a window or box written on one output line: line breaks as \n, tabs as \t,
// backslashes as \\.
std::string escape_field(std::string_view text);

class ScriptRunner {
 public:
  ScriptRunner(ScriptReader& reader, HeadlessBackend& backend)
      : reader_(reader), backend_(backend) {}

  void on_idle();

 private:
  // One event of an input command, delivered at its own idle moment.
  struct Step {
    enum class Kind { Key, Mouse, Advance } kind;
    KeyEvent key{};
    int x = 0, y = 0, button = 0;
    bool down = false;
    uint32_t ms = 0;
  };

  void carry_out(const Command& c);
  void carry_out_input(const Command& c);
  void carry_out_dialog(const Command& c);
  void carry_out_window(const Command& c);
  void carry_out_dump(const Command& c);
  void run_step(const Step& s);
  void queue_keys(const KeyPress& key);
  // The keys that type `ch` in the run's keyboard layout.
  void queue_char(char ch);
  void queue_click(int screen_x, int screen_y);
  void start_wait(uint32_t ms);
  void continue_wait();
  void end_of_script();
  void choose_menu(const Command& c);
  void dump_windows();
  void dump_pixel(const Command& c);
  void screenshot(const Command& c);
  HWND require_main(const Command& c);
  [[noreturn]] void fail(int line, const std::string& message);

  ScriptReader& reader_;
  HeadlessBackend& backend_;
  std::deque<Step> steps_;
  bool waiting_ = false;
  uint32_t wait_target_ = 0;
  uint32_t pace_ms_ = 0;
  // `quit` (or the end of the script) asked the program to close, from this line; from then
  // on only a message box or dialog raised by the closing reads commands.
  bool quit_sent_ = false;
  int quit_line_ = 0;
};

// Ends the harness now with `status`, output flushed. The program's state is abandoned as
// it stands: nothing of it runs after a failed script line.
[[noreturn]] void stop_harness(int status);

}  // namespace plat::headless
