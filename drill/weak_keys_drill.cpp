// weak_keys_drill.cpp: choosing the keys, making the text and reporting what the drill did.

#include "drill/weak_keys_drill.h"

#include <stdio.h>
#include <string.h>
#include <time.h>

#include "app/app_state.h"
#include "app/command_ids.h"
#include "app/dispatch.h"
#include "drill/drill_text.h"
#include "lessons/lesson_data.h"
#include "progress/progress_records.h"
#include "session/keystroke.h"

namespace {

constexpr int16_t DrillTitleSize = LessonTitleSize + 1;
constexpr int16_t ReportSize = 400;
constexpr int16_t FirstLesson = 1;

constexpr LPCSTR TooLittleText =
    "There is not yet enough typing on record for a drill: a key takes part once it has "
    "been typed 20 times.\n\nStart Lesson 1 instead?";
constexpr LPCSTR ReportHeading = "Accuracy of the drilled keys, before and after this drill:";

struct DrillRec {
  DrillKeys keys = {};
  char title[DrillTitleSize] = {};
  int16_t before[DrillMaxKeys] = {};  // accuracy in whole per cent at the drill's start
};
DrillRec Drill;

// The grand total's accuracy on key in whole per cent (0 when it has never been expected).
int16_t KeyAccuracy(char key) {
  const int16_t i = static_cast<unsigned char>(key) - FirstCountedChar;
  const unsigned long long right = Progress.GrandTotals.correct[i],
                           wrong = Progress.GrandTotals.incorrect[i];
  return right + wrong == 0 ? 0 : static_cast<int16_t>(right * 100 / (right + wrong));
}

// The level's lessons and tests and the game's words, in the order the course gives them.
void GatherMaterial() {
  ClearDrillMaterial();
  for (int16_t kind = 0; kind < 2; kind++) {
    for (int16_t number = 1; number <= LessonsPerKind; number++) {
      Lessons.LessonText.length = 0;
      LoadLessonText(kind, number);
      Lessons.LessonText.text[Lessons.LessonText.length] = '\0';
      AddDrillCourseText(Lessons.LessonText.text);
    }
  }
  AddDrillWords(Lessons.WordList.words, Lessons.WordList.count);
}

// The same record on the same day gives the same drill.
DWORD DrillSeed() {
  DWORD seed = 2166136261u;
  auto mix = [&seed](DWORD v) { seed = (seed ^ v) * 16777619u; };
  for (int16_t i = 0; i < CountedChars; i++) {
    mix(Progress.GrandTotals.correct[i]);
    mix(Progress.GrandTotals.incorrect[i]);
  }
  const time_t now = CurrentCalendarTime();
  struct tm local;
  localtime_r(&now, &local);
  mix(static_cast<DWORD>((local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 +
                         local.tm_mday));
  return seed;
}

void ReportDrill() {
  char text[ReportSize];
  int used = snprintf(text, sizeof text, "%s\n", ReportHeading);
  for (int16_t k = 0; k < Drill.keys.count && used < ReportSize; k++) {
    used += snprintf(text + used, sizeof text - used, "\n%c   %i %%  to  %i %%", Drill.keys.keys[k],
                     Drill.before[k], KeyAccuracy(Drill.keys.keys[k]));
  }
  MessageBox(App.MainWnd, text, Drill.title, MB_OK | MB_ICONASTERISK);
}

}  // namespace

void RegisterDrillCommand() { AddCommand(IdWeakKeysDrill, OnWeakKeysDrill, 0); }

void OnWeakKeysDrill(int16_t) {
  GatherMaterial();
  bool used[DrillChars];
  for (int16_t i = 0; i < DrillChars; i++) used[i] = DrillCourseUses(char(DrillFirstChar + i));
  Drill.keys = ChooseDrillKeys(Progress.GrandTotals.correct, Progress.GrandTotals.incorrect, used);
  if (Drill.keys.count == 0 ||
      MakeDrillText(Drill.keys, DrillSeed(), Lessons.LessonText.text, LessonTextSize) == 0) {
    if (MessageBox(App.MainWnd, TooLittleText, ProgramTitle, MB_YESNO | MB_ICONQUESTION) == IDYES)
      StartLesson(KindLesson * 100 + FirstLesson);
    return;
  }
  Lessons.LessonText.length = static_cast<WORD>(strlen(Lessons.LessonText.text));
  for (int16_t k = 0; k < Drill.keys.count; k++) Drill.before[k] = KeyAccuracy(Drill.keys.keys[k]);
  DrillTitle(Drill.keys, Drill.title, DrillTitleSize);
  StartDrill(Drill.title, ReportDrill);
}
