// The on-screen keyboard with the desktop's own layout and with Colemak and Workman learned
// on it: the faces made from the layout, the keys shown pressed for a character (the other
// hand's Shift, AltGr, the dead key first), for the layouts of several desks.
#include <set>

#include "display/desk_layout.h"
#include "platform/backend/headless/headless_backend.h"
#include "typing_window_fixture.h"

namespace {

constexpr int16_t AltGr = AltGrKey, Space = 55;

class DeskKeyboards : public typing_fixture::WorkspaceTest {
 protected:
  void TearDown() override {
    HighlightKey(0);
    User.KbdLayout = 0;
    Desk("us");
    WorkspaceTest::TearDown();
  }

  // The desktop has this layout, and the option is `layout`.
  static void Desk(const char* names, int16_t layout = LayoutDesktop) {
    ASSERT_TRUE(
        static_cast<plat::headless::HeadlessBackend&>(plat::backend()).set_keyboard_layout(names));
    ReadDeskLayout();
    User.KbdLayout = layout;
  }

  // A key shows pressed when its top-left bevel corner is dark grey (white when raised).
  static std::set<int16_t> PressedKeys(int16_t block) {
    std::set<int16_t> keys;
    const int16_t count = block == BlockMain ? MainKeyCount : KeypadKeyCount;
    for (int16_t i = 0; i < count; ++i) {
      const KeyEdges& e = block == BlockMain ? Keyboard.mainEdges[i] : Keyboard.keypadEdges[i];
      if (Pixel(Keyboard.window, e.left + Keyboard.offset, e.top) == ColorTable[ColorDarkGray]) {
        keys.insert(i);
      }
    }
    return keys;
  }
};

struct DeskCase {
  const char* name;
  const char* desk;
  int16_t layout;
  char c;
  std::set<int16_t> main, keypad;
};
void PrintTo(const DeskCase& c, std::ostream* os) { *os << c.name; }

class DeskHighlight : public DeskKeyboards, public ::testing::WithParamInterface<DeskCase> {};

// From another highlight, so that the keys of the one before must be raised again.
TEST_P(DeskHighlight, ShowsTheKeysOfTheDesk) {
  const DeskCase& c = GetParam();
  Desk(c.desk, c.layout);
  RepaintKeyboardWindow();
  plat::pump_until_idle();
  HighlightKey('{');
  HighlightKey(c.c);
  EXPECT_EQ(PressedKeys(BlockMain), c.main);
  EXPECT_EQ(PressedKeys(BlockKeypad), c.keypad);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DeskHighlight,
    ::testing::Values(
        DeskCase{"GermanY", "de", LayoutDesktop, 'y', {42}, {}},
        DeskCase{"GermanCapitalZ", "de", LayoutDesktop, 'Z', {20, RightShiftKey}, {}},
        DeskCase{"GermanAt", "de", LayoutDesktop, '@', {15, AltGr}, {}},
        DeskCase{"GermanBrace", "de", LayoutDesktop, '{', {7, AltGr}, {}},
        DeskCase{"GermanCircumflexDeadKeyFirst", "de", LayoutDesktop, '^', {0}, {}},
        DeskCase{"GermanUUmlaut", "de", LayoutDesktop, '\xFC', {25}, {}},
        DeskCase{"GermanSeven", "de", LayoutDesktop, '7', {7}, {4}},
        DeskCase{"FrenchCircumflexDeadKeyFirst", "fr", LayoutDesktop, '^', {25}, {}},
        DeskCase{"FrenchY", "fr", LayoutDesktop, 'y', {20}, {}},
        DeskCase{"FrenchCapitalZ", "fr", LayoutDesktop, 'Z', {16, RightShiftKey}, {}},
        DeskCase{"FrenchAt", "fr", LayoutDesktop, '@', {10, AltGr}, {}},
        DeskCase{"BritishAt", "gb", LayoutDesktop, '@', {39, LeftShiftKey}, {}},
        DeskCase{"BritishHash", "gb", LayoutDesktop, '#', {27}, {}},
        DeskCase{"UsUUmlautHasNoKey", "us", LayoutDesktop, '\xFC', {}, {}},
        DeskCase{"UsBrace", "us", LayoutDesktop, '{', {25, LeftShiftKey}, {}},
        DeskCase{"ColemakDeskY", "us,colemak", LayoutDesktop, 'y', {23}, {}},
        DeskCase{"ColemakDeskCapitalZ", "us,colemak", LayoutDesktop, 'Z', {42, RightShiftKey}, {}},
        DeskCase{"DvorakDeskCapitalZ", "us,dvorak", LayoutDesktop, 'Z', {51, LeftShiftKey}, {}},
        DeskCase{"DvorakDeskO", "us,dvorak", LayoutDesktop, 'o', {30}, {}},
        DeskCase{"LearnedColemakY", "us", LayoutColemak, 'y', {23}, {}},
        DeskCase{"LearnedColemakCapitalE", "us", LayoutColemak, 'E', {36, LeftShiftKey}, {}},
        DeskCase{"LearnedColemakOnGermanDesk", "de", LayoutColemak, 'o', {38}, {}},
        DeskCase{"LearnedWorkmanH", "us", LayoutWorkman, 'h', {31}, {}}),
    [](const ::testing::TestParamInfo<DeskCase>& info) { return info.param.name; });

// The dead key first; once it is down, the key that completes the character; a wrong key
// after it asks for the dead key again.
TEST_F(DeskKeyboards, DeadKeyThenTheKeyAfterIt) {
  Desk("de");
  HighlightKey('\xE9');  // e acute: the dead acute, then e
  EXPECT_EQ(PressedKeys(BlockMain), (std::set<int16_t>{12}));
  HighlightAfterDeadKey();
  EXPECT_EQ(PressedKeys(BlockMain), (std::set<int16_t>{17}));
  HighlightKey('\xE9');
  EXPECT_EQ(PressedKeys(BlockMain), (std::set<int16_t>{12}));
}

TEST_F(DeskKeyboards, FacesAreThoseOfTheDesk) {
  Desk("de");
  EXPECT_STREQ(MadeFace(20).label1, "Z");  // a letter shows its capital alone
  EXPECT_STREQ(MadeFace(20).label2, "");
  EXPECT_STREQ(MadeFace(0).label1, "\xB0");  // degree sign over the dead circumflex
  EXPECT_STREQ(MadeFace(0).label2, "^");
  EXPECT_STREQ(AltGrLabel(15), "@");
  EXPECT_STREQ(AltGrLabel(20), "");
  EXPECT_STREQ(MadeFace(13).label3, "Backspace");  // the special keys keep their words
  EXPECT_EQ(MadeFace(Space).plain, ' ');
  EXPECT_STREQ(MadeFace(AltGr).label3, "AltGr");  // the right Alt gives the third level

  Desk("us");  // no third level: the right Alt stays Alt
  EXPECT_STREQ(MadeFace(AltGr).label3, "Alt");

  Desk("de", LayoutColemak);  // Colemak's own faces; no AltGr characters
  EXPECT_STREQ(MadeFace(17).label1, "F");
  EXPECT_STREQ(MadeFace(38).label1, "O");
  EXPECT_STREQ(MadeFace(0).label1, "~");
  EXPECT_STREQ(AltGrLabel(15), "");
}

// QWERTY and Dvorak keep the table's faces whatever the desk.
TEST_F(DeskKeyboards, QwertyAndDvorakAreTheTablesOwn) {
  Desk("de", LayoutQwerty);
  HighlightKey('y');
  EXPECT_EQ(PressedKeys(BlockMain), (std::set<int16_t>{20}));
  User.KbdLayout = LayoutDvorak;
  HighlightKey('o');
  EXPECT_EQ(PressedKeys(BlockMain), (std::set<int16_t>{30}));
}

}  // namespace
