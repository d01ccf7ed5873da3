// keystroke.cpp: running a lesson or test keystroke by keystroke.
#include "session/keystroke.h"

#include <algorithm>
#include <cstring>

#include "app/activity.h"
#include "app/app_state.h"
#include "app/dispatch.h"
#include "app/report_text.h"
#include "app/speech.h"
#include "app/windows.h"
#include "display/desk_layout.h"
#include "display/keyboard.h"
#include "draw/draw.h"
#include "history/history_file.h"
#include "lessons/lesson_data.h"
#include "lessons/text_layout.h"
#include "progress/progress_records.h"
#include "session/lesson_stats.h"
#include "session/session_clock.h"
#include "session/stats_window.h"
#include "session/typing_window.h"
#include "settings/user_record.h"

TypingSessionRec TypingSession;

namespace {

// The line is done: the next line moves to the top and the window is drawn afresh.
void NextLine() {
  TextLayout.TypingCursor.anchor = static_cast<int16_t>(TextLayout.TypingCursor.position);
  AdvanceLine();
  RepaintTypingWindow();
}

// The line goes on: only the typed character and the cursor are drawn.
void EchoOnLine(char expected) {
  if (expected == ' ')
    TextLayout.TypingCursor.anchor = static_cast<int16_t>(TextLayout.TypingCursor.position);
  BeginWindowDraw(TypingWindow.TypingWnd);
  EchoTypedChar();
  ++TextLayout.TypingCursor.inputLength;
  DrawTypingCursor();
  EndWindowDraw();
}

bool EndsWord(char c) { return c == ' ' || c == CarriageReturn || c == '\0'; }

// The word the typing position stands at the start of, if it does.
void SayWordAt(WORD position) {
  const char* text = Lessons.LessonText.text + position;
  if (EndsWord(text[0]) || (position > 0 && !EndsWord(text[-1]))) return;
  char word[InputLineSize];
  const int16_t length = std::min(WordLength(text), static_cast<int16_t>(InputLineSize - 1));
  std::memcpy(word, text, static_cast<size_t>(length));
  word[length] = '\0';
  Say(word);
}

void SayAfterKey(bool right, char expected) {
  if (!right) {
    char name[CharNameSize];
    char said[CharNameSize + 16];
    FormatCharName(expected, name);
    wsprintf(said, "expected %s", name);
    Say(said);
  }
  if (TypingSession.active) SayWordAt(TextLayout.TypingCursor.position);
}

// Everything a start does once LessonText holds the text.
void BeginTyping() {
  OfferDesktopLayout();
  // The desktop's layout may have changed since the last lesson.
  if (User.KbdLayout >= FirstMadeLayout) ReadDeskLayout();
  Modes.Activity = ActivityLesson;
  TextLayout.TypingCursor.position = 0;
  TextLayout.TypingCursor.anchor = 0;
  TextLayout.TypingCursor.inputLength = 0;
  TextLayout.TypingCursor.input[0] = '\0';
  TypingSession.active = true;
  TypingSession.started = false;

  if (TypingSession.kind == KindTest) {
    BeginTestRecord(TypingSession.number);
  } else {
    BeginLessonRecord();
  }
  TypingSession.correct = 0;
  TypingSession.incorrect = 0;

  GrayActivityItems();
  EnableGamesMenu(false);
  SetControlState(ControlCancelOnly);

  PlaceTypingWindow();
  ShowTypingWindow();
  LayOutLessonText();
  RepaintBorder();
  RepaintTypingWindow();

  AddMsgHandler(App.MainWnd, WM_CHAR, OnLessonChar);
  AddMsgHandler(App.MainWnd, WM_DEADCHAR, OnLessonDeadChar);
  ResetStats(static_cast<int16_t>(Lessons.LessonText.length));
  RefreshStatsWindow();
  HighlightKey(Lessons.LessonText.text[0]);
  NameUntypedCharacters(Lessons.LessonText.text, static_cast<int16_t>(Lessons.LessonText.length));
  if (Speech.on == 1) {
    Say(CurrentLessonTitle());
    SayWordAt(0);
  }
}

// The result just recorded, as the summary showed it, for the user's history.
HistoryRow LessonHistoryRow() {
  HistoryRow row = {};
  SetHistoryDate(row, CurrentCalendarTime());
  row.level = Progress.LevelLetter;
  row.kind = TypingSession.kind == KindTest    ? HistoryTest
             : TypingSession.kind == KindDrill ? HistoryDrill
                                               : HistoryLesson;
  row.number = TypingSession.number;
  std::strncpy(row.title, CurrentLessonTitle(), HistoryTitleSize - 1);
  row.seconds = SessionClock.elapsedSeconds;
  row.keystrokes = static_cast<DWORD>(LessonStats.correct + LessonStats.incorrect);
  row.errors = static_cast<DWORD>(LessonStats.incorrect);
  row.wpm = static_cast<DWORD>(LessonStats.wpm);
  row.cwpm = static_cast<DWORD>(LessonStats.cwpm);
  row.accuracy = static_cast<DWORD>(LessonStats.accuracy);
  row.completion = static_cast<DWORD>(LessonStats.completion);
  return row;
}

}  // namespace

LRESULT OnLessonDeadChar(HWND, UINT, WPARAM, LPARAM) {
  if (TypingSession.active) HighlightAfterDeadKey();
  return 0;
}

void StartLesson(int16_t argument) {
  TypingSession.kind = static_cast<int16_t>(argument / 100);
  TypingSession.number = static_cast<int16_t>(argument % 100);
  LoadLessonText(TypingSession.kind, TypingSession.number);
  BeginTyping();
}

void StartDrill(LPCSTR title, void (*typed)()) {
  TypingSession.kind = KindDrill;
  TypingSession.number = 0;
  TypingSession.drillTitle = title;
  TypingSession.drillTyped = typed;
  BeginTyping();
}

LPCSTR CurrentLessonTitle() {
  return TypingSession.kind == KindDrill ? TypingSession.drillTitle
                                         : GetLessonTitle(TypingSession.kind, TypingSession.number);
}

namespace {

void ReportLesson(ReportLineFn line) {
  if (Modes.Activity != ActivityLesson) return;
  char text[2 * MaxLineLength + 16] = "lesson\t";
  LPCSTR title = CurrentLessonTitle();
  PutReportField(text + 7, title, static_cast<int16_t>(strlen(title)));
  line(text);
  const TextLinesRec& lines = TextLayout.TextLines;
  for (int16_t i = 0; i < lines.count; ++i) {
    LPCSTR start = Lessons.LessonText.text + lines.start[i];
    int16_t length = static_cast<int16_t>(lines.length[i]);
    // The paragraph end, or the closing NUL the last line counts, is not a character shown.
    if (length > 0 && (start[length - 1] == CarriageReturn || start[length - 1] == '\0')) --length;
    PutReportField(text + wsprintf(text, "line\t%i\t", i), start, length);
    line(text);
  }
}

}  // namespace

void RegisterLessonReport() { RegisterReport("lesson", ReportLesson); }

LRESULT OnLessonChar(HWND, UINT, WPARAM wParam, LPARAM lParam) {
  if (!TypingSession.active) return 0;
  if (!TypingSession.started) {
    StartLessonClock();
    TypingSession.lastKeyTime = GetCurrentTime();
    SessionClock.typingPaused = false;
    TypingSession.started = true;
    TypingSession.badInARow = 0;
    SetControlState(ControlRunning);
  }
  // While paused the keystroke is dropped: typing does not resume a pause.
  if (Modes.ControlState == ControlRunning) JudgeKey(static_cast<char>(LOBYTE(wParam)), lParam);
  return 0;
}

void JudgeKey(char typed, LPARAM keyData) {
  typed = TypedInLayout(typed, keyData);
  char expected = Lessons.LessonText.text[TextLayout.TypingCursor.position];
  const bool paragraphEnd = expected == CarriageReturn;
  if (paragraphEnd) expected = ' ';
  // A character the layout has no key for is right whatever is typed: the lesson goes on.
  if (!LayoutTypes(expected)) typed = expected;

  // A key no layout key produces comes as 0: the input row shows it as a blank cell, so the
  // row stays one string and a repaint draws every key typed on it.
  TextLayout.TypingCursor.input[TextLayout.TypingCursor.inputLength] = typed != '\0' ? typed : ' ';
  TextLayout.TypingCursor.input[TextLayout.TypingCursor.inputLength + 1] = '\0';

  const int16_t right = typed == expected ? 1 : 0;
  if (right) {
    ++TypingSession.correct;
    TypingSession.badInARow = 0;
  } else {
    ++TypingSession.incorrect;
    ++TypingSession.badInARow;
    if (User.SoundOn == 1) MessageBeep(0);
  }
  CountKeystroke(right);
  RecordKeystroke(expected, typed);

  if (TypingSession.correct + TypingSession.incorrect >= Lessons.LessonText.length) {
    EndLesson();
    if (TypingSession.kind == KindDrill) TypingSession.drillTyped();
  } else {
    ++TextLayout.TypingCursor.position;
    if (paragraphEnd || TextLayout.TypingCursor.inputLength + 1 >=
                            TextLayout.TextLines.length[TextLayout.TextLines.current]) {
      NextLine();
    } else {
      EchoOnLine(expected);
    }
  }
  ShowPendingKey();
  if (Speech.on == 1) SayAfterKey(right == 1, expected);
  TypingSession.lastKeyTime = GetCurrentTime();
  // The keystroke that ends the lesson raises no warning.
  if (TypingSession.active) CheckFrustration();
}

void EndLesson() {
  const LessonResult result = StopLessonClock();
  TypingSession.started = false;
  TypingSession.active = false;
  HighlightKey(0);
  ShowSummary();
  HideTypingWindow();
  TypingSession.pendingKey = 0;  // queued by a repaint of the cursor: no key after the end
  if (RecordResult(result.wpm, result.cwpm, result.seconds)) AppendHistoryRow(LessonHistoryRow());
  EnableActivityItems();
  EnableGamesMenu(true);
  SetControlState(ControlNone);
  RemoveMsgHandler(App.MainWnd, WM_CHAR);
  RemoveMsgHandler(App.MainWnd, WM_DEADCHAR);
  Modes.Activity = ActivityIdle;
  RepaintActivity();
}

void ShowPendingKey() {
  if (TypingSession.pendingKey == 0) return;
  HighlightKey(TypingSession.pendingKey);
  TypingSession.pendingKey = 0;
}
