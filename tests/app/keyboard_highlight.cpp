// The on-screen keyboard on the headless screen: the layout of the keys, which keys show
// pressed for an expected character in either layout, the highlight kept over a repaint and
// taken back without a trace, the keys centred in a wider window, and the Dvorak
// translation of typed characters.
#include <set>
#include <vector>

#include "typing_window_fixture.h"

namespace {

class Keyboards : public typing_fixture::WorkspaceTest {
 protected:
  void TearDown() override {
    HighlightKey(0);
    User.KbdLayout = 0;
    WorkspaceTest::TearDown();
  }

  // A key shows pressed when its top-left bevel corner is dark grey (white when raised).
  static bool Pressed(int16_t index, int16_t block) {
    const KeyEdges& e =
        block == BlockMain ? Keyboard.mainEdges[index] : Keyboard.keypadEdges[index];
    return Pixel(Keyboard.window, e.left + Keyboard.offset, e.top) == ColorTable[ColorDarkGray];
  }

  static std::set<int16_t> PressedKeys(int16_t block, int16_t count) {
    std::set<int16_t> keys;
    for (int16_t i = 0; i < count; ++i) {
      if (Pressed(i, block)) keys.insert(i);
    }
    return keys;
  }

  static std::vector<COLORREF> KeyboardPixels() {
    RECT r;
    GetClientRect(Keyboard.window, &r);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < r.bottom; ++y) {
      for (int x = 0; x < r.right; ++x) pixels.push_back(Pixel(Keyboard.window, x, y));
    }
    return pixels;
  }
};

TEST_F(Keyboards, KeysLaidOutInSixPixelUnitsWithTheKeypadAfterTheMainBlock) {
  struct Case {
    int16_t block, index;
    KeyEdges edges;
  };
  for (Case c :
       {Case{BlockMain, 0, {10, 11, 32, 33}}, Case{BlockMain, 55, {106, 107, 272, 129}},
        Case{BlockMain, 57, {334, 107, 368, 129}}, Case{BlockKeypad, 0, {386, 11, 408, 33}},
        Case{BlockKeypad, 14, {458, 83, 480, 129}}}) {
    const KeyEdges& e =
        c.block == BlockMain ? Keyboard.mainEdges[c.index] : Keyboard.keypadEdges[c.index];
    EXPECT_EQ(e.left, c.edges.left) << c.block << ":" << c.index;
    EXPECT_EQ(e.top, c.edges.top) << c.block << ":" << c.index;
    EXPECT_EQ(e.right, c.edges.right) << c.block << ":" << c.index;
    EXPECT_EQ(e.bottom, c.edges.bottom) << c.block << ":" << c.index;
  }
  EXPECT_EQ(Keyboard.contentWidth, 490);
  EXPECT_EQ(Keyboard.contentHeight, KeyboardPreferredHeight());
  EXPECT_STREQ(KeyTable.main[13].qwerty.label3, "Backspace");
}

struct HighlightCase {
  const char* name;
  char c;
  int16_t layout;
  std::set<int16_t> main, keypad;
};
void PrintTo(const HighlightCase& c, std::ostream* os) { *os << c.name; }

class KeyHighlight : public Keyboards, public ::testing::WithParamInterface<HighlightCase> {};

// From another highlight, so that the keys of the one before must be raised again.
TEST_P(KeyHighlight, ShowsExactlyTheKeysThatTypeTheCharacter) {
  const HighlightCase& c = GetParam();
  User.KbdLayout = c.layout;
  HighlightKey('q');
  HighlightKey(c.c);
  EXPECT_EQ(PressedKeys(BlockMain, MainKeyCount), c.main);
  EXPECT_EQ(PressedKeys(BlockKeypad, KeypadKeyCount), c.keypad);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeyHighlight,
    ::testing::Values(
        HighlightCase{"CapitalA", 'A', 0, {29, RightShiftKey}, {}},
        HighlightCase{"SmallA", 'a', 0, {29}, {}}, HighlightCase{"Seven", '7', 0, {7}, {4}},
        HighlightCase{"Ampersand", '&', 0, {7, LeftShiftKey}, {}},
        HighlightCase{"Plus", '+', 0, {12, LeftShiftKey}, {7}},
        HighlightCase{"Space", ' ', 0, {55}, {}}, HighlightCase{"Slash", '/', 0, {51}, {1}},
        HighlightCase{"DvorakSmallO", 'o', 1, {30}, {}},
        HighlightCase{"DvorakCapitalO", 'O', 1, {30, RightShiftKey}, {}},
        HighlightCase{"DvorakPlus", '+', 1, {26, LeftShiftKey}, {7}},
        HighlightCase{"CarriageReturn", '\r', 0, {}, {}}, HighlightCase{"None", 0, 0, {}, {}}),
    [](const ::testing::TestParamInfo<HighlightCase>& info) { return info.param.name; });

TEST_F(Keyboards, RepaintKeepsTheHighlightAndRaisingLeavesNoTrace) {
  RepaintKeyboardWindow();
  plat::pump_until_idle();
  const std::vector<COLORREF> fresh = KeyboardPixels();
  HighlightKey('A');
  RepaintKeyboardWindow();
  plat::pump_until_idle();
  EXPECT_EQ(PressedKeys(BlockMain, MainKeyCount), (std::set<int16_t>{29, RightShiftKey}));
  HighlightKey(0);
  EXPECT_EQ(KeyboardPixels(), fresh);
}

// A repaint of the workspace between the last two keystrokes (new colours saved, say)
// draws the cursor again; the keystroke that ends the lesson must still leave no key shown.
TEST_F(Keyboards, NoKeyStaysPressedAfterTheLastKeystroke) {
  Lesson("ab");
  Type("a");
  RepaintActivity();
  plat::pump_until_idle();
  Type("b");
  EXPECT_FALSE(TypingSession.active);
  EXPECT_EQ(Keyboard.highlighted, 0);
  EXPECT_EQ(PressedKeys(BlockMain, MainKeyCount), std::set<int16_t>{});
}

TEST_F(Keyboards, WiderWindowCentresTheKeysAndTheEdgeSpansIt) {
  RECT client;
  GetClientRect(App.MainWnd, &client);
  ResizeClient(589, 400);  // the bands are one pixel wider than the client area
  HighlightKey('~');
  EXPECT_EQ(Keyboard.offset, 50);
  EXPECT_EQ(Pixel(Keyboard.window, 59, 20), ColorTable[0]);              // key 0's outline
  EXPECT_EQ(Pixel(Keyboard.window, 60, 11), ColorTable[ColorDarkGray]);  // key 0, pressed
  EXPECT_EQ(Pixel(Keyboard.window, 587, 0), ColorTable[15]);
  EXPECT_EQ(Pixel(Keyboard.window, 588, 60), ColorTable[ColorDarkGray]);
  ResizeClient(static_cast<int16_t>(client.right), static_cast<int16_t>(client.bottom));
}

TEST(DvorakKeys, TypedCharacterBecomesTheDvorakOneOfTheSameKey) {
  struct Case {
    char typed;
    LPARAM keyData;
    char dvorak;
  };
  for (Case c : {Case{'s', 0, 'o'}, Case{'S', 0, 'O'}, Case{'q', 0, '\''}, Case{'Q', 0, '"'},
                 Case{'-', 0, '['}, Case{'z', 0, ';'}, Case{' ', 0, ' '}, Case{'a', 0, 'a'},
                 Case{'/', KF_EXTENDED_BIT, '/'}, Case{'\r', KF_EXTENDED_BIT, '\r'},
                 Case{'\b', 0, 0}, Case{'\r', 0, 0}, Case{'\x1b', 0, 0}}) {
    EXPECT_EQ(DvorakKey(c.typed, c.keyData), c.dvorak) << int(c.typed);
  }
}

}  // namespace
