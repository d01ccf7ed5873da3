// The keyboard layout tables compiled from xkb names: what keys type at each level, dead
// keys, how characters are typed, and the harness's typing in a layout.
#include <gtest/gtest.h>

#include <string>

#include "platform/backend/headless/keys.h"
#include "platform/internal/keyboard_layout.h"

using namespace plat;

namespace {

// Key positions by their place on a US keyboard.
constexpr int kGrave = KL_ROW_DIGITS, kTwo = KL_ROW_DIGITS + 2, kSeven = KL_ROW_DIGITS + 7;
constexpr int kEquals = KL_ROW_DIGITS + 12;
constexpr int kQ = KL_ROW_TOP, kE = KL_ROW_TOP + 2, kY = KL_ROW_TOP + 5, kO = KL_ROW_TOP + 8;
constexpr int kLeftBracket = KL_ROW_TOP + 10, kBackslash = KL_ROW_TOP + 12;
constexpr int kA = KL_ROW_HOME, kSemicolon = KL_ROW_HOME + 9, kQuote = KL_ROW_HOME + 10;
constexpr int kZ = KL_ROW_BOTTOM, kSlash = KL_ROW_BOTTOM + 9;

KEYBOARDLAYOUT compiled(const char* names) {
  KEYBOARDLAYOUT layout;
  std::string why;
  EXPECT_TRUE(layout_from_names(names, layout, why)) << names << ": " << why;
  return layout;
}

// A key's three levels as text: each character, a dead key's accent followed by '*', '-' for
// nothing.
std::string levels(const KEYBOARDLAYOUT& layout, int position) {
  std::string out;
  for (const KEYCAP& cap : layout.keys[position]) {
    out += cap.ch ? static_cast<char>(cap.ch) : '-';
    if (cap.dead) out += '*';
  }
  return out;
}

TEST(KeyboardLayout, KeysAtEachLevel) {
  struct Case {
    const char* names;
    const char* description;
    int position;
    const char* levels;
  };
  const Case cases[] = {
      {"us", "English (US)", kGrave, "`~-"},
      {"us", "English (US)", kTwo, "2@-"},
      {"us", "English (US)", kZ, "zZ-"},
      {"us", "English (US)", KL_SPACE, " --"},
      {"de", "German", kGrave, "^*\xB0-"},
      {"de", "German", kSeven, "7/{"},
      {"de", "German", kEquals, "\xB4*`*\xB8*"},
      {"de", "German", kQ, "qQ@"},
      {"de", "German", kY, "zZ-"},
      {"de", "German", kSemicolon + 1, "\xE4\xC4^*"},
      {"de", "German", kZ, "yY\xBB"},
      {"de", "German", KL_ISO_EXTRA, "<>|"},
      {"fr", "French", kTwo,
       "\xE9"
       "2~"},
      {"fr", "French", kQ, "aA\xE6"},
      {"fr", "French", kLeftBracket, "^*\xA8*\xA8*"},
      {"fr", "French", kA, "qQ@"},
      {"fr", "French", kSemicolon, "mM\xB5"},
      {"gb", "English (UK)", kTwo, "2\"\xB2"},
      {"gb", "English (UK)", kQuote, "'@^*"},
      {"gb", "English (UK)", kBackslash, "#~`*"},
      {"gb", "English (UK)", KL_ISO_EXTRA, "\\||"},
      {"us,colemak", "English (Colemak)", kE, "fF\xE3"},
      {"us,colemak", "English (Colemak)", kSemicolon, "oO\xF3"},
      {"us,colemak", "English (Colemak)", kO, "yY\xFC"},
      {"us,dvorak", "English (Dvorak)", kQ, "'\"-"},
      {"us,dvorak", "English (Dvorak)", kSlash, "zZ-"},
      {"us,dvorak", "English (Dvorak)", kLeftBracket, "/?-"},
  };
  for (const Case& c : cases) {
    const KEYBOARDLAYOUT layout = compiled(c.names);
    EXPECT_STREQ(layout.description, c.description) << c.names;
    EXPECT_EQ(levels(layout, c.position), c.levels) << c.names << " position " << c.position;
  }
}

TEST(KeyboardLayout, HowCharactersAreTyped) {
  struct Case {
    const char* names;
    unsigned char ch;
    KEYSTROKE stroke;
  };
  const Case cases[] = {
      {"us", 'y', {kY, KL_PLAIN, -1, -1}},
      {"us", 'Z', {kZ, KL_SHIFT, -1, -1}},
      {"us", '{', {kLeftBracket, KL_SHIFT, -1, -1}},
      {"de", 'y', {kZ, KL_PLAIN, -1, -1}},
      {"de", 'Z', {kY, KL_SHIFT, -1, -1}},
      {"de", '@', {kQ, KL_ALTGR, -1, -1}},
      {"de", '{', {kSeven, KL_ALTGR, -1, -1}},
      {"de", '^', {KL_SPACE, KL_PLAIN, kGrave, KL_PLAIN}},
      {"de", 0xFC, {kLeftBracket, KL_PLAIN, -1, -1}},   // u with diaeresis: a key of its own
      {"de", 0xE9, {kE, KL_PLAIN, kEquals, KL_PLAIN}},  // e acute: the dead acute, then e
      {"fr", '^', {KL_SPACE, KL_PLAIN, kLeftBracket, KL_PLAIN}},  // before AltGr and 9
      {"fr", 0xFC, {kY + 1, KL_PLAIN, kLeftBracket, KL_SHIFT}},   // the dead diaeresis, then u
      {"fr", 'Z', {kQ + 1, KL_SHIFT, -1, -1}},
      {"gb", '@', {kQuote, KL_SHIFT, -1, -1}},
      {"us,colemak", 'y', {kO, KL_PLAIN, -1, -1}},
      {"us,dvorak", 'Z', {kSlash, KL_SHIFT, -1, -1}},
  };
  for (const Case& c : cases) {
    const KEYSTROKE s = compiled(c.names).strokes[c.ch];
    EXPECT_EQ(s.position, c.stroke.position) << c.names << " " << int(c.ch);
    EXPECT_EQ(s.level, c.stroke.level) << c.names << " " << int(c.ch);
    EXPECT_EQ(s.deadPosition, c.stroke.deadPosition) << c.names << " " << int(c.ch);
    EXPECT_EQ(s.deadLevel, c.stroke.deadLevel) << c.names << " " << int(c.ch);
  }
}

TEST(KeyboardLayout, CharactersNoKeyTypes) {
  for (const char* names : {"us", "de"}) {
    const KEYBOARDLAYOUT layout = compiled(names);
    EXPECT_EQ(layout.strokes[0x8C].position, -1) << names;  // OE ligature
    EXPECT_EQ(layout.strokes['\r'].position, -1) << names;  // not a key of the main block's
  }
  EXPECT_EQ(compiled("us").strokes[0xFC].position, -1);
}

TEST(KeyboardLayout, UnknownNamesAreRefusedWithTheirName) {
  struct Case {
    const char* names;
    const char* why;
  };
  const Case cases[] = {
      {"xx", "the system has no keyboard layout 'xx'"},
      {"us,nosuchvariant", "the system has no keyboard layout 'us,nosuchvariant'"},
      {"de(nodeadkeys)", "keyboard layout 'de(nodeadkeys)' is not LAYOUT or LAYOUT,VARIANT"},
      {"de,", "keyboard layout 'de,' is not LAYOUT or LAYOUT,VARIANT"},
      {"../de", "keyboard layout '../de' is not LAYOUT or LAYOUT,VARIANT"},
  };
  for (const Case& c : cases) {
    KEYBOARDLAYOUT layout;
    std::string why;
    EXPECT_FALSE(layout_from_names(c.names, layout, why)) << c.names;
    EXPECT_EQ(why, c.why);
  }
}

TEST(KeyboardLayout, ScanCodesOfPositions) {
  EXPECT_EQ(scan_of_key_position(kQ), 0x10);
  EXPECT_EQ(scan_of_key_position(KL_ISO_EXTRA), 0x56);
  for (int p = 0; p < KL_POSITIONS; ++p)
    EXPECT_EQ(key_position_of_scan(scan_of_key_position(p)), p);
  EXPECT_EQ(key_position_of_scan(0x1C), -1);  // Enter
}

// The harness types a character with the keys of its layout: the German z is the key where
// a US keyboard has Y, and a circumflex is the dead key and the space bar.
TEST(KeyboardLayout, HarnessTypesWithTheLayoutsKeys) {
  const KEYBOARDLAYOUT de = compiled("de");
  const auto [z, z_count] = headless::keys_for_char('Z', de);
  ASSERT_EQ(z_count, 1);
  EXPECT_EQ(z[0].vk, WPARAM('Z'));
  EXPECT_EQ(z[0].scan, 0x15);
  EXPECT_TRUE(z[0].shift);

  const auto [circumflex, circumflex_count] = headless::keys_for_char('^', de);
  ASSERT_EQ(circumflex_count, 2);
  EXPECT_EQ(circumflex[0].scan, 0x29);
  EXPECT_TRUE(circumflex[0].dead);
  EXPECT_EQ(circumflex[0].ch, '^');
  EXPECT_EQ(circumflex[1].vk, VK_SPACE);
  EXPECT_FALSE(circumflex[1].dead);
  EXPECT_EQ(circumflex[1].ch, '^');

  const auto events = headless::key_events(circumflex[0]);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_TRUE(events[0].dead);
  EXPECT_FALSE(events[1].dead);

  // Control characters and what the layout cannot type come as on a US keyboard.
  EXPECT_EQ(headless::keys_for_char('\r', de).keys[0].vk, VK_RETURN);
  EXPECT_EQ(headless::keys_for_char(0x8C, de).keys[0].vk, 0u);
}

}  // namespace
