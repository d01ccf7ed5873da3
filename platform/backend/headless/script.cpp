#include "platform/backend/headless/script.h"

#include <cctype>
#include <charconv>
#include <vector>

namespace plat::headless {
namespace {

// How a command's arguments are read.
enum class Args {
  None,
  Numbers,      // `count` numbers between `min` and `max`
  Rest,         // the rest of the line, as it is
  RestEscaped,  // the rest of the line, escapes resolved (type)
  IdRest,       // a number, then the rest of the line escaped (set)
  NameXY,       // a name (spaces allowed), then X Y (clickwin)
  KeyName,
  Date,
  Dump,
};

// count, min and max matter only to the forms that read numbers. One range serves both numbers of
// a command, so "screen" holds width and height alike to 1..8192.
struct Grammar {
  const char* name;
  Op op;
  Args args;
  int count;
  int64_t min, max;
  const char* usage;
};

constexpr int64_t kCoord = 32767;
constexpr int64_t kU32 = 4294967295;

constexpr Grammar kGrammar[] = {
    {"screen", Op::Screen, Args::Numbers, 2, 1, 8192, "screen W H"},
    {"version", Op::Version, Args::Numbers, 2, 0, 255, "version MAJOR MINOR"},
    {"clock", Op::Clock, Args::Numbers, 1, 0, kU32, "clock MS"},
    {"date", Op::Date, Args::Date, 0, 0, 0, "date YYYY-MM-DD HH:MM:SS"},
    {"prev-instance", Op::PrevInstance, Args::None, 0, 0, 0, "prev-instance"},
    {"no-speech", Op::NoSpeech, Args::None, 0, 0, 0, "no-speech"},
    {"timers", Op::Timers, Args::Numbers, 1, 0, 32767, "timers N"},
    {"printer", Op::Printer, Args::Rest, 0, 0, 0, "printer TEXT"},
    {"keyboard-layout", Op::KeyboardLayout, Args::Rest, 0, 0, 0,
     "keyboard-layout LAYOUT[,VARIANT]"},
    {"start", Op::Start, Args::None, 0, 0, 0, "start"},
    {"print-hold", Op::PrintHold, Args::None, 0, 0, 0, "print-hold"},
    {"type", Op::Type, Args::RestEscaped, 0, 0, 0, "type TEXT"},
    {"pace", Op::Pace, Args::Numbers, 1, 0, kU32, "pace MS"},
    {"key", Op::Key, Args::KeyName, 0, 0, 0, "key KEY"},
    {"menu", Op::Menu, Args::Numbers, 1, 0, 65535, "menu ID"},
    {"click", Op::Click, Args::Numbers, 2, -kCoord, kCoord, "click X Y"},
    {"clickwin", Op::ClickWin, Args::NameXY, 2, -kCoord, kCoord, "clickwin NAME X Y"},
    {"press", Op::Press, Args::Rest, 0, 0, 0, "press LABEL"},
    {"set", Op::Set, Args::IdRest, 1, -32768, 65535, "set ID TEXT"},
    {"choose", Op::Choose, Args::Numbers, 2, 0, 65535, "choose ID INDEX"},
    {"check", Op::Check, Args::Numbers, 1, -32768, 65535, "check ID"},
    {"wait", Op::Wait, Args::Numbers, 1, 0, kU32, "wait MS"},
    {"print-go", Op::PrintGo, Args::None, 0, 0, 0, "print-go"},
    {"resize", Op::Resize, Args::Numbers, 2, 1, kCoord, "resize W H"},
    {"move", Op::Move, Args::Numbers, 2, -kCoord, kCoord, "move X Y"},
    {"minimize", Op::Minimize, Args::None, 0, 0, 0, "minimize"},
    {"maximize", Op::Maximize, Args::None, 0, 0, 0, "maximize"},
    {"restore", Op::Restore, Args::None, 0, 0, 0, "restore"},
    {"close", Op::Close, Args::None, 0, 0, 0, "close"},
    {"quit", Op::Quit, Args::None, 0, 0, 0, "quit"},
    {"dump", Op::DumpTitle, Args::Dump, 0, -kCoord, kCoord,
     "dump title|menu|dialog|windows|lesson|history|pixel X Y|screen-pixel X Y"},
    {"screenshot", Op::Screenshot, Args::Rest, 0, 0, 0, "screenshot FILE"},
    {"screenshot-screen", Op::ScreenshotScreen, Args::Rest, 0, 0, 0, "screenshot-screen FILE"},
};

// Splits at each single space and keeps empty words: two spaces in a row give an empty word
// between them, and an empty text gives one empty word. Number parsing refuses empty words, so
// doubled spaces between numbers are an error.
std::vector<std::string_view> split_words(std::string_view s) {
  std::vector<std::string_view> words;
  size_t start = 0;
  for (;;) {
    size_t space = s.find(' ', start);
    words.push_back(s.substr(start, space == std::string_view::npos ? space : space - start));
    if (space == std::string_view::npos) return words;
    start = space + 1;
  }
}

bool parse_number(std::string_view word, int64_t min, int64_t max, int64_t& out) {
  if (word.empty()) return false;
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, out);
  // The whole word must be used up, so "12x" fails although from_chars reads 12 from it. out may
  // already be changed when the range test fails.
  return ec == std::errc() && ptr == end && out >= min && out <= max;
}

// Reads `count` numbers from `words` starting at `first` into a and b.
bool parse_numbers(const std::vector<std::string_view>& words, size_t first, const Grammar& g,
                   Command& out) {
  // Demands an exact word count, so surplus arguments fail as missing ones do. There are only two
  // slots, so count must not exceed 2.
  if (words.size() != first + static_cast<size_t>(g.count)) return false;
  int64_t* slots[] = {&out.a, &out.b};
  for (int i = 0; i < g.count; ++i)
    if (!parse_number(words[first + i], g.min, g.max, *slots[i])) return false;
  return true;
}

bool parse_dump(const std::vector<std::string_view>& words, const Grammar& g, Command& out) {
  if (words.size() < 2) return false;
  struct What {
    const char* name;
    Op op;
  };
  static constexpr What kWhat[] = {
      {"title", Op::DumpTitle},   {"menu", Op::DumpMenu},
      {"dialog", Op::DumpDialog}, {"windows", Op::DumpWindows},
      {"pixel", Op::DumpPixel},   {"screen-pixel", Op::DumpScreenPixel},
      {"lesson", Op::DumpReport}, {"history", Op::DumpReport}};
  for (const What& w : kWhat) {
    if (words[1] != w.name) continue;
    out.op = w.op;
    if (w.op == Op::DumpReport) out.text = w.name;
    if (w.op != Op::DumpPixel && w.op != Op::DumpScreenPixel) return words.size() == 2;
    Grammar pixel = g;
    pixel.count = 2;
    return parse_numbers(words, 2, pixel, out);
  }
  return false;
}

bool parse_args(const Grammar& g, std::string_view rest, bool has_rest, Command& out,
                std::string& why) {
  std::vector<std::string_view> words = split_words(rest);
  words.insert(words.begin(), g.name);
  switch (g.args) {
    case Args::None: return !has_rest;
    case Args::Numbers: return has_rest && parse_numbers(words, 1, g, out);
    case Args::Rest: out.text = rest; return has_rest && !rest.empty();
    case Args::RestEscaped: return has_rest && unescape_text(rest, out.text, why);
    case Args::IdRest: {
      size_t space = rest.find(' ');
      std::string_view id = rest.substr(0, space);
      if (!has_rest || !parse_number(id, g.min, g.max, out.a)) return false;
      return space == std::string_view::npos ||
             unescape_text(rest.substr(space + 1), out.text, why);
    }
    case Args::NameXY: {
      if (!has_rest || words.size() < 4) return false;
      if (!parse_numbers(words, words.size() - 2, g, out)) return false;
      const size_t xy_length = words[words.size() - 2].size() + 1 + words.back().size();
      out.text = rest.substr(0, rest.size() - xy_length - 1);
      return !out.text.empty();
    }
    case Args::KeyName:
      if (!has_rest || words.size() != 2) return false;
      if (!parse_key_name(rest, out.key)) {
        why = "unknown key \"" + std::string(rest) + "\"";
        return false;
      }
      return true;
    case Args::Date:
      if (!has_rest || !parse_date(rest, out.date)) {
        why =
            "not a date and time: \"" + std::string(rest) + "\" (usage: date YYYY-MM-DD HH:MM:SS)";
        return false;
      }
      return true;
    case Args::Dump: return parse_dump(words, g, out);
  }
  return false;
}

}  // namespace

bool is_configuration(Op op) {
  switch (op) {
    case Op::Screen:
    case Op::Version:
    case Op::Clock:
    case Op::Date:
    case Op::PrevInstance:
    case Op::NoSpeech:
    case Op::Timers:
    case Op::Printer:
    case Op::KeyboardLayout:
    case Op::Start: return true;
    default: return false;
  }
}

// why must be empty on entry: it is not cleared here, and the usage text is filled in only when it
// is still empty.
bool parse_command(std::string_view line, int line_no, Command& out, std::string& why) {
  out = Command{};
  out.line = line_no;
  size_t space = line.find(' ');
  std::string_view name = line.substr(0, space);
  const bool has_rest = space != std::string_view::npos;
  std::string_view rest = has_rest ? line.substr(space + 1) : std::string_view{};
  for (const Grammar& g : kGrammar) {
    if (name != g.name) continue;
    out.op = g.op;
    if (parse_args(g, rest, has_rest, out, why)) {
      // "printer none" becomes an empty text, which is how HeadlessConfig marks the lack of a
      // printer.
      if (out.op == Op::Printer && out.text == "none") out.text.clear();
      return true;
    }
    if (why.empty()) why = std::string("usage: ") + g.usage;
    return false;
  }
  why = "unknown command \"" + std::string(name) + "\"";
  return false;
}

bool parse_date(std::string_view text, std::time_t& out) {
  int y, mo, d, h, mi, s;
  char tail;
  std::string copy(text);
  // The final %c catches trailing characters: exactly six conversions means that nothing follows
  // the seconds. The length test rules out shortened fields such as "2024-1-5".
  if (text.size() != 19 ||
      std::sscanf(copy.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6)
    return false;
  std::tm tm{};
  tm.tm_year = y - 1900;
  tm.tm_mon = mo - 1;
  tm.tm_mday = d;
  tm.tm_hour = h;
  tm.tm_min = mi;
  tm.tm_sec = s;
  // Lets mktime work out whether daylight saving time applies on that date.
  tm.tm_isdst = -1;
  // Copied before the call because mktime rewrites its argument; the comparison below needs the
  // fields as they were given.
  std::tm asked = tm;
  out = std::mktime(&tm);
  // mktime normalises out-of-range fields (February 30th): such a date is not a date.
  return out != static_cast<std::time_t>(-1) && tm.tm_year == asked.tm_year &&
         tm.tm_mon == asked.tm_mon && tm.tm_mday == asked.tm_mday && tm.tm_hour == asked.tm_hour &&
         tm.tm_min == asked.tm_min && tm.tm_sec == asked.tm_sec;
}

bool unescape_text(std::string_view text, std::string& out, std::string& why) {
  out.clear();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    if (++i == text.size()) {
      why = "a backslash ends the text (write \\\\ for a backslash)";
      return false;
    }
    switch (text[i]) {
      case '\\': out += '\\'; break;
      case 's': out += ' '; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 'b': out += '\b'; break;
      case 'e': out += '\x1B'; break;
      case 'x': {
        int code = 0;
        std::string_view hex = text.substr(i + 1, 2);
        if (hex.size() != 2 || !std::isxdigit(static_cast<unsigned char>(hex[0])) ||
            !std::isxdigit(static_cast<unsigned char>(hex[1]))) {
          why = "\\x needs two hexadecimal digits";
          return false;
        }
        std::from_chars(hex.data(), hex.data() + 2, code, 16);
        out += static_cast<char>(code);
        i += 2;
        break;
      }
      default: why = std::string("unknown escape \\") + text[i]; return false;
    }
  }
  return true;
}

bool ScriptReader::next(std::string& line, int& line_no) {
  for (;;) {
    line.clear();
    int c;
    bool any = false;
    while ((c = std::fgetc(in_)) != EOF && c != '\n') {
      line += static_cast<char>(c);
      any = true;
    }
    // Only an end of file with nothing read before it ends the script; a last line without a
    // newline is still delivered.
    if (!any && c == EOF) return false;
    // Counted before blank and comment lines are skipped, so the number matches the line's place
    // in the script.
    ++line_no_;
    if (!line.empty() && line.back() == '\r') line.pop_back();  // a script saved with CRLF
    // A '#' starts a comment only in the first column; after leading blanks the line is delivered
    // as a command.
    if (line.find_first_not_of(" \t") == std::string::npos || line[0] == '#') continue;
    line_no = line_no_;
    return true;
  }
}

}  // namespace plat::headless
