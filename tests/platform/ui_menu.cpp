// Menus: the item calls, the dump the harness prints, choosing by command, and the menu bar
// used with the keyboard and the mouse.
#include "ui_fixture.h"

namespace uitest {
namespace {

using MenuTest = UiTest;

// Finds the main window through UiTest::current instead of a captured this, so the captureless
// lambdas in the case tables can use it. The handle is fetched anew on each call.
HMENU bar() { return GetMenu(UiTest::current->main); }

TEST_F(MenuTest, LoadsTheTemplateAsTheHarnessDumpsIt) {
  EXPECT_EQ(plat::headless::dump_menu(main),
            "popup\tFile\ton\n"
            "item\tFile\t101\t&Open...\ton\n"
            "sep\tFile\t110\n"
            "item\tFile\t102\t&Grayed\tgray\n"
            "item\tFile\t121\tE&xit\ton\n"
            "popup\tOptions\ton\n"
            "item\tOptions\t201\t&Stats\ton,checked\n"
            "popup\tOptions/Text Size\ton\n"
            "item\tOptions/Text Size\t204\t&Small\ton\n"
            "item\tOptions/Text Size\t205\t&Large\ton\n"
            "popup\tLocked\tgray\n"
            "item\tLocked\t301\t&Inside\ton\n"
            "popup\tHelp\ton\n"
            "item\tHelp\t701\t&About...\ton");
}

TEST_F(MenuTest, StateChangesByCommand) {
  struct Case {
    const char* what;
    std::function<LONG()> call;
    LONG previous;
    UINT id;
    UINT state;
  };
  const Case cases[] = {
      {"enable a grayed item", [] { return EnableMenuItem(bar(), 102, MF_ENABLED); }, MF_GRAYED,
       102, 0},
      {"gray an item", [] { return EnableMenuItem(bar(), 101, MF_GRAYED); }, 0, 101, MF_GRAYED},
      {"disable it instead", [] { return EnableMenuItem(bar(), 101, MF_DISABLED); }, MF_GRAYED, 101,
       MF_DISABLED},
      {"check in a submenu", [] { return LONG(CheckMenuItem(bar(), 205, MF_CHECKED)); }, 0, 205,
       MF_CHECKED},
      {"uncheck", [] { return LONG(CheckMenuItem(bar(), 201, MF_UNCHECKED)); }, MF_CHECKED, 201, 0},
      {"modify a grayed checked item",
       [] {
         CheckMenuItem(bar(), 101, MF_CHECKED);
         return LONG(ModifyMenu(bar(), 101, MF_BYCOMMAND | MF_STRING, 101, "Lesson  1"));
       },
       TRUE, 101, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.call(), c.previous) << c.what;
    EXPECT_EQ(GetMenuState(bar(), c.id, MF_BYCOMMAND), c.state) << c.what;
  }
  char text[32];
  EXPECT_EQ(GetMenuString(bar(), 101, text, sizeof text, MF_BYCOMMAND), 9);
  EXPECT_STREQ(text, "Lesson  1");
  EXPECT_EQ(EnableMenuItem(bar(), 999, MF_GRAYED), -1);
  EXPECT_EQ(GetMenuState(bar(), 999, MF_BYCOMMAND), UINT(-1));
  EXPECT_FALSE(ModifyMenu(bar(), 999, MF_STRING, 999, "x"));
}

TEST_F(MenuTest, InsertBeforeAndDeleteByCommand) {
  EXPECT_TRUE(InsertMenu(bar(), 121, MF_BYCOMMAND | MF_STRING, 111, "Anna"));
  EXPECT_TRUE(InsertMenu(bar(), 121, MF_BYCOMMAND | MF_STRING, 112, "Bob"));
  EXPECT_TRUE(InsertMenu(bar(), 121, MF_BYCOMMAND | MF_SEPARATOR, 115, nullptr));
  EXPECT_FALSE(InsertMenu(bar(), 999, MF_BYCOMMAND | MF_STRING, 113, "nowhere"));
  EXPECT_TRUE(DeleteMenu(bar(), 111, MF_BYCOMMAND));
  EXPECT_FALSE(DeleteMenu(bar(), 111, MF_BYCOMMAND));
  std::string dump = plat::headless::dump_menu(main);
  EXPECT_NE(dump.find("item\tFile\t102\t&Grayed\tgray\n"
                      "item\tFile\t112\tBob\ton\n"
                      "sep\tFile\t115\n"
                      "item\tFile\t121\tE&xit\ton\n"),
            std::string::npos)
      << dump;
}

TEST_F(MenuTest, ChoosingByCommandRefusesMissingAndGrayed) {
  using plat::inspect::MenuChoice;
  struct Case {
    int id;
    MenuChoice choice;
  } const cases[] = {
      {101, MenuChoice::Chosen},  {102, MenuChoice::Grayed},  // grayed item
      {301, MenuChoice::Grayed},                              // under a grayed popup
      {110, MenuChoice::Missing},                             // a separator is no command
      {999, MenuChoice::Missing},
  };
  for (const Case& c : cases) EXPECT_EQ(plat::inspect::choose_menu(main, c.id), c.choice) << c.id;
  settle();
  EXPECT_EQ(commands, std::vector<UINT>{101});
}

TEST_F(MenuTest, ChoosingByCommandJudgesTheMenuAsItOpens) {
  // The program brings its items up to date as each menu opens, before the click lands.
  std::vector<HMENU> opened;
  on_menu_popup = [&opened](HMENU menu) {
    opened.push_back(menu);
    EnableMenuItem(bar(), 102, MF_ENABLED);
    EnableMenuItem(bar(), 101, MF_GRAYED);
  };
  using plat::inspect::MenuChoice;
  EXPECT_EQ(plat::inspect::choose_menu(main, 102), MenuChoice::Chosen);
  EXPECT_EQ(plat::inspect::choose_menu(main, 101), MenuChoice::Grayed);
  settle();
  EXPECT_EQ(commands, std::vector<UINT>{102});
  EXPECT_EQ(opened, std::vector<HMENU>(2, (*plat::ui::menu_items(bar()))[0].submenu));
  // A grayed popup does not open, so the program is not asked about it.
  opened.clear();
  EXPECT_EQ(plat::inspect::choose_menu(main, 301), MenuChoice::Grayed);
  EXPECT_TRUE(opened.empty());
}

// One keyboard run: the keys in order, at least one, and the commands the program must receive. An
// empty expected list means that nothing may be chosen.
struct KeyCase {
  std::vector<const char*> keys;
  std::vector<UINT> expected;
};

// Lets a failing case be reported by its keys instead of as raw bytes.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << key_list(c.keys); }

class MenuKeys : public UiTest, public ::testing::WithParamInterface<KeyCase> {};

// The first key is sent at once and the others are queued as later steps, to be played while the
// menu it opened is in use. Each lambda copies its own key pointer. Whatever the sequence, menu
// tracking must be over at the end.
TEST_P(MenuKeys, ChooseWithTheKeyboard) {
  const KeyCase& c = GetParam();
  key(c.keys[0]);
  for (size_t i = 1; i < c.keys.size(); ++i) then([k = c.keys[i]] { key(k); });
  settle();
  EXPECT_FALSE(plat::ui::menu_tracking());
  EXPECT_EQ(commands, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, MenuKeys,
    ::testing::Values(
        KeyCase{{"Alt+F", "Enter"}, {101}},                           // first item selected
        KeyCase{{"Alt+F", "Down", "Down", "Enter"}, {121}},           // over the separator
        KeyCase{{"Alt+F", "Down", "Enter", "Escape", "Escape"}, {}},  // grayed: nothing
        KeyCase{{"Alt+O", "Down", "Right", "Down", "Enter"}, {205}},  // into a submenu
        KeyCase{{"F10", "Right", "Down", "Enter"}, {201}},            // bar, then open
        KeyCase{{"Alt+F", "X"}, {121}},                               // underlined letter
        KeyCase{{"Alt+F", "Left", "Enter"}, {701}},                   // wraps to Help
        KeyCase{{"Alt+L", "Enter", "Down", "Escape"}, {}},            // grayed popup stays shut
        KeyCase{{"Alt+O", "Down", "Right", "Left", "Up", "Enter"}, {201}}));

// Screen points on the menu bar and in the open drop-down.
POINT title_point(int x_from_left) {
  plat::Rect b = plat::window_menu_bar_rect(UiTest::current->main);
  return {int16_t(b.left + x_from_left), int16_t((b.top + b.bottom) / 2)};
}

// Gives a null handle when no drop-down is open, which the tests use to check that a menu has
// closed.
HWND open_popup() {
  for (HWND w : plat::top_level_windows())
    if (plat::window_class_name(w) == plat::ui::kMenuPopupClass) return w;
  return HWND();
}

void press_at(POINT p, bool down) { plat::input_mouse(p.x, p.y, 1, down); }

// Works only for the File menu and for indexes 0, 2 and 3, since index 1 is the separator. A row
// is the font height plus 4 and the first starts 1 pixel down. With rows of 20 pixels the middles
// lie at 11, 39 and 59.
POINT item_point(int index) {
  HWND popup = open_popup();
  EXPECT_TRUE(popup);
  plat::Rect f = plat::window_frame(popup);
  int h = plat::ui::font_height(plat::ui::system_font()) + 4;
  // The File menu's entries: item, separator (8 pixels), item, item.
  int y = 1 + (index == 0 ? h / 2 : index == 2 ? h + 8 + h / 2 : 2 * h + 8 + h / 2);
  return {int16_t(f.left + 30), int16_t(f.top + y)};
}

TEST_F(MenuTest, ClickTitleThenItem) {
  press_at(title_point(10), true);
  // Releasing over the title must leave the drop-down open, because the next step looks for an
  // item in it.
  then([] { press_at(title_point(10), false); });
  then([] {
    press_at(item_point(0), true);
    press_at(item_point(0), false);
  });
  settle();
  EXPECT_EQ(commands, std::vector<UINT>{101});
  EXPECT_FALSE(open_popup());
}

// Index 2 is the grayed item 102. The click on it must leave the drop-down open, which the
// following step checks before the click in the window's client area closes it.
TEST_F(MenuTest, GrayedItemClickDoesNothingAndOutsideClickCloses) {
  press_at(title_point(10), true);
  then([] { press_at(title_point(10), false); });
  then([] {
    press_at(item_point(2), true);
    press_at(item_point(2), false);
  });
  then([] { EXPECT_TRUE(open_popup()); });
  then([this] {
    plat::Rect c = plat::window_client(main);
    plat::input_mouse(c.right - 20, c.bottom - 20, 1, true);
    plat::input_mouse(c.right - 20, c.bottom - 20, 1, false);
  });
  settle();
  EXPECT_TRUE(commands.empty());
  EXPECT_FALSE(plat::ui::menu_tracking());
}

TEST_F(MenuTest, DragFromTitleToItem) {
  press_at(title_point(10), true);
  then([] {
    POINT p = item_point(3);
    // Button 0 stands for a plain move. The pointer is brought over the item while the button
    // pressed on the title is still held, and the release there chooses it.
    plat::input_mouse(p.x, p.y, 0, false);
    press_at(p, false);
  });
  settle();
  EXPECT_EQ(commands, std::vector<UINT>{121});
}

TEST_F(MenuTest, HelpTitleStandsAtTheRightEnd) {
  plat::Rect b = plat::window_menu_bar_rect(main);
  press_at(title_point(b.width() - 12), true);
  then([] {
    press_at(title_point(plat::window_menu_bar_rect(UiTest::current->main).width() - 12), false);
  });
  then([] { key("Down"); });
  then([] { key("Enter"); });
  settle();
  EXPECT_EQ(commands, std::vector<UINT>{701});
}

TEST_F(MenuTest, NarrowWindowWrapsTheBarOntoMoreRows) {
  int one_row = plat::window_menu_bar_rect(main).height();
  MoveWindow(main, 40, 30, 180, 300, TRUE);
  settle();
  // Asks for two rows with 2 pixels of slack: if one row is 20 high, the wrapped bar must be at
  // least 38. Alt+H then shows that a title still works after wrapping.
  EXPECT_GE(plat::window_menu_bar_rect(main).height(), 2 * one_row - 2);
  key("Alt+H");
  then([] { key("Enter"); });
  settle();
  EXPECT_EQ(commands, std::vector<UINT>{701});
}

// The frame's Close action obeys the state of SC_CLOSE in the system menu. Enabling it again and
// repeating the action shows that the grayed state alone kept the window.
TEST_F(MenuTest, GrayedSystemCloseKeepsTheWindow) {
  EnableMenuItem(GetSystemMenu(main, FALSE), SC_CLOSE, MF_GRAYED);
  plat::input_frame_action(plat::FrameAction::Close);
  settle();
  EXPECT_TRUE(IsWindow(main));
  EnableMenuItem(GetSystemMenu(main, FALSE), SC_CLOSE, MF_ENABLED);
  plat::input_frame_action(plat::FrameAction::Close);
  settle();
  EXPECT_FALSE(IsWindow(main));
}

}  // namespace
}  // namespace uitest
