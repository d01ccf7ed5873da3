// history_file.h: the open user's history, one CSV row for every result recorded, in
// USERnnHI.CSV beside the statistics file (nn the user's slot). The file is plain UTF-8
// CSV with quoting where a field needs it, a header line first. Rows are only ever
// appended, each in one flushed write; the file is never rewritten. A reader skips and
// counts the rows it cannot parse, and ignores a last line without its line end (a write
// cut short); the next append first closes such a line so that it never parses later.
#pragma once

#include "platform/win16.h"

constexpr LPCSTR HistoryHeader =
    "date,level,kind,number,title,seconds,keystrokes,errors,wpm,cwpm,accuracy,completion";
constexpr int16_t HistoryColumns = 12;

// Kinds of result, as the kind column names them.
enum HistoryKinds : int16_t {
  HistoryLesson = 0,
  HistoryTest = 1,
  HistoryDrill = 2,
  HistoryKindCount = 3,
};
extern const LPCSTR HistoryKindNames[HistoryKindCount];

constexpr int16_t HistoryTitleChars = 63;  // of a title written; more are cut
// A title read is UTF-8, up to three bytes a character written, and a NUL.
constexpr int16_t HistoryTitleSize = 3 * HistoryTitleChars + 1;
constexpr int16_t HistoryLineSize = 512;        // the longest row read, its line end included
constexpr int16_t HistoryNameSize = 128;        // a history file's name
constexpr DWORD HistoryFigureLimit = 99999999;  // the largest number a column takes

// One row. The date is local time, as the row's ISO 8601 text gives it.
struct HistoryRow {
  int16_t year, month, day, hour, minute, second;
  char level;  // 'B', 'I' or 'A'
  int16_t kind;
  int16_t number;
  char title[HistoryTitleSize];  // written: Windows-1252, cut; read: the UTF-8 of the file
  DWORD seconds, keystrokes, errors;
  DWORD wpm, cwpm, accuracy, completion;
};

// ---- Rows as text ------------------------------------------------------------------------

// Text of the program's character set (Windows-1252) as one CSV field in UTF-8, quoted when
// it holds a separator, a quote or a line end. out holds three bytes a character and three.
// Returns the end of what was written (not ended with a NUL).
LPSTR PutCsvText(LPSTR out, LPCSTR text);
// The row's CSV text without a line end; out holds HistoryLineSize. The characters written.
int16_t FormatHistoryRow(const HistoryRow& row, LPSTR out);
// Parses one line (without its line end) of length characters. FALSE when it is not a row:
// not twelve fields, a field that does not fit its column, a quote out of place.
BOOL ParseHistoryRow(LPCSTR line, int16_t length, HistoryRow& row);
// The row's date and time from a calendar time, as the local clock shows it.
void SetHistoryDate(HistoryRow& row, std::time_t when);

// ---- The file ----------------------------------------------------------------------------

void FormatHistoryFileName(LPSTR name, int16_t slot);
// Appends the row to the open user's file (made with its header when missing). A failed
// append is told in a box once, until an append succeeds again; the program goes on.
// Every kind of result comes in here: a lesson or test as it is recorded (session/), a
// drill as it ends, with kind HistoryDrill, its own number (0 when it has none) and title,
// the date from SetHistoryDate and its figures as its summary shows them.
BOOL AppendHistoryRow(const HistoryRow& row);
// Appends to the file of a slot; FALSE when the file could not be written.
BOOL AppendHistoryRowTo(int16_t slot, const HistoryRow& row);
// Removes the history file of a slot; a missing file is no error.
void DeleteHistoryFile(int16_t slot);

// What a read found: rows read and lines skipped; opened is FALSE when there was no file.
struct HistoryReadResult {
  DWORD rows;
  DWORD skipped;
  BOOL opened;
};
// Called for each row read with the row and its text as the file holds it (no line end).
using HistoryRowFn = void (*)(const HistoryRow& row, LPCSTR text, int16_t length, void* context);
// Reads the file of a slot from its start. The header line is not a row; a line longer
// than HistoryLineSize is skipped whole.
HistoryReadResult ReadHistoryFile(int16_t slot, HistoryRowFn take, void* context);
