// The fatal-error box and the plain message box, as the person at the screen sees them.
#include "app/error_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/fixtures/lessons/headless_boxes.h"

namespace {

// Builds the event line expected for a fatal box: tab-separated kind, title, text, button and
// icon. Line breaks in the text appear as a backslash and an n, hence the doubled backslashes.
std::string FatalBox(const std::string& middle) {
  return "box\tZembra for Windows\tAn Unrecoverable Error has occurred\\n" + middle +
         "\\nTerminating Program\tOK\thand";
}

using ErrorReport = HeadlessBoxes;

TEST_F(ErrorReport, FatalErrorAtShowsTheNumberDetailAndPlace) {
  const struct {
    int16_t number;
    const char* place;
    WORD detail;
    std::string middle;
  } cases[] = {
      {11, "PRGS: OpenStatFile", 5, "#11 (5) in PRGS: OpenStatFile"},
      {500, "OpenDatFile", 65535, "#500 (65535) in OpenDatFile"},  // the detail is unsigned
      {-1, "LoadDatFile", 32768, "#-1 (32768) in LoadDatFile"},    // the number is signed
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.middle);
    if (!IsWindow(App.MainWnd)) App.MainWnd = CreateMainWindow();
    Press("OK");
    FatalErrorAt(c.number, c.place, c.detail);
    EXPECT_EQ(Events(), (std::vector<std::string>{"beep", "beep", FatalBox(c.middle)}));
    // The main window goes after the box, so the program ends through its shut-down.
    EXPECT_FALSE(IsWindow(App.MainWnd));
  }
}

TEST_F(ErrorReport, BeforeTheMainWindowExistsTheLoopIsAskedToEnd) {
  DestroyWindow(App.MainWnd);
  App.MainWnd = HWND();
  Press("OK");
  FatalError("early");
  MSG msg{};
  ASSERT_TRUE(PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_QUIT);
}

// Ten lines of 40 characters: the box stays narrow enough to show whole.
std::string LongText() {
  std::string text;
  // Each line repeats its own letter, a to j, so a cut in the wrong place shows. The 400
  // characters exceed both limits tested below.
  for (int i = 0; i < 10; ++i) text += std::string(39, char('a' + i)) + "\n";
  return text;
}

std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) out += c == '\n' ? std::string("\\n") : std::string(1, c);
  return out;
}

TEST_F(ErrorReport, ALongFatalTextIsCutToTheBox) {
  Press("OK");
  FatalError(LongText().c_str());
  // The limit counts the heading too: its 36 characters with the newline leave 263, six whole
  // lines and 23 letters g. The closing "Terminating Program" line is lost. Escaping comes after
  // the cut because it lengthens the text.
  const std::string shown = ("An Unrecoverable Error has occurred\n" + LongText()).substr(0, 299);
  EXPECT_EQ(Events(),
            (std::vector<std::string>{
                "beep", "beep", "box\tZembra for Windows\t" + Escaped(shown) + "\tOK\thand"}));
}

TEST_F(ErrorReport, ShowFmtMessageFormatsAndEndsNothing) {
  Press("OK");
  ShowFmtMessage("StrtSessTimr", "No Window Timers are available");
  Press("OK");
  ShowFmtMessage("Zembra for Windows", "%i of %u in %s", int16_t(-2), WORD(65535), "Hall");
  EXPECT_EQ(Events(),
            (std::vector<std::string>{"box\tStrtSessTimr\tNo Window Timers are available\tOK\tnone",
                                      "box\tZembra for Windows\t-2 of 65535 in Hall\tOK\tnone"}));
  EXPECT_TRUE(IsWindow(App.MainWnd));
}

TEST_F(ErrorReport, ALongMessageIsCutToItsBuffer) {
  const std::string text = LongText() + LongText();  // 800 characters
  Press("OK");
  ShowFmtMessage("Long", "%s", text.c_str());
  // 255 characters are six whole lines and 15 letters g, each newline counting once.
  EXPECT_EQ(Events(), (std::vector<std::string>{"box\tLong\t" + Escaped(text.substr(0, 255)) +
                                                "\tOK\tnone"}));
}

}  // namespace
