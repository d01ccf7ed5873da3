// progress_records.h: the per-character counts and speeds of lessons and tests, for the
// last lesson, the test typed or shown, the session and the grand total, and the open
// user's statistics file that keeps them. The file is opened, used and closed within each
// operation; a damaged file is reported and never written.
#pragma once

#include "lessons/lesson_data.h"
#include "platform/win16.h"
#include "settings/settings_file.h"

// Counts belong to the expected characters space to tilde: entry i is character 32 + i.
constexpr int16_t FirstCountedChar = 32;
constexpr int16_t LastCountedChar = 126;
constexpr int16_t CountedChars = LastCountedChar - FirstCountedChar + 1;  // 95
// The words a minute of one keystroke a second.
constexpr int16_t WpmOfAKeystrokeASecond = 12;

constexpr int16_t CharCountEntries = 96;  // 95 characters; the last entry holds speeds
constexpr int16_t SpeedEntry = CharCountEntries - 1;

struct CharCountsRec {
  DWORD correct[CharCountEntries];    // entry 95: the CWPM of a lesson or test
  DWORD incorrect[CharCountEntries];  // entry 95: its WPM
};

enum CountViews : int16_t {
  LessonCountsView = 0,   // the last lesson
  TestCountsView = 1,     // the test being typed, or the test last shown
  SessionCountsView = 2,  // everything recorded since the user was opened or changed level
};

// ---- The statistics file: records of 776 bytes, little-endian ----------------------------

constexpr UINT StatRecordSize = 776;
constexpr int16_t TestKeySlots = 192;  // slots 1 to 192 of the index
constexpr int16_t TestKeySize = 4;     // "T", the level letter, two digits; no terminator

// Record 0: the grand total of everything ever recorded.
struct GrandRecord {
  char tag[4];                      // "GRND"
  DWORD correct[CharCountEntries];  // entry 95 always 0
  DWORD incorrect[CountedChars];
  DWORD keystrokes;
  DWORD seconds;
};

// Record 1: the keys of the test records in the order they were first saved, and the best
// test result of any level.
struct IndexRecord {
  char tag[4];                            // "INDX"
  char slots[TestKeySlots][TestKeySize];  // slot k at index k - 1; 4 zero bytes when empty
  WORD BestTestWpm;
  int16_t BestTestAccuracy;  // CWPM x 100 / WPM of the test that set BestTestWpm
};

// Record k + 1: the last attempt at the test whose key stands in slot k.
struct TestRecord {
  char key[TestKeySize];
  DWORD correct[CharCountEntries];
  DWORD incorrect[CharCountEntries];
  BYTE reserved[4];
};

static_assert(sizeof(GrandRecord) == StatRecordSize);
static_assert(sizeof(IndexRecord) == StatRecordSize);
static_assert(sizeof(TestRecord) == StatRecordSize);

// The user slot whose file is loaded; NoStatsUser before a load, after the user is closed
// and when the file is damaged: nothing is recorded then.
constexpr int16_t NoStatsUser = -1;

// Results of the file operations.
enum StatFileResults : int16_t {
  StatDone = 0,
  StatCreatedOrEnd = 1,  // OpenStatFile made a new file; ReadStatFile read nothing
  StatOpenFailed = 2,
  StatIoFailed = 3,
};

// ---- Availability of the Progress items --------------------------------------------------

// Flag j belongs to Progress item 500 + j: true when it has something to show; grayed when not.
constexpr int16_t LastLessonFlag = 0;  // flags 1 to 12: test j at the user's level
constexpr int16_t SessionFlag = LessonsPerKind + 1;
constexpr int16_t GrandTotalFlag = LessonsPerKind + 2;
constexpr int16_t ProgressItemCount = GrandTotalFlag + 1;

// ---- Operations --------------------------------------------------------------------------

// Reads the open user's file (made when missing), starts an empty session and sets the
// Progress flags for the user's level. False when the file could not be used; the report
// has then been made.
BOOL LoadUserStatistics();
void SetProgressAvailability();
void BeginLessonRecord();
void BeginTestRecord(int16_t number);
// expected is the character the text asked for (a carriage return as a space). A character
// outside space to tilde has no counter and is counted only as a keystroke.
void RecordKeystroke(char expected, char typed);
// Records the lesson or test started last; nothing when seconds is 0. TRUE when recorded.
BOOL RecordResult(int16_t wpm, int16_t cwpm, WORD seconds);
void ClearProgressView(int16_t view);
// Removes the statistics file of a slot; a missing file is no error.
void DeleteStatFile(int16_t slot);
// The test number in CurrentTestKey.
int16_t CurrentTestNumber();
// Makes CurrentTestKey the key of test number at the user's level.
void SetCurrentTestKey(int16_t number);

// Opens the file, made anew when missing or empty: StatCreatedOrEnd then.
int16_t OpenStatFile();
// Makes the file with its two empty records, whole or not at all, and opens it.
int16_t NewStatFile();
int16_t ReadStatFile(void* buffer);
int16_t WriteStatFile(const void* buffer);
void CloseStatFile();
// With the file open: reads the record of key into the test view, made empty on the spot
// when the key has none.
int16_t LoadTestRecord(const char* key);

// The counts of the lesson, the session and the file, and what the Progress menu may show.
struct ProgressRecordsRec {
  CharCountsRec CharCounts[3]{};
  int16_t RecordingMode = LessonCountsView;  // 0 a lesson, 1 a test
  DWORD LessonKeystrokes = 0;                // judged in the lesson or test being typed
  DWORD LessonSeconds = 0;                   // of the lesson or test just finished
  DWORD SessionKeystrokes = 0;
  DWORD SessionSeconds = 0;
  int16_t StatsUser = NoStatsUser;
  GrandRecord GrandTotals{};
  IndexRecord StatIndex{};
  char CurrentTestKey[TestKeySize]{};
  char LevelLetter = 'B';
  bool ProgressAvailable[ProgressItemCount]{};
  char statFileName[SettingsPathSize + 16]{};
  // Reused by every OpenFile of this module; its error code is the detail of every report.
  OFSTRUCT statFileOfs{};
  HFILE statFile = HFILE_ERROR;
  TestRecord testBuffer{};
};
extern ProgressRecordsRec Progress;
