// The Hall of Fame: qualifying a game's score, the entry dialog, the ordered insertion with
// its save, and the display dialog, opened after a game or from the Games menu.

#include "gallery/hall_of_fame.h"

#include <ctime>

#include "app/activity.h"
#include "app/app_state.h"
#include "app/error_report.h"
#include "resources/hall_of_fame_dialog_ids.h"
#include "resources/resources.h"
#include "settings/settings_file.h"

HallOfFameEntry NewHofEntry;
int16_t HofFromGame = 0;

namespace {

constexpr LPCSTR RefusalText =
    "Sorry you did not qualify for the Hall of Fame\n\n               Try again";

FARPROC EntryProcInstance;
FARPROC DisplayProcInstance;

bool Qualifies(DWORD score) {
  if (score == 0) return false;
  if (HofCount < MaxHofRows) return true;
  for (int16_t i = 0; i < HofCount; ++i) {
    if (HofRows[i].score < static_cast<LONG>(score)) return true;
  }
  return false;
}

// The local date now; a year before 1980 is taken to be one after 2000.
void StampNewEntryDate() {
  std::time_t now = CurrentCalendarTime();
  std::tm local{};
  localtime_r(&now, &local);
  NewHofEntry.year =
      static_cast<int16_t>(local.tm_year < 80 ? local.tm_year + 2000 : local.tm_year + 1900);
  NewHofEntry.month = static_cast<int16_t>(local.tm_mon + 1);
  NewHofEntry.day = static_cast<int16_t>(local.tm_mday);
}

void FillDisplayRow(HWND dialog, int16_t n) {
  const HallOfFameEntry& row = HofRows[n];
  char text[24];
  wsprintf(text, "%7ld", row.score);
  SetDlgItemText(dialog, HoffScoreColumn + n, text);
  SetDlgItemText(dialog, HoffNickColumn + n, row.nick);
  wsprintf(text, "%02i/%02i/%04i", row.month, row.day, row.year);
  SetDlgItemText(dialog, HoffDateColumn + n, text);
  SetDlgItemText(dialog, HoffLevelColumn + n, HofLevelLetter(row.level));
}

}  // namespace

void InitHallOfFame() {
  ReadHallOfFame();
  EntryProcInstance = MakeProcInstance(reinterpret_cast<FARPROC>(DLGHOFFENTY), AppInstance);
  DisplayProcInstance = MakeProcInstance(reinterpret_cast<FARPROC>(DLGHOFFDSPL), AppInstance);
}

void FreeHallOfFame() {
  FreeProcInstance(EntryProcInstance);
  FreeProcInstance(DisplayProcInstance);
}

void SubmitGalleryScore(DWORD score) {
  if (!Qualifies(score)) {
    ShowFmtMessage(ProgramTitle, RefusalText);
    return;
  }
  NewHofEntry.score = static_cast<LONG>(score);
  NewHofEntry.level = UserLevel;
  DialogBox(AppInstance, HallOfFameEntryDialog.name, MainWnd,
            reinterpret_cast<DLGPROC>(EntryProcInstance));
  HofFromGame = 1;
  ShowHallOfFame(0);
  HofFromGame = 0;
}

void ShowHallOfFame(int16_t) {
  if (!HofFromGame) {
    EndActivity();
    Activity = ActivityHallOfFame;
    GrayActivityItems(KeepTitles, LevelTitles);
    EnableGamesMenu(GrayItems);
  }
  DialogBox(AppInstance, HallOfFameDisplayDialog.name, MainWnd,
            reinterpret_cast<DLGPROC>(DisplayProcInstance));
}

namespace {

// Moves row i up above every lower score; an equal score stops it, so the older row stays
// higher.
void RaiseHallOfFameRow(int16_t i) {
  for (; i > 0 && HofRows[i].score > HofRows[i - 1].score; --i) {
    HallOfFameEntry higher = HofRows[i - 1];
    HofRows[i - 1] = HofRows[i];
    HofRows[i] = higher;
  }
}

}  // namespace

// A full table loses its lowest row to the new entry, which then rises above every lower
// score. A table edited out of order is put in order first, so the row lost is the lowest.
void InsertHallOfFameEntry() {
  for (int16_t i = 1; i < HofCount; ++i) RaiseHallOfFameRow(i);
  if (HofCount < MaxHofRows) HofCount += 1;
  HofRows[HofCount - 1] = NewHofEntry;
  RaiseHallOfFameRow(static_cast<int16_t>(HofCount - 1));
  WriteHallOfFame();
}

void EndHallOfFameDisplay() {
  if (HofFromGame) return;
  EnableActivityItems(KeepTitles, LevelTitles);
  EnableGamesMenu(EnableItems);
  Activity = ActivityIdle;
}

LPCSTR HofLevelLetter(int16_t level) {
  switch (level) {
    case LevelBeginner: return "B";
    case LevelIntermediate: return "I";
    case LevelAdvanced: return "A";
    default: return "?";
  }
}

// Only OK closes the dialog: the cancel command of Escape is left to the platform, which
// does nothing with it.
BOOL DLGHOFFENTY(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: SetDlgItemText(dialog, HoffEntryNick, UserName); return TRUE;
    case WM_COMMAND:
      if (wParam == static_cast<WPARAM>(HoffEntryNick)) return TRUE;
      if (wParam != static_cast<WPARAM>(HoffEntryOk)) return FALSE;
      GetDlgItemText(dialog, HoffEntryNick, NewHofEntry.nick, HofNickInput);
      TrimBlanks(NewHofEntry.nick);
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
      for (int16_t n = 0; n < HofCount; ++n) FillDisplayRow(dialog, n);
      return TRUE;
    case WM_COMMAND:
      if (wParam != static_cast<WPARAM>(HoffDisplayOk)) return FALSE;
      EndDialog(dialog, 0);
      EndHallOfFameDisplay();
      return TRUE;
    case WM_DESTROY: return TRUE;
    default: return FALSE;
  }
}
