// Keystrokes with the layouts beyond Dvorak: Colemak and Workman translated by key position
// from the desk's layout, the desk's own layout judged as typed, and the characters a
// layout cannot type named once and never judged wrong.
#include "display/desk_layout.h"
#include "keystroke_fixture.h"

namespace {

class LayoutKeystrokes : public SessionTest {
 protected:
  void TearDown() override {
    SessionTest::TearDown();
    Desk("us", LayoutQwerty);
  }
  static void Desk(const char* names, int16_t layout) {
    static_cast<testsupport::FakeBackend&>(plat::backend()).keyboard_names = names;
    ReadDeskLayout();
    User.KbdLayout = layout;
  }
};

TEST_F(LayoutKeystrokes, LearnedLayoutsTranslateByKeyPosition) {
  struct Case {
    const char* desk;
    int16_t layout;
    char typed;
    LPARAM keyData;
    char translated;
  };
  const Case cases[] = {
      {"us", LayoutColemak, 'e', 0, 'f'},
      {"us", LayoutColemak, 'E', 0, 'F'},
      {"us", LayoutColemak, 'k', 0, 'e'},
      {"us", LayoutColemak, ';', 0, 'o'},
      {"us", LayoutColemak, ':', 0, 'O'},
      {"us", LayoutColemak, 'p', 0, ';'},
      {"us", LayoutColemak, '1', 0, '1'},
      {"us", LayoutColemak, ' ', 0, ' '},
      {"us", LayoutColemak, '\r', 0, 0},                 // no key of the main block's
      {"us", LayoutColemak, '/', KF_EXTENDED_BIT, '/'},  // the keypad's own
      {"us", LayoutWorkman, 'd', 0, 'h'},
      {"us", LayoutWorkman, 'c', 0, 'm'},
      {"de", LayoutColemak, 'z', 0, 'j'},  // the German z is where US has y
      {"de", LayoutColemak, 'y', 0, 'z'},
      {"de", LayoutColemak, '\xF6', 0, 'o'},     // o umlaut: the key of the US semicolon
      {"de", LayoutColemak, '@', 0, 0},          // AltGr: no Colemak character there
      {"fr", LayoutWorkman, 'a', 0, 'q'},        // the French a is where US has q
      {"de", LayoutDesktop, '\xFC', 0, '\xFC'},  // the desk's own layout: as typed
      {"de", LayoutQwerty, 'z', 0, 'z'},
  };
  for (const Case& c : cases) {
    Desk(c.desk, c.layout);
    EXPECT_EQ(TypedInLayout(c.typed, c.keyData), c.translated)
        << c.desk << " " << c.layout << " " << int(c.typed);
  }
}

// With Colemak on a US desk the US keys type Colemak's letters into the lesson.
TEST_F(LayoutKeystrokes, ColemakLessonJudgesTheTranslatedKeys) {
  Desk("us", LayoutColemak);
  Lesson("arst");
  Type("asdf");
  EXPECT_EQ(TypingSession.correct, 4);
  EXPECT_EQ(TypingSession.incorrect, 0);
}

TEST_F(LayoutKeystrokes, UntypedCharactersAreNamedOnceAndCountRight) {
  Desk("us", LayoutDesktop);
  Lesson(
      "a\xFC\x8C\xFC"
      "b");
  EXPECT_EQ(Events("box"),
            (std::vector<std::string>{"box\tZembra for Windows\tThis keyboard layout has no key "
                                      "for these characters of the lesson: \xFC \x8C\\n\\nAny "
                                      "key you type for one of them counts as right.\tOK\t"
                                      "asterisk"}));
  Type("axyz");
  EXPECT_EQ(TypingSession.correct, 4);
  EXPECT_EQ(TypingSession.incorrect, 0);
  Type("c");
  EXPECT_EQ(Events("box").size(), 1u);
}

// QWERTY names nothing and judges as it always did.
TEST_F(LayoutKeystrokes, QwertyJudgesEveryCharacterAsBefore) {
  Desk("de", LayoutQwerty);
  DeskLayout.offered = TRUE;  // the offer of the desk's layout is another test's
  Lesson(
      "a\xFC"
      "b");
  Type("axb");
  EXPECT_TRUE(Events("box").empty());
  EXPECT_EQ(TypingSession.correct, 2);
}

}  // namespace
