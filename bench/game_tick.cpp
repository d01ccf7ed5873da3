// One tick of the typing game with a key typed before it, in the whole program started on
// the headless screen with a user's workspace open and a game running: the key locks or
// types the bottom lane's word (scoring and replacing it when it is finished), then the
// tick moves the three lanes and redraws their strips and the bonus box. The operator new
// calls per tick are counted alongside.
//
// Instructions per tick come from callgrind over a scripted run in zembrapp-headless that
// plays 100 ticks with a key before each, collecting only inside the game's two handlers:
//   valgrind --tool=callgrind --toggle-collect=GalleryTick* --toggle-collect=GalleryKey*
//       zembrapp-headless --dir DIR SCRIPT
// (SCRIPT: start, menu 111, menu 601, wait 2000, pace 100, and a type of 100 letters), the
// same for 200 ticks, and dividing the difference of the totals by 100.

#include <benchmark/benchmark.h>

#include "app/activity.h"
#include "app/app_state.h"
#include "gallery/gallery.h"
#include "platform/internal/core.h"
#include "settings/settings_file.h"
#include "settings/user_record.h"
#include "shell/workspace.h"
#include "testbed/allocation_count.h"
#include "testbed/program_fixture.h"

namespace {

// Started once for the whole run: the benchmark function runs several times.
void StartGame() {
  static bool started = false;
  if (started) return;
  started = true;
  static program_fixture::Program program;
  program_fixture::Start(program, "zem_game_tick_bench", program_fixture::AnnSettings);
  User.CurUser = 0;
  ReadUserRecord();
  OpenWorkspace();
  plat::pump_until_idle();
  StartGallery(0);
  plat::pump_until_idle();
}

// The next character of the bottom lane's word, which the lowest slot always wins.
char NextKey() {
  const GalleryTarget& bottom = Gallery.GalleryTargets[0];
  return bottom.text[Gallery.locked == 0 ? Gallery.matched : 0];
}

void Tick() {
  SendMessage(App.MainWnd, WM_CHAR, static_cast<BYTE>(NextKey()), 0);
  Gallery.startTime -= GameTimerMs;  // the clock moves on by one period
  SendMessage(Gallery.window, WM_TIMER, GameTimerId, 0);
}

void BM_GameTickWithAKey(benchmark::State& state) {
  StartGame();
  for (int i = 0; i < 50; ++i) Tick();  // the glyphs of the words' letters are made first
  long allocations = 0;
  long ticks = 0;
  for (auto _ : state) {
    if (Gallery.now > 1700) {  // stay inside the three minutes
      Gallery.startTime = GetCurrentTime();
      Gallery.last = 0;
    }
    const long before = g_allocations.load(std::memory_order_relaxed);
    Tick();
    allocations += g_allocations.load(std::memory_order_relaxed) - before;
    ++ticks;
  }
  state.counters["allocs/tick"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(ticks));
}
BENCHMARK(BM_GameTickWithAKey);

}  // namespace

BENCHMARK_MAIN();
