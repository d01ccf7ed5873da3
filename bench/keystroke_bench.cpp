// One keystroke inside a line, from WM_CHAR to the last pixel it changes: the judging, the
// statistics strip, the echo, the cursor and the keyboard highlight, in the whole program
// started on the headless screen with a user's workspace open (statistics and keyboard
// shown) and a lesson running. The operator new calls per keystroke are counted alongside.
//
// Instructions per keystroke, the key's messages and the loop included, come from
// bench/keystroke.sh (callgrind over a scripted run of zembrapp-headless).

#include <benchmark/benchmark.h>

#include "app/activity.h"
#include "app/app_state.h"
#include "app/dispatch.h"
#include "lessons/lesson_data.h"
#include "lessons/text_layout.h"
#include "platform/internal/core.h"
#include "resources/resources.h"
#include "session/keystroke.h"
#include "session/typing_window.h"
#include "settings/settings_file.h"
#include "settings/user_record.h"
#include "shell/startup.h"
#include "shell/workspace.h"
#include "testbed/allocation_count.h"
#include "testbed/program_fixture.h"

namespace {

// The program with Ann's workspace open, started once for the whole run.
void StartProgram() {
  static bool started = false;
  if (started) return;
  started = true;
  static program_fixture::Program program;
  program_fixture::Start(program, "zem_keystroke_bench", program_fixture::AnnSettings);
  User.CurUser = 0;
  ReadUserRecord();
  OpenWorkspace();
  plat::pump_until_idle();
}

// Back to the start of the current line with nothing typed, and the counts cleared, so that
// the lesson never ends and the next keystroke stays inside the line.
void RewindLine() {
  TextLayout.TypingCursor.position = TextLayout.TextLines.start[TextLayout.TextLines.current];
  TextLayout.TypingCursor.anchor = static_cast<int16_t>(TextLayout.TypingCursor.position);
  TextLayout.TypingCursor.inputLength = 0;
  TextLayout.TypingCursor.input[0] = '\0';
  TypingSession.correct = 0;
  TypingSession.incorrect = 0;
  RepaintTypingWindow();
  plat::pump_until_idle();
}

bool LineEndsAfterNextKey() {
  return TextLayout.TypingCursor.inputLength + 2 >=
         TextLayout.TextLines.length[TextLayout.TextLines.current];
}

void BM_KeystrokeInsideALine(benchmark::State& state) {
  StartProgram();
  StartLesson(1);
  plat::pump_until_idle();
  // One line typed first: the glyphs of the first use of each character are made then.
  while (!LineEndsAfterNextKey()) {
    SendMessage(App.MainWnd, WM_CHAR,
                static_cast<BYTE>(Lessons.LessonText.text[TextLayout.TypingCursor.position]), 0);
  }
  RewindLine();
  long allocations = 0;
  long keystrokes = 0;
  for (auto _ : state) {
    if (LineEndsAfterNextKey()) {
      state.PauseTiming();
      RewindLine();
      state.ResumeTiming();
    }
    const char expected = Lessons.LessonText.text[TextLayout.TypingCursor.position];
    const long before = g_allocations.load(std::memory_order_relaxed);
    SendMessage(App.MainWnd, WM_CHAR, static_cast<BYTE>(expected), 0);
    allocations += g_allocations.load(std::memory_order_relaxed) - before;
    ++keystrokes;
  }
  state.counters["allocs/keystroke"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(keystrokes));
  EndLesson();
  plat::pump_until_idle();
}
BENCHMARK(BM_KeystrokeInsideALine);

}  // namespace

BENCHMARK_MAIN();
