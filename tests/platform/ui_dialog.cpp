// Dialog boxes: the modal loop, the dialog procedure rules, the dialog manager's keys, the
// item calls, and the harness's dump and commands on a dialog.
#include <cstring>
#include <regex>

#include "ui_fixture.h"

namespace uitest {
namespace {

// What the dialog procedure saw and how it behaves.
struct Proc {
  BOOL init_result = TRUE;
  bool handle_cancel = true;                      // false: Escape's IDCANCEL is ignored
  std::vector<std::pair<WPARAM, WORD>> commands;  // (id, notification)
};
// Global because the dialog procedure is a plain function with no test object to reach.
// DialogTest::SetUp replaces it, so neither recorded commands nor changed flags carry over to the
// next test.
Proc g_proc;

BOOL test_proc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_INITDIALOG) {
    SetDlgItemText(dlg, kName, "Anna");
    CheckRadioButton(dlg, kFirst, kThird, kSecond);
    for (const char* s : {"A", "B", "C"})
      SendDlgItemMessage(dlg, kList, CB_ADDSTRING, 0, PtrToLParam(s));
    SendDlgItemMessage(dlg, kList, CB_SETCURSEL, 1, 0);
    if (!g_proc.init_result) SetFocus(GetDlgItem(dlg, kList));
    return g_proc.init_result;
  }
  if (msg != WM_COMMAND) return FALSE;
  g_proc.commands.push_back({wp, HIWORD(lp)});
  if (wp == IDOK || wp == 50 || (wp == IDCANCEL && g_proc.handle_cancel)) {
    EndDialog(dlg, int16_t(100 + wp));
    return TRUE;
  }
  return FALSE;
}

// DialogBox returns only after the dialog has ended, so tests queue their actions with then()
// before calling run(). The modal loop takes one step whenever it is idle, and running out of
// steps fails the test and closes the dialog.
class DialogTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    g_proc = Proc{};
  }
  int16_t run(const char* name = "TestDlg") {
    return DialogBox(HINSTANCE(), name, main, test_proc);
  }
  static int focus_id() { return GetDlgCtrlID(GetFocus()); }
  // The code is compared as well as the id, because edits and combo boxes report other
  // notifications through WM_COMMAND.
  bool clicked(int id) {
    for (auto [cid, code] : g_proc.commands)
      if (int(cid) == id && code == BN_CLICKED) return true;
    return false;
  }
};

TEST_F(DialogTest, ModalLoopDisablesTheOwnerAndReturnsTheEndResult) {
  then([this] {
    EXPECT_FALSE(IsWindowEnabled(main));
    EXPECT_TRUE(modal());
    EXPECT_EQ(focus_id(), kName);  // TRUE from WM_INITDIALOG: the first tab stop
    // The name is "Anna", so a selection from 0 to 4 covers all of it.
    EXPECT_EQ(SendMessage(item(kName), EM_GETSEL, 0, 0), MAKELONG(0, 4));  // all selected
    key("Enter");
  });
  EXPECT_EQ(run(), 101);
  EXPECT_TRUE(IsWindowEnabled(main));
  EXPECT_FALSE(modal());
  std::vector<std::string> ev = events();
  // Asserting the size first guards the indexing below and shows that nothing else was reported.
  ASSERT_EQ(ev.size(), 2u);
  EXPECT_EQ(ev[0], "dialog-open\tTest");
  EXPECT_EQ(ev[1], "dialog-close\tTest\t101");
}

TEST_F(DialogTest, InitDialogFalseKeepsTheFocusTheProcedureSet) {
  g_proc.init_result = FALSE;
  then([] {
    EXPECT_EQ(focus_id(), kList);
    key("Escape");
  });
  EXPECT_EQ(run(), 102);
}

// The timer belongs to the disabled main window. With a period of 100 ms it falls due at 100, 200,
// 300, 400 and 500 within the 550 ms wait, hence five ticks.
TEST_F(DialogTest, TimersKeepFiringInsideTheModalLoop) {
  SetTimer(main, 7, 100, nullptr);
  then([this] { wait(550); });
  then([] { key("Escape"); });
  run();
  KillTimer(main, 7);
  EXPECT_EQ(ticks, 5);
}

TEST_F(DialogTest, EscapeIgnoredByTheProcedureKeepsTheDialogOpen) {
  g_proc.handle_cancel = false;
  // Escape and the check are separate steps, so the modal loop has handled the key before modal()
  // is read.
  then([] { key("Escape"); });
  then([] {
    EXPECT_TRUE(modal());
    key("Enter");
  });
  EXPECT_EQ(run(), 101);
  EXPECT_TRUE(clicked(IDCANCEL));
}

// F1 asks the main window for help on the window in front: the main window itself (from a
// push button on it too), or the dialog whose control has the focus.
TEST_F(DialogTest, F1AsksTheMainWindowForHelpOnTheWindowInFront) {
  key("F1");
  settle();
  HWND button = CreateWindow("BUTTON", "Push", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 10, 80,
                             24, main, ChildId(77), HINSTANCE(), nullptr);
  SetFocus(button);
  key("F1");
  settle();
  HWND dialog;
  then([&dialog] {
    dialog = modal();
    key("F1");
  });
  then([] { key("Enter"); });
  EXPECT_EQ(run(), 101);
  EXPECT_EQ(help_fronts, (std::vector<HWND>{main, main, dialog}));
}

// Keys after the dialog opens (focus on the name edit), and where the focus ends up.
struct NavCase {
  std::vector<const char*> keys;
  // Control id expected to have the focus; 1 is OK and 2 is Cancel.
  int focus;
  int checked;  // the radio button checked at the end
};

void PrintTo(const NavCase& c, std::ostream* os) { *os << key_list(c.keys); }

class DialogKeys : public DialogTest, public ::testing::WithParamInterface<NavCase> {};

TEST_P(DialogKeys, TabArrowsAndLetters) {
  const NavCase& c = GetParam();
  for (std::string k : c.keys)
    then([k] {
      if (k.rfind("type:", 0) == 0) type(k.substr(5));
      else key(k);
    });
  then([&c] {
    EXPECT_EQ(focus_id(), c.focus);
    if (c.keys.back() == std::string("type:x")) {
      EXPECT_EQ(plat::window_text(item(kName)), "x");
    }
    for (int id : {kFirst, kSecond, kThird})
      EXPECT_EQ(IsDlgButtonChecked(modal(), int16_t(id)) != 0, id == c.checked) << id;
    EndDialog(modal(), 0);
  });
  run();
}

INSTANTIATE_TEST_SUITE_P(
    Navigation, DialogKeys,
    ::testing::Values(
        NavCase{{"Tab"}, kSecond, kSecond},  // onto the checked radio of the group
        NavCase{{"Tab", "Tab"}, kList, kSecond}, NavCase{{"Tab", "Tab", "Tab", "Tab"}, 1, kSecond},
        NavCase{{"Tab", "Tab", "Tab", "Tab", "Tab", "Tab"}, kName, kSecond},  // wraps
        NavCase{{"Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "End", "Tab", "Tab", "Tab", "Tab", "Tab",
                 "Tab", "type:x"},
                kName,
                kSecond},  // Tab into the edit selects all
        NavCase{{"Shift+Tab"}, 2, kSecond},
        NavCase{{"Tab", "Down"}, kThird, kThird},          // arrows check auto radio buttons
        NavCase{{"Tab", "Down", "Down"}, kFirst, kFirst},  // and wrap within the group
        NavCase{{"Tab", "Up"}, kFirst, kFirst},
        NavCase{{"Alt+T"}, kThird, kThird},           // mnemonic of a radio button
        NavCase{{"Tab", "Alt+N"}, kName, kSecond}));  // a static's letter: the next control

// Enter, Escape and mnemonics as commands.
struct CommandCase {
  const char* dialog;
  std::vector<const char*> keys;
  int16_t result;
};

void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.dialog << ' ' << key_list(c.keys); }

class DialogCommands : public DialogTest, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(DialogCommands, EndWith) {
  const CommandCase& c = GetParam();
  // Capturing the bare pointer is enough, as the keys are string literals and outlive the steps.
  for (const char* k : c.keys) then([k] { key(k); });
  EXPECT_EQ(run(c.dialog), c.result);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, DialogCommands,
    ::testing::Values(CommandCase{"TestDlg", {"Enter"}, 101},               // the default button
                      CommandCase{"TestDlg", {"Escape"}, 102},              // IDCANCEL
                      CommandCase{"TestDlg", {"Shift+Tab", "Enter"}, 102},  // the focused button
                      CommandCase{"TestDlg", {"Alt+O"}, 101},               // its letter
                      CommandCase{"PlainDlg", {"Enter"}, 101},              // no default: IDOK
                      CommandCase{"PlainDlg", {"Alt+A"}, 150}));

TEST_F(DialogTest, CheckBoxLetterTogglesAndNotifies) {
  then([] { key("Alt+H"); });
  // A step of its own, so the letter has been processed before the state is read.
  then([] {
    EXPECT_EQ(IsDlgButtonChecked(modal(), kCheck), 1u);
    key("Enter");
  });
  run();
  EXPECT_TRUE(clicked(kCheck));
}

TEST_F(DialogTest, GetDlgItemTextCountsTheNul) {
  HWND dlg = CreateDialog(HINSTANCE(), "TestDlg", main, test_proc);
  ASSERT_TRUE(dlg);
  SetDlgItemText(dlg, kName, "abcdefghij");
  struct Case {
    int16_t max;
    int16_t copied;
    const char* text;
  } const cases[] = {{1, 0, ""},
                     {5, 4, "abcd"},
                     {10, 9, "abcdefghi"},
                     {11, 10, "abcdefghij"},
                     {40, 10, "abcdefghij"}};
  for (const Case& c : cases) {
    char buf[48];
    std::memset(buf, '#', sizeof buf);
    EXPECT_EQ(GetDlgItemText(dlg, kName, buf, c.max), c.copied) << c.max;
    EXPECT_STREQ(buf, c.text) << c.max;
    EXPECT_EQ(buf[c.copied + 1], '#') << "wrote past the NUL at " << c.max;
  }
  char untouched[4] = "xyz";
  EXPECT_EQ(GetDlgItemText(dlg, kName, untouched, 0), 0);
  EXPECT_STREQ(untouched, "xyz");
  EXPECT_EQ(GetDlgItemText(dlg, 999, untouched, 4), 0);
  EXPECT_STREQ(untouched, "");
  char combo[8];
  EXPECT_EQ(GetDlgItemText(dlg, kList, combo, 8), 1);
  EXPECT_STREQ(combo, "B");
  DestroyWindow(dlg);
  EXPECT_EQ(events().back(), "dialog-close\tTest\t-");
}

TEST_F(DialogTest, ControlsAreLaidOutInDialogUnitsOfTheFont) {
  HWND dlg = CreateDialog(HINSTANCE(), "TestDlg", main, test_proc);
  ASSERT_TRUE(dlg);
  HDC dc = CreateCompatibleDC(HDC());
  HGDIOBJ old = SelectObject(dc, HFONT(uint16_t(SendMessage(dlg, WM_GETFONT, 0, 0))));
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  // The average width is the alphabet's, rounded: "x" would be narrower than most letters.
  int alphabet =
      LOWORD(GetTextExtent(dc, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52));
  SelectObject(dc, old);
  DeleteDC(dc);
  int unit_x = (alphabet / 26 + 1) / 2;
  plat::Rect client = plat::window_client(dlg);
  plat::Rect edit = plat::window_frame(GetDlgItem(dlg, kName));
  EXPECT_EQ(client.width(), 140 * unit_x / 4);
  EXPECT_EQ(client.height(), 110 * tm.tmHeight / 8);
  EXPECT_EQ(edit.left - client.left, 50 * unit_x / 4);
  EXPECT_EQ(edit.top - client.top, 4 * tm.tmHeight / 8);
  EXPECT_EQ(edit.width(), 80 * unit_x / 4);
  plat::Rect owner = plat::window_client(main);
  EXPECT_EQ(plat::window_frame(dlg).left - owner.left, 10 * unit_x / 4);
  DestroyWindow(dlg);
}

TEST_F(DialogTest, HarnessDumpsAndActsOnTheDialog) {
  then([] {
    std::string out, why;
    ASSERT_TRUE(plat::headless::dump_dialog(out, why));
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    ASSERT_EQ(lines.size(), 11u) << out;
    EXPECT_EQ(lines[0], "dialog\tTest");
    const char* expected[] = {"control\t100\tstatic\t&Name\ton\t",
                              "control\t10\tedit\tAnna\ton,focus\t",
                              "control\t101\tgroup\tLevel\ton\t",
                              "control\t11\tradio\t&First\ton\t",
                              "control\t12\tradio\tSe&cond\ton,checked\t",
                              "control\t13\tradio\t&Third\ton\t",
                              "control\t14\tcombo\tB\ton,sel=1,items=A|B|C\t",
                              "control\t15\tbutton\tC&heck\ton\t",
                              "control\t1\tbutton\t&OK\ton,default\t",
                              "control\t2\tbutton\tCancel\ton\t"};
    for (int i = 0; i < 10; ++i) {
      EXPECT_EQ(lines[i + 1].rfind(expected[i], 0), 0u) << lines[i + 1];
      EXPECT_TRUE(std::regex_search(lines[i + 1], std::regex("\t-?\\d+,-?\\d+,\\d+,\\d+$")))
          << lines[i + 1];
    }
    EXPECT_TRUE(plat::inspect::select_edit(kName, why)) << why;
    type("Zoe");
  });
  then([] {
    std::string why;
    EXPECT_TRUE(plat::inspect::choose(kList, 2, why)) << why;
    EXPECT_FALSE(plat::inspect::choose(kList, 3, why));
    EXPECT_EQ(why, "no entry 3 in a list of 3");
    EXPECT_FALSE(plat::inspect::check(kName, why));
  });
  then([] {
    std::string why;
    EXPECT_TRUE(plat::inspect::check(kThird, why)) << why;
    EXPECT_FALSE(plat::inspect::press("Nope", why));
  });
  then([] {
    char name[20];
    GetDlgItemText(modal(), kName, name, sizeof name);
    EXPECT_STREQ(name, "Zoe");
    EXPECT_EQ(SendDlgItemMessage(modal(), kList, CB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(IsDlgButtonChecked(modal(), kThird), 1u);
    EXPECT_EQ(IsDlgButtonChecked(modal(), kSecond), 0u);
    std::string why;
    EXPECT_TRUE(plat::inspect::press("Cancel", why)) << why;
  });
  EXPECT_EQ(run(), 102);
  bool changed = false, selchange = false;
  for (auto [id, code] : g_proc.commands) {
    changed |= id == WPARAM(kName) && code == EN_CHANGE;
    selchange |= id == WPARAM(kList) && code == CBN_SELCHANGE;
  }
  EXPECT_TRUE(changed);
  EXPECT_TRUE(selchange);
  EXPECT_TRUE(clicked(kThird));
}

TEST_F(DialogTest, ModelessDialogKeysThroughIsDialogMessage) {
  HWND dlg = CreateDialog(HINSTANCE(), "TestDlg", main, test_proc);
  ASSERT_TRUE(dlg);
  ShowWindow(dlg, SW_SHOW);
  key("Tab");
  key("Escape");
  MSG m;
  while (PeekMessage(&m, HWND(), 0, 0, PM_REMOVE)) {
    BOOL taken = IsDialogMessage(dlg, &m);
    EXPECT_EQ(taken != 0, m.hwnd == dlg || GetParent(m.hwnd) == dlg) << m.message;
    if (!taken) {
      TranslateMessage(&m);
      DispatchMessage(&m);
    }
  }
  EXPECT_EQ(GetDlgCtrlID(GetFocus()), kSecond);
  EXPECT_TRUE(clicked(IDCANCEL));
  MSG other{main, WM_CHAR, 'a', 0, 0, {0, 0}, 0, 0};
  EXPECT_FALSE(IsDialogMessage(dlg, &other));
  DestroyWindow(dlg);
}

TEST_F(DialogTest, MenuRefusedWhileAModalWindowIsUp) {
  then([this] {
    EXPECT_EQ(plat::inspect::choose_menu(main, 101), plat::inspect::MenuChoice::MainDisabled);
    key("Escape");
  });
  run();
  settle();
  EXPECT_TRUE(commands.empty());
}

TEST_F(DialogTest, PushButtonInAnOrdinaryWindowNotifiesItsParent) {
  HWND button = CreateWindow("BUTTON", "Print", WS_CHILD | WS_VISIBLE, 10, 10, 70, 25, main,
                             ChildId(598), HINSTANCE(), nullptr);
  settle();
  click(button, 30, 12);
  settle();
  std::string why;
  EXPECT_TRUE(plat::inspect::press("Print", why)) << why;
  settle();
  // One entry comes from the mouse click and one from the harness's press by caption, so both
  // routes notify the parent once.
  EXPECT_EQ(commands, (std::vector<UINT>{598, 598}));
}

}  // namespace
}  // namespace uitest
