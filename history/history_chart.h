// history_chart.h: the open user's history as the History window and its printout show it:
// the rows read once when the window opens, the points of the chosen kind and level (one a
// result, or one a day past ChartPerResultLimit results), the summary line, and the chart
// drawn on any surface through a small table of drawing operations.
#pragma once

#include "history/history_file.h"
#include "platform/win16.h"

// What the table keeps of a row.
struct HistoryEntry {
  DWORD day;  // days since 1970-01-01 of the row's local date
  DWORD seconds;
  WORD wpm, cwpm, accuracy;
  char level;
  BYTE kind;
};

constexpr DWORD HistoryCapacity = 32768;  // the latest rows are kept beyond it

// The choices: a kind (HistoryKinds, or all) and a level (index into HistoryLevelLetters, or
// all).
constexpr int16_t KindChoiceAll = HistoryKindCount;
constexpr int16_t LevelChoiceAll = 3;
constexpr char HistoryLevelLetters[] = "BIA";

constexpr DWORD ChartPerResultLimit = 60;
struct ChartPoint {
  DWORD day;
  float wpm, cwpm, accuracy;
};
struct ChartData {
  DWORD count;    // points
  BOOL perDay;    // one point a day (the day's means) instead of one a result
  DWORD results;  // rows chosen
  DWORD best;     // the point holding the best result
  WORD bestWpm;
  DWORD seconds;  // typed in the rows chosen
};

// The rows read, the choices and the chart they give. All zero at the start (the choices
// are made when the window opens), so that the tables take no room in the program file.
struct HistoryRec {
  HistoryEntry Entries[HistoryCapacity];
  DWORD EntryCount;
  HistoryReadResult Read;
  int16_t KindChoice;
  int16_t LevelChoice;
  ChartPoint Points[HistoryCapacity];
  ChartData Chart;
};
extern HistoryRec History;

// Reads the slot's file into the table.
void LoadHistory(int16_t slot);
// Works out the points and figures of the chosen rows.
void BuildHistoryChart();
// The summary in two lines of at most ChartLineSize characters: "12 results, 1.5 hours
// typed, best 48 WPM" (minutes below an hour; the results followed by " (a point a day, its
// mean)" past ChartPerResultLimit), and "Mean accuracy: 95% in the last 7 days, 93% in the 7 days
// before", today being the day number of the date now.
constexpr int16_t ChartLineSize = 160;
void FormatHistoryTotals(LPSTR out);
void FormatHistoryWeeks(LPSTR out, DWORD today);
// "Lessons, tests and drills, Beginner level"
void FormatHistoryCaption(LPSTR out);
DWORD DayNumber(int16_t year, int16_t month, int16_t day);
DWORD TodayNumber();

// ---- Drawing -----------------------------------------------------------------------------

// The operations a surface gives the chart, in its own units; colours are indices of the
// drawing toolkit's table. Text is drawn with its top at y, aligned about x (DT_LEFT,
// DT_CENTER or DT_RIGHT).
struct ChartSurface {
  void (*line)(int16_t color, int16_t x1, int16_t y1, int16_t x2, int16_t y2);
  void (*box)(int16_t color, int16_t left, int16_t top, int16_t right, int16_t bottom);
  void (*text)(int16_t x, int16_t y, LPCSTR text, int16_t color, UINT align);
  int16_t (*textWidth)(LPCSTR text);
  int16_t textHeight;
  int16_t unit;  // a pixel's size in the surface's units: marks and gaps scale with it
};

// Both panels, their axes and labels, the goal line, the marks of the last and best
// result, and a legend, inside area; with no rows chosen, a sentence saying so.
void DrawHistoryChart(const ChartSurface& surface, const RECT& area);
