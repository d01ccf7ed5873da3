// The Hall of Fame: qualifying a game's score, the entry dialog, the ordered insertion with
// its save, and the display dialog, opened after a game or from the Games menu.

#include "gallery/hall_of_fame.h"

#include <ctime>

#include "app/activity.h"
#include "app/app_state.h"
#include "app/error_report.h"
#include "app/modal_dialog.h"
#include "resources/hall_of_fame_dialog_ids.h"
#include "resources/resources.h"
#include "settings/settings_file.h"

HofRec Hof;

namespace {

constexpr LPCSTR RefusalText =
    "Sorry you did not qualify for the Hall of Fame\n\n               Try again";

bool Qualifies(DWORD score) {
  if (score == 0) return false;
  if (User.HofCount < MaxHofRows) return true;
  for (int16_t i = 0; i < User.HofCount; ++i) {
    if (User.HofRows[i].score < static_cast<LONG>(score)) return true;
  }
  return false;
}

// The local date now; a year before 1980 is taken to be one after 2000.
void StampNewEntryDate() {
  std::time_t now = CurrentCalendarTime();
  std::tm local{};
  localtime_r(&now, &local);
  Hof.NewHofEntry.year =
      static_cast<int16_t>(local.tm_year < 80 ? local.tm_year + 2000 : local.tm_year + 1900);
  Hof.NewHofEntry.month = static_cast<int16_t>(local.tm_mon + 1);
  Hof.NewHofEntry.day = static_cast<int16_t>(local.tm_mday);
}

void FillDisplayRow(HWND dialog, int16_t n) {
  const HallOfFameEntry& row = User.HofRows[n];
  char text[24];
  wsprintf(text, "%7ld", row.score);
  SetDlgItemText(dialog, HallOfFameScoreColumn + n, text);
  SetDlgItemText(dialog, HallOfFameNickColumn + n, row.nick);
  wsprintf(text, "%02i/%02i/%04i", row.month, row.day, row.year);
  SetDlgItemText(dialog, HallOfFameDateColumn + n, text);
  const char level[2] = {LevelLetterOf(row.level), '\0'};
  SetDlgItemText(dialog, HallOfFameLevelColumn + n, level);
}

}  // namespace

void InitHallOfFame() { ReadHallOfFame(); }

void SubmitGalleryScore(DWORD score) {
  if (!Qualifies(score)) {
    ShowFmtMessage(ProgramTitle, RefusalText);
    return;
  }
  Hof.NewHofEntry.score = static_cast<LONG>(score);
  Hof.NewHofEntry.level = User.UserLevel;
  RunModalDialog(HallOfFameEntryDialog.name, DLGHOFFENTY);
  Hof.HofFromGame = true;
  ShowHallOfFame(0);
  Hof.HofFromGame = false;
}

void ShowHallOfFame(int16_t) {
  if (!Hof.HofFromGame) {
    EndActivity();
    Modes.Activity = ActivityHallOfFame;
    GrayActivityItems();
    EnableGamesMenu(false);
  }
  RunModalDialog(HallOfFameDisplayDialog.name, DLGHOFFDSPL);
}

namespace {

// Moves row i up above every lower score; an equal score stops it, so the older row stays
// higher.
void RaiseHallOfFameRow(int16_t i) {
  for (; i > 0 && User.HofRows[i].score > User.HofRows[i - 1].score; --i) {
    HallOfFameEntry higher = User.HofRows[i - 1];
    User.HofRows[i - 1] = User.HofRows[i];
    User.HofRows[i] = higher;
  }
}

}  // namespace

// A full table loses its lowest row to the new entry, which then rises above every lower
// score. A table edited out of order is put in order first, so the row lost is the lowest.
void InsertHallOfFameEntry() {
  for (int16_t i = 1; i < User.HofCount; ++i) RaiseHallOfFameRow(i);
  if (User.HofCount < MaxHofRows) User.HofCount += 1;
  User.HofRows[User.HofCount - 1] = Hof.NewHofEntry;
  RaiseHallOfFameRow(static_cast<int16_t>(User.HofCount - 1));
  WriteHallOfFame();
}

void EndHallOfFameDisplay() {
  if (Hof.HofFromGame) return;
  EnableActivityItems();
  EnableGamesMenu(true);
  Modes.Activity = ActivityIdle;
}

// Only OK closes the dialog: the cancel command of Escape is left to the platform, which
// does nothing with it.
BOOL DLGHOFFENTY(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: SetDlgItemText(dialog, HallOfFameEntryNick, User.UserName); return TRUE;
    case WM_COMMAND:
      if (wParam == static_cast<WPARAM>(HallOfFameEntryNick)) return TRUE;
      if (wParam != static_cast<WPARAM>(HallOfFameEntryOk)) return FALSE;
      GetDlgItemText(dialog, HallOfFameEntryNick, Hof.NewHofEntry.nick, HofNickInput);
      TrimBlanks(Hof.NewHofEntry.nick);
      StampNewEntryDate();
      InsertHallOfFameEntry();
      EndDialog(dialog, 0);
      return TRUE;
    case WM_DESTROY: return TRUE;
    default: return FALSE;
  }
}

BOOL DLGHOFFDSPL(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      for (int16_t n = 0; n < User.HofCount; ++n) FillDisplayRow(dialog, n);
      return TRUE;
    case WM_COMMAND:
      if (wParam != static_cast<WPARAM>(HallOfFameDisplayOk)) return FALSE;
      EndDialog(dialog, 0);
      EndHallOfFameDisplay();
      return TRUE;
    case WM_DESTROY: return TRUE;
    default: return FALSE;
  }
}
