// history_chart.cpp: the history table, the chosen points and the chart's drawing.
#include "history/history_chart.h"

#include <cstring>

#include "draw/draw.h"
#include "settings/user_record.h"

HistoryRec History;

namespace {

constexpr LPCSTR MonthNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr LPCSTR KindCaptions[HistoryKindCount + 1] = {"Lessons", "Tests", "Drills",
                                                       "Lessons, tests and drills"};
constexpr LPCSTR LevelCaptions[LevelChoiceAll + 1] = {"Beginner level", "Intermediate level",
                                                      "Advanced level", "every level"};
constexpr DWORD SummaryWeek = 7;
constexpr int16_t SpeedSteps[] = {5, 10, 20, 25, 50, 100, 200, 500, 1000, 5000};
constexpr int16_t MostGridLines = 6;

constexpr int16_t WpmColor = ColorBlue;
constexpr int16_t CwpmColor = ColorDarkGreen;
constexpr int16_t AccuracyColor = ColorDarkMagenta;
constexpr int16_t GoalColor = ColorRed;
constexpr int16_t GridColor = ColorLightGray;
constexpr int16_t InkColor = ColorBlack;
constexpr int16_t PanelColor = ColorWhite;

void TakeEntry(const HistoryRow& row, LPCSTR, int16_t, void*) {
  if (History.EntryCount == HistoryCapacity) {  // keep the later half and go on
    constexpr DWORD Half = HistoryCapacity / 2;
    std::memmove(History.Entries, History.Entries + Half, Half * sizeof History.Entries[0]);
    History.EntryCount = Half;
  }
  HistoryEntry& e = History.Entries[History.EntryCount++];
  e.day = DayNumber(row.year, row.month, row.day);
  e.seconds = row.seconds;
  e.wpm = static_cast<WORD>(row.wpm > 0xFFFF ? 0xFFFF : row.wpm);
  e.cwpm = static_cast<WORD>(row.cwpm > 0xFFFF ? 0xFFFF : row.cwpm);
  e.accuracy = static_cast<WORD>(row.accuracy);
  e.level = row.level;
  e.kind = static_cast<BYTE>(row.kind);
}

bool IsChosen(const HistoryEntry& e) {
  return (History.KindChoice == KindChoiceAll || e.kind == History.KindChoice) &&
         (History.LevelChoice == LevelChoiceAll ||
          e.level == HistoryLevelLetters[History.LevelChoice]);
}

// The running sums of one point.
struct PointSums {
  DWORD day, count;
  float wpm, cwpm, accuracy;
};

void AddPoint(const PointSums& s) {
  const float n = static_cast<float>(s.count);
  History.Points[History.Chart.count++] = {s.day, s.wpm / n, s.cwpm / n, s.accuracy / n};
}

// Day number d as year, month and day (the civil calendar from 1970-01-01).
void CivilDate(DWORD d, int16_t& year, int16_t& month, int16_t& day) {
  const long z = static_cast<long>(d) + 719468;
  const long era = z / 146097;
  const long doe = z - era * 146097;
  const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long mp = (5 * doy + 2) / 153;
  day = static_cast<int16_t>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int16_t>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int16_t>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

// ---- Drawing -----------------------------------------------------------------------------

// A panel's place and the range of values it shows.
struct Panel {
  int16_t left, top, right, bottom;
  float low, high;
  float step;
};

int16_t PanelY(const Panel& p, float value) {
  const float share = (value - p.low) / (p.high - p.low);
  return static_cast<int16_t>(p.bottom - share * static_cast<float>(p.bottom - p.top));
}

int16_t PointX(const Panel& p, DWORD i, int16_t pad) {
  if (History.Chart.count <= 1) return static_cast<int16_t>((p.left + p.right) / 2);
  const long width = p.right - p.left - 2 * pad;
  return static_cast<int16_t>(p.left + pad +
                              static_cast<long>(i) * width / (History.Chart.count - 1));
}

void DrawPanel(const ChartSurface& s, const Panel& p, LPCSTR suffix) {
  s.box(PanelColor, p.left, p.top, p.right, p.bottom);
  char label[16];
  for (float v = p.low; v <= p.high + 0.01f; v += p.step) {
    const int16_t y = PanelY(p, v);
    if (v > p.low) s.line(GridColor, p.left, y, p.right, y);
    wsprintf(label, "%i%s", static_cast<int16_t>(v), suffix);
    s.text(static_cast<int16_t>(p.left - 3 * s.unit), static_cast<int16_t>(y - s.textHeight / 2),
           label, InkColor, DT_RIGHT);
  }
  s.line(InkColor, p.left, p.top, p.right, p.top);
  s.line(InkColor, p.left, p.bottom, p.right, p.bottom);
  s.line(InkColor, p.left, p.top, p.left, p.bottom);
  s.line(InkColor, p.right, p.top, p.right, p.bottom + s.unit);
}

using PointValueFn = float (*)(const ChartPoint&);
float PointWpm(const ChartPoint& c) { return c.wpm; }
float PointCwpm(const ChartPoint& c) { return c.cwpm; }
float PointAccuracy(const ChartPoint& c) { return c.accuracy; }

// A series as a line through its points, each point a small square when they stand apart.
void DrawSeries(const ChartSurface& s, const Panel& p, PointValueFn value, int16_t color,
                int16_t pad) {
  const long spacing =
      History.Chart.count > 1 ? (p.right - p.left - 2 * pad) / (History.Chart.count - 1) : pad;
  const int16_t r = static_cast<int16_t>(spacing >= 6 * s.unit ? 2 * s.unit : s.unit);
  int16_t px = 0, py = 0;
  for (DWORD i = 0; i < History.Chart.count; ++i) {
    const int16_t x = PointX(p, i, pad);
    const int16_t y = PanelY(p, value(History.Points[i]));
    if (i > 0) s.line(color, px, py, x, y);
    s.box(color, static_cast<int16_t>(x - r), static_cast<int16_t>(y - r),
          static_cast<int16_t>(x + r + s.unit), static_cast<int16_t>(y + r + s.unit));
    px = x;
    py = y;
  }
}

// A ring round a point of the WPM line and its label above it (or below), kept inside the
// panel.
void MarkPoint(const ChartSurface& s, const Panel& p, DWORD i, LPCSTR label, int16_t pad,
               bool above) {
  const int16_t x = PointX(p, i, pad);
  const int16_t y = PanelY(p, History.Points[i].wpm);
  const int16_t r = static_cast<int16_t>(4 * s.unit);
  s.line(InkColor, x - r, y - r, x + r, y - r);
  s.line(InkColor, x + r, y - r, x + r, y + r);
  s.line(InkColor, x + r, y + r, x - r, y + r);
  s.line(InkColor, x - r, y + r, x - r, y - r);
  const int16_t w = s.textWidth(label);
  int16_t tx = static_cast<int16_t>(x - w / 2);
  if (tx < p.left + s.unit) tx = static_cast<int16_t>(p.left + s.unit);
  if (tx + w > p.right - s.unit) tx = static_cast<int16_t>(p.right - s.unit - w);
  const int16_t high = static_cast<int16_t>(y - r - s.textHeight - s.unit);
  const int16_t low = static_cast<int16_t>(y + r + s.unit);
  int16_t ty = above ? high : low;
  if (ty < p.top + s.unit) ty = low;
  if (ty + s.textHeight > p.bottom - s.unit) ty = high;
  s.box(PanelColor, static_cast<int16_t>(tx - s.unit), ty, static_cast<int16_t>(tx + w + s.unit),
        static_cast<int16_t>(ty + s.textHeight));
  s.text(tx, ty, label, InkColor, DT_LEFT);
}

void DrawGoal(const ChartSurface& s, const Panel& p) {
  const int16_t goal = WpmGoals[User.GoalIndex];
  if (goal <= 0 || goal > p.high) return;
  const int16_t y = PanelY(p, goal);
  s.line(GoalColor, p.left, y, p.right, y);
  char label[24];
  wsprintf(label, "goal %i", goal);
  s.text(static_cast<int16_t>(p.left + 3 * s.unit), static_cast<int16_t>(y - s.textHeight - s.unit),
         label, GoalColor, DT_LEFT);
}

// Dates under the points, as many as fit side by side, each day once.
void DrawDates(const ChartSurface& s, const Panel& p, int16_t pad) {
  const int16_t labelWidth = static_cast<int16_t>(s.textWidth("30 Sep") + 8 * s.unit);
  DWORD fit = static_cast<DWORD>((p.right - p.left) / labelWidth);
  if (fit < 1) fit = 1;
  const DWORD every = (History.Chart.count + fit - 1) / fit;
  char label[24];
  int16_t year, month, day;
  DWORD labelled = 0xFFFFFFFF;
  for (DWORD i = 0; i < History.Chart.count; i += every) {
    if (History.Points[i].day == labelled) continue;
    labelled = History.Points[i].day;
    CivilDate(labelled, year, month, day);
    wsprintf(label, "%i %s", day, MonthNames[month - 1]);
    const int16_t x = PointX(p, i, pad);
    s.line(InkColor, x, p.bottom, x, static_cast<int16_t>(p.bottom + 3 * s.unit));
    s.text(x, static_cast<int16_t>(p.bottom + 3 * s.unit), label, InkColor, DT_CENTER);
  }
}

// WPM, CWPM, goal and accuracy swatches and, where there is room, the years, on one line.
void DrawLegend(const ChartSurface& s, int16_t left, int16_t right, int16_t top) {
  struct Swatch {
    int16_t color;
    LPCSTR text;
  };
  const Swatch swatches[] = {
      {WpmColor, "WPM"}, {CwpmColor, "CWPM"}, {GoalColor, "goal"}, {AccuracyColor, "accuracy"}};
  int16_t x = left;
  const int16_t y = static_cast<int16_t>(top + s.textHeight / 2);
  for (const Swatch& w : swatches) {
    s.box(w.color, x, static_cast<int16_t>(y - s.unit), static_cast<int16_t>(x + 16 * s.unit),
          static_cast<int16_t>(y + s.unit));
    x = static_cast<int16_t>(x + 20 * s.unit);
    s.text(x, top, w.text, InkColor, DT_LEFT);
    x = static_cast<int16_t>(x + s.textWidth(w.text) + 12 * s.unit);
  }
  char years[24];
  int16_t y0, m0, d0, y1, m1, d1;
  CivilDate(History.Points[0].day, y0, m0, d0);
  CivilDate(History.Points[History.Chart.count - 1].day, y1, m1, d1);
  if (y0 == y1) {
    wsprintf(years, "%i", y0);
  } else {
    wsprintf(years, "%i to %i", y0, y1);
  }
  if (right - s.textWidth(years) > x) s.text(right, top, years, InkColor, DT_RIGHT);
}

// The speed panel's top: a round number above every speed and the goal, with room above the
// best result for its label.
void ScaleSpeed(const ChartSurface& s, Panel& p) {
  float top = static_cast<float>(WpmGoals[User.GoalIndex]);
  for (DWORD i = 0; i < History.Chart.count; ++i) {
    if (History.Points[i].wpm > top) top = History.Points[i].wpm;
    if (History.Points[i].cwpm > top) top = History.Points[i].cwpm;
  }
  // As few lines as needed, and no closer than a label's height.
  const int16_t fitting = static_cast<int16_t>((p.bottom - p.top) / (s.textHeight + 2 * s.unit));
  const int16_t most = fitting < MostGridLines ? (fitting < 2 ? 2 : fitting) : MostGridLines;
  int16_t step = SpeedSteps[0];
  for (int16_t candidate : SpeedSteps) {
    step = candidate;
    if (top * 1.05f <= static_cast<float>(candidate) * (most - 1)) break;
  }
  long lines = static_cast<long>(top * 1.05f / static_cast<float>(step)) + 1;
  p.low = 0;
  p.step = step;
  const int16_t room = static_cast<int16_t>(s.textHeight + 6 * s.unit);
  do {
    p.high = static_cast<float>(lines++ * step);
  } while (PanelY(p, History.Points[History.Chart.best].wpm) - p.top < room && lines < 100);
}

// The accuracy panel: from the tens below the lowest point to 100.
void ScaleAccuracy(Panel& p) {
  float lowest = 100;
  for (DWORD i = 0; i < History.Chart.count; ++i) {
    if (History.Points[i].accuracy < lowest) lowest = History.Points[i].accuracy;
  }
  long low = static_cast<long>(lowest) / 10 * 10;
  if (low > 90) low = 90;
  p.low = static_cast<float>(low);
  p.high = 100;
  p.step = 100 - low > 50 ? 20 : 10;
  if (low % 20 != 0 && p.step == 20) p.low = static_cast<float>(low - 10);
}

void DrawSentence(const ChartSurface& s, const RECT& area, LPCSTR text) {
  s.text(static_cast<int16_t>((area.left + area.right) / 2),
         static_cast<int16_t>((area.top + area.bottom - s.textHeight) / 2), text, InkColor,
         DT_CENTER);
}

}  // namespace

DWORD DayNumber(int16_t year, int16_t month, int16_t day) {
  const long y = year - (month <= 2 ? 1 : 0);
  const long era = y / 400;
  const long yoe = y - era * 400;
  const long mp = month > 2 ? month - 3 : month + 9;
  const long doy = (153 * mp + 2) / 5 + day - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return static_cast<DWORD>(era * 146097 + doe - 719468);
}

DWORD TodayNumber() {
  HistoryRow now;
  SetHistoryDate(now, CurrentCalendarTime());
  return DayNumber(now.year, now.month, now.day);
}

void LoadHistory(int16_t slot) {
  History.EntryCount = 0;
  History.Read = ReadHistoryFile(slot, TakeEntry, nullptr);
}

void BuildHistoryChart() {
  History.Chart = ChartData{};
  for (DWORD i = 0; i < History.EntryCount; ++i) {
    if (IsChosen(History.Entries[i])) ++History.Chart.results;
  }
  History.Chart.perDay = History.Chart.results > ChartPerResultLimit;
  PointSums sums = {};
  bool first = true;
  for (DWORD i = 0; i < History.EntryCount; ++i) {
    const HistoryEntry& e = History.Entries[i];
    if (!IsChosen(e)) continue;
    if (sums.count > 0 && (!History.Chart.perDay || e.day != sums.day)) {
      AddPoint(sums);
      sums = {};
    }
    if (sums.count == 0) sums.day = e.day;
    ++sums.count;
    sums.wpm += e.wpm;
    sums.cwpm += e.cwpm;
    sums.accuracy += e.accuracy;
    History.Chart.seconds += e.seconds;
    if (first || e.wpm > History.Chart.bestWpm) {
      History.Chart.bestWpm = e.wpm;
      History.Chart.best = History.Chart.count;  // the point being summed
    }
    first = false;
  }
  if (sums.count > 0) AddPoint(sums);
}

void FormatHistoryTotals(LPSTR out) {
  char typed[32];
  constexpr DWORD Hour = 3600;
  if (History.Chart.seconds < Hour) {
    const DWORD minutes = History.Chart.seconds / 60;
    wsprintf(typed, "%lu minute%s", minutes, minutes == 1 ? "" : "s");
  } else {
    const DWORD tenths = History.Chart.seconds / (Hour / 10);
    wsprintf(typed, "%lu.%lu hours", tenths / 10, tenths % 10);
  }
  wsprintf(out, "%lu result%s%s, %s typed, best %u WPM", History.Chart.results,
           History.Chart.results == 1 ? "" : "s",
           History.Chart.perDay ? " (a point a day, its mean)" : "", typed, History.Chart.bestWpm);
}

void FormatHistoryWeeks(LPSTR out, DWORD today) {
  DWORD sum[2] = {0, 0};
  DWORD count[2] = {0, 0};
  for (DWORD i = 0; i < History.EntryCount; ++i) {
    const HistoryEntry& e = History.Entries[i];
    if (!IsChosen(e) || e.day > today) continue;
    const DWORD age = today - e.day;
    if (age >= 2 * SummaryWeek) continue;
    const int16_t week = age < SummaryWeek ? 0 : 1;
    sum[week] += e.accuracy;
    ++count[week];
  }
  char weeks[2][24];
  for (int16_t w = 0; w < 2; ++w) {
    if (count[w] == 0) {
      std::strcpy(weeks[w], "no results");
    } else {
      wsprintf(weeks[w], "%lu%%", sum[w] / count[w]);
    }
  }
  wsprintf(out, "Mean accuracy: %s in the last 7 days, %s in the 7 days before", weeks[0],
           weeks[1]);
}

void FormatHistoryCaption(LPSTR out) {
  wsprintf(out, "%s, %s", KindCaptions[History.KindChoice], LevelCaptions[History.LevelChoice]);
}

void DrawHistoryChart(const ChartSurface& s, const RECT& area) {
  if (History.EntryCount == 0) {
    DrawSentence(s, area, "No results yet: each lesson or test you finish is added here.");
    return;
  }
  if (History.Chart.results == 0) {
    DrawSentence(s, area, "No results of this kind at this level yet.");
    return;
  }
  const int16_t u = s.unit;
  const int16_t th = s.textHeight;
  const int16_t left = static_cast<int16_t>(area.left + s.textWidth("100%") + 6 * u);
  const int16_t right = static_cast<int16_t>(area.right - 2 * u);
  const int16_t top = static_cast<int16_t>(area.top + th + 6 * u);
  const int16_t bottom = static_cast<int16_t>(area.bottom - th - 4 * u);
  const int16_t gap = th;
  const int16_t room = static_cast<int16_t>(bottom - top - gap);
  if (room < 6 * th || right - left < 20 * th) {
    DrawSentence(s, area, "The window is too small for the chart.");
    return;
  }
  const int16_t pad = static_cast<int16_t>(8 * u);
  Panel speed = {left, top, right, static_cast<int16_t>(top + room * 3 / 5), 0, 0, 0};
  Panel accuracy = {left, static_cast<int16_t>(speed.bottom + gap), right, bottom, 0, 0, 0};
  ScaleSpeed(s, speed);
  ScaleAccuracy(accuracy);
  DrawLegend(s, left, right, area.top);
  DrawPanel(s, speed, "");
  DrawPanel(s, accuracy, "%");
  DrawGoal(s, speed);
  DrawSeries(s, speed, PointCwpm, CwpmColor, pad);
  DrawSeries(s, speed, PointWpm, WpmColor, pad);
  DrawSeries(s, accuracy, PointAccuracy, AccuracyColor, pad);
  char label[32];
  const DWORD last = History.Chart.count - 1;
  wsprintf(label, "%s %u", last == History.Chart.best ? "last, best" : "best",
           History.Chart.bestWpm);
  MarkPoint(s, speed, History.Chart.best, label, pad, true);
  if (last != History.Chart.best) {  // below its point, clear of the best's label above
    wsprintf(label, "last %i", static_cast<int16_t>(History.Points[last].wpm + 0.5f));
    MarkPoint(s, speed, last, label, pad, false);
  }
  DrawDates(s, accuracy, pad);
}
