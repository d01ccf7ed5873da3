// Progress > History opened on a history of 10,000 results, from the command to the last
// pixel of the window: the file read and parsed, the points of each day worked out, and the
// chart drawn; then closed again. The whole program runs on the headless screen with a
// user's workspace open. Also the file read alone, and the points worked out alone.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/activity.h"
#include "history/history_chart.h"
#include "history/history_window.h"
#include "platform/internal/core.h"
#include "settings/settings_file.h"
#include "settings/user_record.h"
#include "shell/startup.h"
#include "shell/workspace.h"
#include "testbed/program_fixture.h"

namespace {

constexpr int HistoryRows = 10000;

// Ten results a day over 1,000 days, speeds rising and falling a little.
void WriteHistory(const std::filesystem::path& file) {
  std::ofstream out(file);
  out << HistoryHeader << '\n';
  for (int i = 0; i < HistoryRows; ++i) {
    const int day = i / 10;
    const int year = 2024 + day / 336, month = day / 28 % 12 + 1, date = day % 28 + 1;
    const int wpm = 20 + i / 400 + i % 7;
    char row[160];
    std::snprintf(row, sizeof row,
                  "%04d-%02d-%02dT%02d:%02d:00,B,%s,%d,\"Lesson, %d\",120,%d,%d,%d,%d,%d,100\n",
                  year, month, date, 8 + i % 10, i % 60, i % 5 ? "lesson" : "test", i % 12 + 1,
                  i % 12 + 1, wpm * 10, i % 9, wpm, wpm - i % 9 / 2, 100 - i % 9);
    out << row;
  }
}

void StartProgram() {
  static bool started = false;
  if (started) return;
  started = true;
  static program_fixture::Program program;
  program_fixture::Start(program, "zem_history_bench", program_fixture::AnnSettings);
  WriteHistory(program.dir / "USER00HI.CSV");
  User.CurUser = 0;
  ReadUserRecord();
  OpenWorkspace();
  plat::pump_until_idle();
}

void BM_OpenHistoryWindow(benchmark::State& state) {
  StartProgram();
  for (auto _ : state) {
    OpenHistoryView(0);
    plat::pump_until_idle();
    state.PauseTiming();
    CloseHistoryView();
    plat::pump_until_idle();
    state.ResumeTiming();
  }
  state.counters["rows"] = static_cast<double>(History.Read.rows);
  state.counters["points"] = static_cast<double>(History.Chart.count);
}
BENCHMARK(BM_OpenHistoryWindow)->Unit(benchmark::kMillisecond);

void BM_ReadHistoryFile(benchmark::State& state) {
  StartProgram();
  for (auto _ : state) LoadHistory(0);
}
BENCHMARK(BM_ReadHistoryFile)->Unit(benchmark::kMillisecond);

void BM_BuildPointsOfEachDay(benchmark::State& state) {
  StartProgram();
  LoadHistory(0);
  for (auto _ : state) BuildHistoryChart();
}
BENCHMARK(BM_BuildPointsOfEachDay)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
