// The harness's script: reading its lines and parsing each into a command. Parsing knows
// nothing of the running program; a parsed command is carried out by the script runner.
#pragma once

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>
#include <string_view>

#include "platform/backend/headless/keys.h"

namespace plat::headless {

enum class Op {
  // Before start.
  Screen,
  Version,
  Clock,
  Date,
  PrevInstance,
  NoSpeech,
  Timers,
  Printer,
  KeyboardLayout,
  Start,
  // Before or after start.
  PrintHold,
  // Input.
  Type,
  Pace,
  Key,
  Menu,
  Click,
  ClickWin,
  Press,
  Set,
  Choose,
  Check,
  Wait,
  PrintGo,
  Resize,
  Move,
  Minimize,
  Maximize,
  Restore,
  Close,
  Quit,
  // Looking.
  DumpTitle,
  DumpMenu,
  DumpDialog,
  DumpWindows,
  DumpPixel,
  DumpScreenPixel,
  DumpReport,  // a report the program registered, named by the text
  Screenshot,
  ScreenshotScreen,
};

struct Command {
  Op op = Op::Start;
  int line = 0;
  // Numbers in the order the command takes them (W H, X Y, MAJOR MINOR, ID INDEX, MS).
  int64_t a = 0, b = 0;
  // The text argument: typed text with its escapes resolved, a label, a window name, a
  // file name, a printer entry ("" for `printer none`).
  std::string text;
  KeyPress key;          // `key`
  std::time_t date = 0;  // `date`, as local time
};

// Whether the command belongs before `start` (configuration) or after it.
bool is_configuration(Op op);

// Parses one script line (neither blank nor a comment). False with a message for `why`.
bool parse_command(std::string_view line, int line_no, Command& out, std::string& why);

// "YYYY-MM-DD HH:MM:SS" as local time. False when it is not a valid date and time.
bool parse_date(std::string_view text, std::time_t& out);

// The escapes of `type` and `set`: \\ \s \r \t \b \e \xHH. False with a message.
bool unescape_text(std::string_view text, std::string& out, std::string& why);

// Reads a script line by line, skipping blank lines and comments, as the run asks for them
// (standard input can be fed while the program runs).
class ScriptReader {
 public:
  explicit ScriptReader(std::FILE* in) : in_(in) {}
  // The next command line and its line number; false at the end of the script.
  bool next(std::string& line, int& line_no);
  // The number of lines read so far.
  int lines_read() const { return line_no_; }

 private:
  std::FILE* in_;
  int line_no_ = 0;
};

}  // namespace plat::headless
