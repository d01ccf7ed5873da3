// Controls: the combo box's list messages and its keyboard and mouse use, and the edit
// control's typing, selection and limits.
#include "ui_fixture.h"

namespace uitest {
namespace {

// Drives a combo box and an edit control through messages, keys and mouse input, then compares
// what the controls report. The fixture opens a modeless TestDlg without a dialog procedure and
// lets it settle before a test body runs, so the tests supply the list entries and edit text
// themselves. List messages are sent directly and answer at once, whereas keys and clicks are
// queued as input and take effect when settle() runs the message loop. A parameterized fixture on
// the same base replays key sequences against the edit control.
class ControlTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    dlg = CreateDialog(HINSTANCE(), "TestDlg", main, nullptr);
    // A fatal failure leaves SetUp before the item lookups and keeps the test body from running.
    ASSERT_TRUE(dlg);
    ShowWindow(dlg, SW_SHOW);
    list = GetDlgItem(dlg, kList);
    edit = GetDlgItem(dlg, kName);
    settle();
  }
  void TearDown() override {
    // The dialog goes while the window layer is still up; the base TearDown then resets that
    // layer.
    DestroyWindow(dlg);
    UiTest::TearDown();
  }
  // Inserts at rising explicit indexes after a reset, so the list order is the argument order
  // whatever the box's style.
  void fill(std::initializer_list<const char*> items) {
    SendMessage(list, CB_RESETCONTENT, 0, 0);
    int i = 0;
    for (const char* s : items) SendMessage(list, CB_INSERTSTRING, WPARAM(i++), PtrToLParam(s));
  }
  // The signed 16-bit step lets -1 keep its sign through the conversion to WPARAM. A null text
  // sends 0 as lParam, while "" sends a pointer to an empty string, which the search cases need.
  LRESULT cb(UINT msg, int wp, const char* text = nullptr) {
    return SendMessage(list, msg, WPARAM(int16_t(wp)), text ? PtrToLParam(text) : 0);
  }
  std::string entry(int i) {
    // CB_GETLBTEXT is given no buffer size, so entries read here must fit in 63 characters and the
    // NUL.
    char buf[64] = "";
    SendMessage(list, CB_GETLBTEXT, WPARAM(i), PtrToLParam(buf));
    return buf;
  }
  std::string edit_text() { return plat::window_text(edit); }
  std::pair<int, int> selection() {
    // The start is in the low word and the end in the high word; equal values mean a bare caret.
    DWORD sel = DWORD(SendMessage(edit, EM_GETSEL, 0, 0));
    return {LOWORD(sel), HIWORD(sel)};
  }

  HWND dlg, list, edit;
};

TEST_F(ControlTest, SelectStringSearchesAfterTheStartAndWraps) {
  fill({"Anna", "bob", "Anne", "Carl"});
  struct Case {
    int start;
    const char* text;
    LRESULT found;
  } const cases[] = {
      {-1, "an", 0},  // from the top
      {0, "an", 2},   // after the start index
      {2, "an", 0},   // wraps to the beginning
      {0, "B", 1},    // regardless of case
      {1, "bob", 1},  // wraps round to the start itself
      {0, "", 1},     // an empty text matches the next entry
      {3, "", 0},
      {3, "ANNE", 2},
      {0, "x", CB_ERR},  // no match keeps the selection
      {0, "Annabel", CB_ERR},
  };
  for (const Case& c : cases) {
    cb(CB_SETCURSEL, 3);
    EXPECT_EQ(cb(CB_SELECTSTRING, c.start, c.text), c.found) << c.start << " " << c.text;
    EXPECT_EQ(cb(CB_GETCURSEL, 0), c.found == CB_ERR ? 3 : c.found) << c.start << " " << c.text;
  }
}

TEST_F(ControlTest, ListContents) {
  fill({"b", "c"});
  EXPECT_EQ(cb(CB_INSERTSTRING, 0, "a"), 0);
  EXPECT_EQ(cb(CB_INSERTSTRING, -1, "z"), 3);  // -1 appends
  EXPECT_EQ(cb(CB_INSERTSTRING, 9, "?"), CB_ERR);
  EXPECT_EQ(cb(CB_ADDSTRING, 0, "m"), 4);  // no sort style: at the end
  EXPECT_EQ(cb(CB_GETCOUNT, 0), 5);
  EXPECT_EQ(entry(3), "z");
  EXPECT_EQ(cb(CB_GETLBTEXTLEN, 4), 1);
  EXPECT_EQ(cb(CB_GETLBTEXT, 5), CB_ERR);
  EXPECT_EQ(cb(CB_SETCURSEL, 2), 2);
  EXPECT_EQ(cb(CB_DELETESTRING, 0), 4);
  EXPECT_EQ(cb(CB_GETCURSEL, 0), 1);  // the selection follows its entry
  EXPECT_EQ(cb(CB_SETCURSEL, 7), CB_ERR);
  EXPECT_EQ(cb(CB_GETCURSEL, 0), CB_ERR);
  EXPECT_EQ(cb(CB_RESETCONTENT, 0), CB_OKAY);
  EXPECT_EQ(cb(CB_GETCOUNT, 0), 0);
}

TEST_F(ControlTest, SortStyleSortsAddedButNotPositionedEntries) {
  HWND sorted = CreateWindow("COMBOBOX", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_SORT, 0,
                             0, 80, 80, dlg, ChildId(40), HINSTANCE(), nullptr);
  for (const char* s : {"pear", "Apple", "fig"})
    SendMessage(sorted, CB_ADDSTRING, 0, PtrToLParam(s));
  for (const char* s : {"zz", "aa"}) SendMessage(sorted, CB_INSERTSTRING, 0, PtrToLParam(s));
  EXPECT_EQ(plat::ui::combo_items(sorted),
            (std::vector<std::string>{"aa", "zz", "Apple", "fig", "pear"}));
}

TEST_F(ControlTest, KeyboardOpensAndChoosesFromTheList) {
  fill({"one", "two", "three", "four"});
  cb(CB_SETCURSEL, 0);
  SetFocus(list);
  struct Case {
    std::vector<const char*> keys;
    LRESULT sel;
    bool open;
  } const cases[] = {
      {{"Down"}, 1, false},                        // closed: arrows change the selection
      {{"F4", "Down", "Enter"}, 2, false},         // open, move, take
      {{"Alt+Down", "Down", "Escape"}, 2, false},  // Escape leaves it as it was
      {{"Alt+Down"}, 2, true},
      {{"Up", "F4"}, 1, false},
      {{"F"}, 3, false},  // the next entry with that letter
  };
  for (const Case& c : cases) {
    for (const char* k : c.keys) key(k);
    settle();
    EXPECT_EQ(cb(CB_GETCURSEL, 0), c.sel) << c.keys.back();
    RECT r;
    EXPECT_EQ(plat::ui::combo_entry_rect(list, 0, r), c.open) << c.keys.back();
  }
}

TEST_F(ControlTest, MouseOpensTheListAndPicksAnEntry) {
  const char* many[] = {" 5", "10", "15", "20", "25", "30", "35", "40", "45", "50", "55", "60"};
  SendMessage(list, CB_RESETCONTENT, 0, 0);
  for (const char* s : many) SendMessage(list, CB_ADDSTRING, 0, PtrToLParam(s));
  click(list, 5, 5);
  settle();
  RECT r;
  // The rectangle is in the coordinates input_mouse takes, so its centre is used without adding a
  // window offset.
  ASSERT_TRUE(plat::ui::combo_entry_rect(list, 11, r));  // scrolled into view
  plat::input_mouse((r.left + r.right) / 2, (r.top + r.bottom) / 2, 1, true);
  plat::input_mouse((r.left + r.right) / 2, (r.top + r.bottom) / 2, 1, false);
  settle();
  EXPECT_EQ(cb(CB_GETCURSEL, 0), 11);
  EXPECT_FALSE(plat::ui::combo_entry_rect(list, 0, r));  // closed again
  char text[8];
  GetDlgItemText(dlg, kList, text, sizeof text);
  EXPECT_STREQ(text, "60");
}

TEST_F(ControlTest, RedrawOffKeepsChangesOffTheScreenUntilOn) {
  fill({"a"});
  // Draws what fill() caused first; otherwise the loop would have work pending whatever the redraw
  // flag did.
  settle();
  SendMessage(list, WM_SETREDRAW, FALSE, 0);
  cb(CB_SETCURSEL, 0);
  EXPECT_TRUE(plat::loop_idle());  // nothing to repaint yet
  SendMessage(list, WM_SETREDRAW, TRUE, 0);
  EXPECT_FALSE(plat::loop_idle());
  settle();
}

TEST_F(ControlTest, IconsComeFromTheResources) {
  EXPECT_TRUE(LoadIcon(HINSTANCE(), "testicon"));  // by name, any case
  EXPECT_FALSE(LoadIcon(HINSTANCE(), "NoSuchIcon"));
  HWND icon = CreateWindow("STATIC", "TestIcon", WS_CHILD | WS_VISIBLE | SS_ICON, 4, 4, 32, 32, dlg,
                           ChildId(42), HINSTANCE(), nullptr);
  settle();
  HDC dc = GetDC(icon);
  EXPECT_EQ(GetPixel(dc, 20, 20), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc, 3, 3), plat::ui::kFace);  // transparent: the dialog's face
  ReleaseDC(icon, dc);
}

struct EditCase {
  std::vector<const char*> keys;  // "type:..." types text, anything else is a key
  const char* text;
  int sel_start, sel_end;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// EditCase.
void PrintTo(const EditCase& c, std::ostream* os) { *os << key_list(c.keys); }

class EditKeys : public ControlTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(EditKeys, TypingAndSelection) {
  const EditCase& c = GetParam();
  SetWindowText(edit, "");
  SetFocus(edit);
  for (std::string k : c.keys) {
    if (k.rfind("type:", 0) == 0) type(k.substr(5));
    else key(k);
  }
  settle();
  EXPECT_EQ(edit_text(), c.text);
  EXPECT_EQ(selection(), std::pair(c.sel_start, c.sel_end));
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, EditKeys,
    ::testing::Values(EditCase{{"type:abc"}, "abc", 3, 3},
                      EditCase{{"type:abc", "Home", "type:x"}, "xabc", 1, 1},
                      EditCase{{"type:abc", "Left", "Backspace"}, "ac", 1, 1},
                      EditCase{{"type:abc", "Home", "Delete"}, "bc", 0, 0},
                      EditCase{{"type:abc", "Shift+Left", "Shift+Left", "type:Z"}, "aZ", 2, 2},
                      EditCase{{"type:abc", "Home", "Shift+End"}, "abc", 0, 3},
                      EditCase{{"type:abc", "Home", "Shift+End", "Backspace"}, "", 0, 0},
                      EditCase{{"type:abc", "Shift+Home", "Right"}, "abc", 3, 3},
                      EditCase{{"Backspace", "Delete", "type: lead"}, " lead", 5, 5}));

TEST_F(ControlTest, LimitAndWidth) {
  SetFocus(edit);
  SendMessage(edit, EM_LIMITTEXT, 3, 0);
  type("abcd");
  settle();
  EXPECT_EQ(edit_text(), "abc");
  EXPECT_EQ(events().back(), "beep");

  // The name edit scrolls, so a long text goes in whole; an edit without the style stops
  // where its box ends.
  SendMessage(edit, EM_LIMITTEXT, 0, 0);
  // The limit of 0 has lifted the limit of 3, so the text grows from 3 to 63 characters.
  std::string longer(60, 'w');
  type(longer);
  settle();
  EXPECT_EQ(edit_text(), "abc" + longer);
  HWND narrow = CreateWindow("EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 0, 0, 40, 20, dlg,
                             ChildId(41), HINSTANCE(), nullptr);
  SetFocus(narrow);
  type(longer);
  settle();
  std::string kept = plat::window_text(narrow);
  // How many letters fit depends on the font, so the test checks bounds instead of an exact
  // length.
  EXPECT_GT(kept.size(), 0u);
  EXPECT_LT(kept.size(), longer.size());
}

TEST_F(ControlTest, MouseSetsTheCaretAndDragSelects) {
  SetWindowText(edit, "hello world");
  RECT r = plat::ui::client_rect(edit);
  // The point lies beyond the end of the text, so the caret goes after the last of its 11
  // characters.
  click(edit, r.right - 2, r.bottom / 2);
  settle();
  EXPECT_EQ(selection(), std::pair(11, 11));
  plat::Rect c = plat::window_client(edit);
  // Button 1 goes down at the left edge, the pointer moves with button 0, and button 1 comes up at
  // the right, selecting 0 to 11.
  plat::input_mouse(c.left + 1, c.top + r.bottom / 2, 1, true);
  plat::input_mouse(c.right - 2, c.top + r.bottom / 2, 0, false);
  plat::input_mouse(c.right - 2, c.top + r.bottom / 2, 1, false);
  settle();
  EXPECT_EQ(selection(), std::pair(0, 11));
}

}  // namespace
}  // namespace uitest
