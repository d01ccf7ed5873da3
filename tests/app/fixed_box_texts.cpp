// Texts drawn in boxes of a fixed size hold in them in the fonts the program draws them in:
// the game's score panel, the Typing Colors window's row labels, the statistics strip's
// labels, and the static texts and push buttons of every dialog.
#include "display/colors_window.h"
#include "gallery/gallery.h"
#include "session/stats_window.h"
#include "typing_window_fixture.h"

namespace {

int TextWidth(HFONT font, LPCSTR text) {
  HDC dc = CreateCompatibleDC(HDC());
  HGDIOBJ old = SelectObject(dc, font);
  const int width = LOWORD(GetTextExtent(dc, text, static_cast<int16_t>(std::strlen(text))));
  SelectObject(dc, old);
  DeleteDC(dc);
  return width;
}

int TableFontWidth(int16_t font, LPCSTR text) {
  HFONT f = CreateTableFont(font);
  const int width = TextWidth(f, text);
  DeleteObject(f);
  return width;
}

struct BoxText {
  const char* what;
  LPCSTR text;
  RECT box;
};

class FixedBoxTexts : public typing_fixture::WorkspaceTest {};

TEST_F(FixedBoxTexts, ScorePanelHoldsItsLabelsAndTheWidestScore) {
  const BoxText panel[] = {
      {"score label", ScoreLabel, ScoreLabelBox},
      {"final score label", FinalLabel, ScoreLabelBox},
      {"a five-digit final score", "99999 !!", ScoreValueBox},
  };
  for (const BoxText& t : panel) {
    EXPECT_LE(TableFontWidth(FontSystem, t.text), t.box.right - t.box.left) << t.what;
  }
}

TEST_F(FixedBoxTexts, ColorRowLabelsStandBetweenTheirBevels) {
  OpenColorsWindow(0);
  for (int16_t row = 0; row < UserColorCount; ++row) {
    const RECT& area = ColorsWindow.rows[row].labelText;
    EXPECT_LE(TableFontWidth(FontSystem, ColorRowLabels[row]), area.right - area.left)
        << ColorRowLabels[row];
  }
  HideColorsWindow();
}

TEST_F(FixedBoxTexts, StatisticsLabelsHoldInTheirBoxes) {
  for (const StatsLabel& l : StatsLabels) {
    EXPECT_LE(TableFontWidth(FontHelvSmall, l.text), l.box.right - l.box.left) << l.text;
  }
}

BOOL Inert(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// Each dialog as its template lays it out, with no dialog procedure of the program's.
TEST_F(FixedBoxTexts, DialogStaticTextsAndButtonsHoldTheirTexts) {
  constexpr int ButtonBevels = 4;  // a push button's edge and bevel on both sides
  for (int16_t d = 0; d < ProgramResources.dialogCount; ++d) {
    const DialogTemplate& t = ProgramResources.dialogs[d];
    HWND dialog = CreateDialog(App.AppInstance, t.name, App.MainWnd, Inert);
    ASSERT_TRUE(dialog) << t.name;
    for (int16_t i = 0; i < t.count; ++i) {
      const DialogItemTemplate& item = t.items[i];
      const bool is_static = std::strcmp(item.className, "STATIC") == 0;
      const bool push =
          std::strcmp(item.className, "BUTTON") == 0 && (item.style & 0x0F) <= BS_DEFPUSHBUTTON;
      if (!item.text || !*item.text || !(is_static || push)) continue;
      HWND control = GetDlgItem(dialog, item.id);
      ASSERT_TRUE(control) << t.name << " " << item.text;
      RECT client;
      GetClientRect(control, &client);
      const HFONT font = HFONT(uint16_t(SendMessage(control, WM_GETFONT, 0, 0)));
      EXPECT_LE(TextWidth(font, item.text), client.right - (push ? ButtonBevels : 0))
          << t.name << ": " << item.text;
    }
    DestroyWindow(dialog);
  }
}

}  // namespace
