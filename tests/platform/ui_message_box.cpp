// Message boxes: results by button set and key, the event line, layout, modality, timers,
// and the icons.
#include "ui_fixture.h"

namespace uitest {
namespace {

using MessageBoxTest = UiTest;

struct ResultCase {
  UINT type;
  std::vector<const char*> keys;  // "press:LABEL" presses a button, else a key
  int16_t result;
};

void PrintTo(const ResultCase& c, std::ostream* os) {
  const char* buttons = (c.type & 0x0F) == MB_OKCANCEL      ? "OK Cancel"
                        : (c.type & 0x0F) == MB_YESNO       ? "Yes No"
                        : (c.type & 0x0F) == MB_RETRYCANCEL ? "Retry Cancel"
                                                            : "OK";
  *os << buttons << ((c.type & MB_DEFBUTTON2) ? " second default" : "") << ": " << key_list(c.keys);
}

class MessageBoxResults : public UiTest, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(MessageBoxResults, ByKeyAndButton) {
  const ResultCase& c = GetParam();
  for (std::string k : c.keys)
    then([k] {
      std::string why;
      if (k.rfind("press:", 0) == 0) EXPECT_TRUE(plat::inspect::press(k.substr(6), why)) << why;
      else key(k);
    });
  EXPECT_EQ(MessageBox(main, "Text", "Caption", c.type), c.result);
  EXPECT_FALSE(modal());
}

INSTANTIATE_TEST_SUITE_P(Sets, MessageBoxResults,
                         ::testing::Values(ResultCase{MB_OK, {"Enter"}, IDOK},
                                           ResultCase{MB_OK,
                                                      {"Escape", "Enter"},
                                                      IDOK},  // no Cancel: Escape does nothing
                                           ResultCase{MB_OKCANCEL, {"Escape"}, IDCANCEL},
                                           ResultCase{MB_OKCANCEL, {"press:Cancel"}, IDCANCEL},
                                           ResultCase{MB_YESNO, {"Enter"}, IDYES},
                                           ResultCase{MB_YESNO, {"Escape", "Alt+N"}, IDNO},
                                           ResultCase{MB_YESNO | MB_DEFBUTTON2, {"Enter"}, IDNO},
                                           ResultCase{MB_YESNO, {"Tab", "Enter"}, IDNO},
                                           ResultCase{MB_RETRYCANCEL, {"Enter"}, IDRETRY},
                                           ResultCase{MB_RETRYCANCEL, {"Escape"}, IDCANCEL}));

TEST_F(MessageBoxTest, ReportsWhatItShows) {
  struct Case {
    UINT type;
    const char* text;
    const char* line;
  } const cases[] = {
      {MB_OK, "Plain", "box\tCap\tPlain\tOK\tnone"},
      {MB_OKCANCEL | MB_ICONEXCLAMATION, "a\\b\nc", "box\tCap\ta\\\\b\\nc\tOK Cancel\texclamation"},
      {MB_YESNO | MB_ICONQUESTION, "Q?", "box\tCap\tQ?\tYes No\tquestion"},
      {MB_RETRYCANCEL | MB_ICONHAND, "Stop", "box\tCap\tStop\tRetry Cancel\thand"},
      {MB_OK | MB_ICONASTERISK, "  Two\n\n   spaced",
       "box\tCap\t  Two\\n\\n   spaced\tOK\tasterisk"},
  };
  for (const Case& c : cases) {
    then([] { key("Enter"); });
    MessageBox(main, c.text, "Cap", c.type);
    EXPECT_EQ(events().back(), c.line);
  }
}

struct Shown {
  plat::Rect frame;
  plat::Rect text;  // the text's static, screen coordinates
};

// Measures a box while it is up, then closes it. The queued step writes to the local s by
// reference, which works because MessageBox keeps this function waiting until the step has sent
// Enter.
Shown show(HWND owner, const char* text, UINT type) {
  Shown s;
  UiTest::current->then([&s] {
    HWND box = UiTest::modal();
    s.frame = plat::window_frame(box);
    for (HWND c : plat::ui::dialog_controls(box))
      if (plat::ui::control_kind(c) == plat::ui::ControlKind::Static)
        s.text = plat::window_frame(c);
    UiTest::key("Enter");
  });
  MessageBox(owner, text, "Layout", type);
  return s;
}

TEST_F(MessageBoxTest, SizedToItsTextAndCentredOnItsOwner) {
  Shown small = show(main, "Short", MB_OK);
  Shown wide = show(main, "A much longer line of text than the first one was", MB_OK);
  Shown tall = show(main, "One\nTwo\nThree\nFour", MB_OK);
  Shown indented = show(main, "          Short", MB_OK);
  std::string words;
  for (int i = 0; i < 40; ++i) words += "wrapping ";
  Shown wrapped = show(main, words.c_str(), MB_OK);
  // The limit is five eighths of the screen width plus 100 pixels for what surrounds the text: on
  // a 640 pixel screen, 400 + 100 = 500.
  EXPECT_LE(wrapped.frame.width(), GetSystemMetrics(SM_CXSCREEN) * 5 / 8 + 100);
  EXPECT_GT(wrapped.text.height(), 3 * small.text.height());
  EXPECT_GT(wide.frame.width(), small.frame.width());
  EXPECT_GT(wide.text.width(), small.text.width());
  EXPECT_GT(tall.frame.height(), small.frame.height());
  EXPECT_GT(indented.text.width(), small.text.width());  // leading spaces kept
  plat::Rect owner = plat::window_frame(main);
  for (const Shown& s : {small, wide, tall}) {
    // Comparing left plus right compares doubled centres and avoids rounding, so a difference of 2
    // means one pixel off centre. Vertically the box need only lie within its owner.
    EXPECT_LE(std::abs((s.frame.left + s.frame.right) - (owner.left + owner.right)), 2);
    EXPECT_GE(s.frame.top, owner.top);
    EXPECT_LE(s.frame.bottom, owner.bottom);
  }
}

TEST_F(MessageBoxTest, ModalWithAndWithoutOwnerAndTimersGoOn) {
  SetTimer(main, 3, 100, nullptr);
  // The second pass has no owner, yet the main window must be disabled there too. The count
  // restarts for each box: 1000 ms at one tick per 100 ms gives exactly 10.
  for (HWND owner : {main, HWND()}) {
    ticks = 0;
    then([this] {
      // Checked from a queued step, because the window is disabled only while the box is up and
      // must be enabled again once MessageBox returns.
      EXPECT_FALSE(IsWindowEnabled(main));
      wait(1000);
    });
    then([] { key("Enter"); });
    MessageBox(owner, "Waiting", "Timer", MB_OK);
    EXPECT_EQ(ticks, 10);
    EXPECT_TRUE(IsWindowEnabled(main));
  }
  KillTimer(main, 3);
}

// The icons are pictures drawn by code: sample a pixel of each against its colour family.
TEST_F(MessageBoxTest, IconsArePictures) {
  struct Case {
    UINT type;
    int x, y;  // in the icon
    COLORREF colour;
  } const cases[] = {
      {MB_ICONHAND, 16, 4, RGB(224, 32, 32)},       // red disc
      {MB_ICONHAND, 16, 16, RGB(255, 255, 255)},    // white cross
      {MB_ICONASTERISK, 16, 28, RGB(32, 80, 208)},  // blue disc
      {MB_ICONASTERISK, 16, 18, RGB(255, 255, 255)},
      {MB_ICONEXCLAMATION, 16, 27, RGB(255, 224, 0)},  // yellow sign
      {MB_ICONQUESTION, 16, 6, RGB(0, 0, 192)},        // the question mark
      {MB_ICONQUESTION, 9, 16, RGB(255, 255, 255)},
  };
  for (const Case& c : cases) {
    then([&c] {
      HWND icon = HWND();
      for (HWND w : plat::ui::dialog_controls(UiTest::modal()))
        if (plat::ui::control_kind(w) == plat::ui::ControlKind::Icon) icon = w;
      ASSERT_TRUE(icon);
      HDC dc = GetDC(icon);
      EXPECT_EQ(GetPixel(dc, int16_t(c.x), int16_t(c.y)), c.colour) << c.type << " " << c.x;
      ReleaseDC(icon, dc);
      key("Enter");
    });
    MessageBox(main, "Icon", "Icon", MB_OK | c.type);
  }
}

}  // namespace
}  // namespace uitest
