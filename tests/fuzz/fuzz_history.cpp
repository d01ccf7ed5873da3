// The history file: the input is a user's history file. Reading it never overruns a row,
// keeps every figure of a row in its column's range, and counts each line once at most;
// the chart and summary of every choice of kind and level stay inside their tables; an
// append after any file adds exactly one row that reads back, and keeps the bytes before it.
#include <cstring>

#include "history/history_chart.h"
#include "history/history_file.h"
#include "settings/settings_file.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

struct Counts {
  DWORD rows, lines;
};

void CheckRow(const HistoryRow& row, LPCSTR text, int16_t length, void* context) {
  FUZZ_CHECK(length > 0 && length <= HistoryLineSize);
  FUZZ_CHECK(std::memchr(text, '\n', static_cast<size_t>(length)) == nullptr);
  FUZZ_CHECK(std::strlen(row.title) < size_t(HistoryTitleSize));
  FUZZ_CHECK(row.accuracy <= 100 && row.completion <= 100 && row.errors <= row.keystrokes);
  FUZZ_CHECK(row.kind >= 0 && row.kind < HistoryKindCount);
  FUZZ_CHECK(std::strchr("BIA", row.level) != nullptr);
  HistoryRow again;
  FUZZ_CHECK(ParseHistoryRow(text, length, again));
  ++static_cast<Counts*>(context)->rows;
}

HistoryRow AppendedRow() {
  HistoryRow row = {};
  row.year = 2027;
  row.month = row.day = 1;
  row.level = 'B';
  row.kind = HistoryDrill;
  std::strcpy(row.title, "Weak keys");
  row.seconds = row.keystrokes = row.wpm = row.cwpm = 10;
  row.accuracy = row.completion = 100;
  return row;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::HeadlessScreen();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string dir = fuzz::ProgramDir("history");
  std::strcpy(Settings.ModuleDir, "C:\\ZEMBRA\\");
  const std::string file = dir + "/USER01HI.CSV";
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  fuzz::PutFile(file, bytes);

  Counts counts = {0, 0};
  const HistoryReadResult read = ReadHistoryFile(1, CheckRow, &counts);
  for (char c : bytes) counts.lines += c == '\n';
  FUZZ_CHECK(read.opened && read.rows == counts.rows);
  FUZZ_CHECK(read.rows + read.skipped <= counts.lines);

  LoadHistory(1);
  FUZZ_CHECK(History.EntryCount == read.rows);
  char line[ChartLineSize + 64];
  for (int16_t kind = 0; kind <= KindChoiceAll; ++kind) {
    for (int16_t level = 0; level <= LevelChoiceAll; ++level) {
      History.KindChoice = kind;
      History.LevelChoice = level;
      BuildHistoryChart();
      FUZZ_CHECK(History.Chart.count <= History.Chart.results &&
                 History.Chart.results <= History.EntryCount);
      FUZZ_CHECK(History.Chart.count == 0 || History.Chart.best < History.Chart.count);
      FormatHistoryTotals(line);
      FUZZ_CHECK(std::strlen(line) < size_t(ChartLineSize));
      FormatHistoryWeeks(line, TodayNumber());
      FUZZ_CHECK(std::strlen(line) < size_t(ChartLineSize));
    }
  }

  FUZZ_CHECK(AppendHistoryRowTo(1, AppendedRow()));
  const HistoryReadResult after = ReadHistoryFile(1, nullptr, nullptr);
  FUZZ_CHECK(after.rows == read.rows + 1);
  FUZZ_CHECK(fuzz::ReadFile(file).compare(0, size, bytes) == 0);
  return 0;
}
