// The harness's script language: lines to commands, text escapes, key names to key events,
// and reading a script file.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "platform/backend/headless/keys.h"
#include "platform/backend/headless/script.h"

using namespace plat::headless;

namespace {

// One accepted line and the Command it must become. A command without numbers leaves a and b at 0,
// and one without text leaves text empty, so each row checks the unused fields too. The numbers
// are 64 bits wide because a clock value goes up to 4294967295, past a signed 32-bit integer.
struct GoodLine {
  const char* line;
  Op op;
  int64_t a, b;
  const char* text;
};

TEST(HarnessScript, ParsesEveryCommandForm) {
  const GoodLine cases[] = {
      {"screen 640 480", Op::Screen, 640, 480, ""},
      {"version 3 0", Op::Version, 3, 0, ""},
      {"clock 4294967295", Op::Clock, 4294967295, 0, ""},
      {"prev-instance", Op::PrevInstance, 0, 0, ""},
      {"timers 0", Op::Timers, 0, 0, ""},
      {"printer Office PDF,PDF,report.pdf", Op::Printer, 0, 0, "Office PDF,PDF,report.pdf"},
      {"printer none", Op::Printer, 0, 0, ""},
      {"type Hello, world", Op::Type, 0, 0, "Hello, world"},
      {"type a\\sb\\\\c\\r\\t\\b\\e\\x41", Op::Type, 0, 0,
       "a b\\c\r\t\b\x1B"
       "A"},
      {"type ", Op::Type, 0, 0, ""},
      {"pace 150", Op::Pace, 150, 0, ""},
      {"menu 305", Op::Menu, 305, 0, ""},
      {"click -3 12", Op::Click, -3, 12, ""},
      {"clickwin Hall of Fame 10 20", Op::ClickWin, 10, 20, "Hall of Fame"},
      {"press Try Again", Op::Press, 0, 0, "Try Again"},
      {"set 1301 Ann Lee\\s", Op::Set, 1301, 0, "Ann Lee "},
      {"set 1301", Op::Set, 1301, 0, ""},
      {"choose 1308 2", Op::Choose, 1308, 2, ""},
      {"check 1104", Op::Check, 1104, 0, ""},
      {"wait 1000", Op::Wait, 1000, 0, ""},
      {"resize 600 400", Op::Resize, 600, 400, ""},
      {"move -10 0", Op::Move, -10, 0, ""},
      {"quit", Op::Quit, 0, 0, ""},
      {"dump title", Op::DumpTitle, 0, 0, ""},
      {"dump windows", Op::DumpWindows, 0, 0, ""},
      {"dump pixel 5 7", Op::DumpPixel, 5, 7, ""},
      {"screenshot out/main.png", Op::Screenshot, 0, 0, "out/main.png"},
  };
  for (const GoodLine& g : cases) {
    Command c;
    std::string why;
    ASSERT_TRUE(parse_command(g.line, 9, c, why)) << g.line << ": " << why;
    EXPECT_EQ(c.op, g.op) << g.line;
    EXPECT_EQ(c.a, g.a) << g.line;
    EXPECT_EQ(c.b, g.b) << g.line;
    EXPECT_EQ(c.text, g.text) << g.line;
    EXPECT_EQ(c.line, 9);
  }
}

TEST(HarnessScript, RefusesMalformedLinesWithAReason) {
  struct Bad {
    const char* line;
    const char* reason;  // part of the message
  };
  // Several rows sit just outside a limit: 4294967296 is one more than 32 bits hold, and a screen
  // width of 0 is no screen. 30 February needs a check of its own, because mktime would turn it
  // into 2 March without complaint.
  const Bad cases[] = {
      {"jump 3", "unknown command \"jump\""},
      {"screen 640", "usage: screen W H"},
      {"screen 640  480", "usage: screen W H"},  // words are separated by one space
      {"screen 0 480", "usage: screen W H"},
      {"clock 4294967296", "usage: clock MS"},
      {"wait -1", "usage: wait MS"},
      {"wait 1x", "usage: wait MS"},
      {"quit now", "usage: quit"},
      {"type", "usage: type TEXT"},
      {"type \\q", "unknown escape \\q"},
      {"type ab\\", "a backslash ends the text"},
      {"type \\x4", "\\x needs two hexadecimal digits"},
      {"type \\x-1", "\\x needs two hexadecimal digits"},
      {"key Hyper+A", "unknown key \"Hyper+A\""},
      {"key F13", "unknown key \"F13\""},
      {"key Alt+", "unknown key \"Alt+\""},
      {"dump", "usage: dump"},
      {"dump pixel 3", "usage: dump"},
      {"dump menu 1", "usage: dump"},
      {"clickwin 10 20", "usage: clickwin NAME X Y"},
      {"date 2026-02-30 09:00:00", "not a date and time"},
      {"date 2026-01-02", "not a date and time"},
      {"printer", "usage: printer TEXT"},
  };
  for (const Bad& b : cases) {
    Command c;
    std::string why;
    EXPECT_FALSE(parse_command(b.line, 1, c, why)) << b.line;
    // Only a part of the message is compared, so its wording around the reason may change freely.
    EXPECT_NE(why.find(b.reason), std::string::npos) << b.line << " gave: " << why;
  }
}

TEST(HarnessScript, DateIsLocalTimeAndConfigurationIsTold) {
  Command c;
  std::string why;
  ASSERT_TRUE(parse_command("date 2026-03-04 05:06:07", 1, c, why)) << why;
  // Copied out at once, because localtime returns a pointer to storage that a later call may
  // overwrite.
  std::tm tm = *std::localtime(&c.date);
  // tm_year counts from 1900 and tm_mon from 0, so 126 and 2 stand for March 2026.
  EXPECT_EQ(tm.tm_year, 126);
  EXPECT_EQ(tm.tm_mon, 2);
  EXPECT_EQ(tm.tm_mday, 4);
  EXPECT_EQ(tm.tm_hour, 5);
  EXPECT_EQ(tm.tm_sec, 7);
  EXPECT_TRUE(is_configuration(Op::Date));
  EXPECT_TRUE(is_configuration(Op::Start));
  EXPECT_FALSE(is_configuration(Op::Type));
  EXPECT_FALSE(is_configuration(Op::DumpPixel));
}

// Flag bits of a key message's lParam: 30 says the key was down before and 31 that it is going up,
// so a release carries both. Bit 29 says Alt is held and bit 24 marks an extended key.
constexpr LPARAM kUp = static_cast<LPARAM>((1u << 30) | (1u << 31));
constexpr LPARAM kAlt = 1L << 29;
constexpr LPARAM kExt = 1L << 24;

// The low word is the repeat count, here 1, and the scan code starts at bit 16: data(0x38) is
// 0x00380001.
LPARAM data(uint32_t scan) { return static_cast<LPARAM>(1u | (scan << 16)); }

TEST(HarnessKeys, NamedKeysWithModifiersMakeTheirEvents) {
  KeyPress k;
  ASSERT_TRUE(parse_key_name("Alt+F", k));
  // The modifier goes down first and comes up last, so F is pressed and released while Alt is
  // held. Only the press of F carries the character. The last release has no kAlt, since by then
  // Alt is no longer down.
  std::vector<KeyEvent> alt_f = {
      {VK_MENU, true, data(0x38) | kAlt, 0},
      {'F', true, data(0x21) | kAlt, 'f'},
      {'F', false, data(0x21) | kAlt | kUp, 0},
      {VK_MENU, false, data(0x38) | kUp, 0},
  };
  EXPECT_EQ(key_events(k), alt_f);

  ASSERT_TRUE(parse_key_name("Shift+Ctrl+Tab", k));
  std::vector<KeyEvent> events = key_events(k);
  // Three keys, each with a press and a release. The presses come in the order Shift, Ctrl, Tab
  // and the releases in reverse, which puts Ctrl at index 4 and Shift at 5.
  ASSERT_EQ(events.size(), 6u);
  EXPECT_EQ(events[0].vk, VK_SHIFT);
  EXPECT_EQ(events[1].vk, VK_CONTROL);
  EXPECT_EQ(events[2].vk, VK_TAB);
  EXPECT_EQ(events[2].ch, 9);
  EXPECT_EQ(events[4].vk, VK_CONTROL);
  EXPECT_EQ(events[5].vk, VK_SHIFT);
}

TEST(HarnessKeys, KeyNamesGiveTheirKeyAndCharacter) {
  struct Case {
    const char* key_text;
    WPARAM vk;
    bool extended;
    uint8_t ch;
  };
  const Case cases[] = {
      {"f", 'F', false, 'f'},
      {"Shift+F", 'F', false, 'F'},
      {"Ctrl+C", 'C', false, 3},
      {"Ctrl+1", '1', false, 0},
      {"Shift+1", '1', false, '!'},
      {"Enter", VK_RETURN, false, 13},
      {"Escape", VK_ESCAPE, false, 27},
      {"Backspace", VK_BACK, false, 8},
      {"Space", VK_SPACE, false, ' '},
      {"Down", VK_DOWN, true, 0},
      {"F12", VK_F1 + 11, false, 0},
      {"KP7", VK_NUMPAD0 + 7, false, '7'},
      {"KP/", VK_DIVIDE, true, '/'},
      {"KP+", VK_ADD, false, '+'},
      {"Ctrl+KP+", VK_ADD, false, 0},
      {"KPEnter", VK_RETURN, true, 13},
      {"Alt+Enter", VK_RETURN, false, 13},
  };
  for (const Case& c : cases) {
    KeyPress k;
    ASSERT_TRUE(parse_key_name(c.key_text, k)) << c.key_text;
    EXPECT_EQ(k.vk, c.vk) << c.key_text;
    EXPECT_EQ(k.ch, c.ch) << c.key_text;
    std::vector<KeyEvent> events = key_events(k);
    const KeyEvent& down = events[events.size() / 2 - 1];
    EXPECT_EQ(down.vk, c.vk) << c.key_text;
    EXPECT_EQ((down.key_data & kExt) != 0, c.extended) << c.key_text;
  }
}

TEST(HarnessKeys, CharactersAreTypedOnTheirUsKeys) {
  struct Case {
    uint8_t c;
    WPARAM vk;
    bool shift;
  };
  const Case cases[] = {
      {'a', 'A', false},          {'Z', 'Z', true},           {'7', '7', false},
      {'(', '9', true},           {'?', VK_OEM_2, true},      {'/', VK_OEM_2, false},
      {'-', VK_OEM_MINUS, false}, {'"', VK_OEM_7, true},      {' ', VK_SPACE, false},
      {'\r', VK_RETURN, false},   {'\x1B', VK_ESCAPE, false},
  };
  for (const Case& c : cases) {
    KeyPress k = key_for_char(c.c);
    EXPECT_EQ(k.vk, c.vk) << c.c;
    EXPECT_EQ(k.shift, c.shift) << c.c;
    EXPECT_EQ(k.ch, c.c) << c.c;
  }
  // A character no key gives arrives as text of its own.
  KeyPress e_acute = key_for_char(0xE9);
  std::vector<KeyEvent> events = key_events(e_acute);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0], (KeyEvent{0, true, 1, 0xE9}));
}

TEST(HarnessScript, ReaderSkipsBlankAndCommentLinesAndCountsEveryLine) {
  // Six lines: the third ends in a carriage return that must be stripped, the fourth holds only
  // spaces, and the last has no newline yet must still be read. The size given below leaves out
  // the closing NUL.
  char text[] = "# a comment\n\nstart\r\n  \ntype x\nwait 5";
  std::FILE* f = fmemopen(text, std::strlen(text), "r");
  ASSERT_NE(f, nullptr);
  ScriptReader reader(f);
  std::string line;
  int no = 0;
  ASSERT_TRUE(reader.next(line, no));
  EXPECT_EQ(line, "start");
  EXPECT_EQ(no, 3);
  ASSERT_TRUE(reader.next(line, no));
  EXPECT_EQ(line, "type x");
  ASSERT_TRUE(reader.next(line, no));
  EXPECT_EQ(line, "wait 5");
  EXPECT_EQ(no, 6);
  EXPECT_FALSE(reader.next(line, no));
  EXPECT_EQ(reader.lines_read(), 6);
  std::fclose(f);
}

}  // namespace
