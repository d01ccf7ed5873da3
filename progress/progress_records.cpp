// progress_records.cpp: the counts of the lesson or test being typed, the session and grand
// totals, the test records, and the statistics file of the open user.
#include "progress/progress_records.h"

#include <bit>
#include <cstring>

#include "app/app_state.h"
#include "app/error_report.h"
#include "progress/progress_window.h"
#include "settings/settings_file.h"
#include "settings/user_record.h"

// The records are written as they lie in memory: the file is little-endian.
static_assert(std::endian::native == std::endian::little);

ProgressRecordsRec Progress;

namespace {

constexpr char GrandTag[] = "GRND";
constexpr char IndexTag[] = "INDX";
constexpr LONG IndexPosition = StatRecordSize;
constexpr LONG StatFileMinSize = 2 * StatRecordSize;  // the grand total and the index
constexpr int16_t ErrNewStatFile = 10;
constexpr int16_t ErrOpenStatFile = 11;
constexpr int16_t ErrWriteStatFile = 12;
constexpr int16_t ErrReadStatFile = 13;

void ReportStatError(int16_t number, LPCSTR place) {
  FatalErrorAt(number, place, static_cast<WORD>(Progress.statFileOfs.nErrCode));
}

void FormatStatFileName(char* name, int16_t slot) {
  wsprintf(name, "%s%s%02i%s", static_cast<LPCSTR>(Settings.ModuleDir), "USER", slot, "ST.DAT");
}

// Counters stop at their maximum instead of wrapping round to small numbers.
void AddCapped(DWORD& counter, DWORD amount) {
  counter = counter > 0xFFFFFFFFu - amount ? 0xFFFFFFFFu : counter + amount;
}

// Speeds are 16-bit values kept sign-extended in 32 bits.
DWORD StoredSpeed(int16_t speed) { return static_cast<DWORD>(static_cast<int32_t>(speed)); }

bool IsEmptySlot(const char* slot) {
  static const char empty[TestKeySize] = {};
  return std::memcmp(slot, empty, TestKeySize) == 0;
}

// The two-digit number of a key; 0 for digits that are no test number of a level.
int16_t KeyNumber(const char* key) {
  const char tens = key[2], ones = key[3];
  if (tens < '0' || tens > '9' || ones < '0' || ones > '9') return 0;
  const int16_t number = static_cast<int16_t>((tens - '0') * 10 + (ones - '0'));
  return number <= LessonsPerKind ? number : 0;
}

LONG TestRecordPosition(int16_t slot) { return (slot + 1) * static_cast<LONG>(StatRecordSize); }

int16_t ReadIndexRecord() {
  _llseek(Progress.statFile, IndexPosition, SeekFromStart);
  return ReadStatFile(&Progress.StatIndex);
}

int16_t WriteIndexRecord() {
  _llseek(Progress.statFile, IndexPosition, SeekFromStart);
  return WriteStatFile(&Progress.StatIndex);
}

// The slot that holds key, or the first empty slot, which then gets the key (added is set)
// and the index is written. 0 when neither is found (a damaged index whose slots are all
// taken) or the write failed.
int16_t FindOrAddTestKey(const char* key, bool& added) {
  added = false;
  for (int16_t k = 1; k <= TestKeySlots; ++k) {
    char* slot = Progress.StatIndex.slots[k - 1];
    if (std::memcmp(slot, key, TestKeySize) == 0) return k;
    if (!IsEmptySlot(slot)) continue;
    std::memcpy(slot, key, TestKeySize);
    added = true;
    return WriteIndexRecord() == StatDone ? k : 0;
  }
  return 0;
}

// A file shorter than its two fixed records, or one whose records do not carry their tags,
// is not the statistics file it claims to be: charting it would show garbage and recording
// into it would write over what is left.
bool StatFileIntact() {
  const LONG size = _llseek(Progress.statFile, 0, SeekFromEnd);
  _llseek(Progress.statFile, 0, SeekFromStart);
  if (size < StatFileMinSize || ReadStatFile(&Progress.GrandTotals) != StatDone ||
      ReadIndexRecord() != StatDone) {
    return false;
  }
  return std::memcmp(Progress.GrandTotals.tag, GrandTag, 4) == 0 &&
         std::memcmp(Progress.StatIndex.tag, IndexTag, 4) == 0;
}

void BeginRecord(int16_t view) {
  Progress.RecordingMode = view;
  ClearProgressView(view);
}

// Adds the view being recorded to the session and the grand total and writes the grand
// total back. The file is open.
int16_t AddToTotals() {
  const CharCountsRec& view = Progress.CharCounts[Progress.RecordingMode];
  CharCountsRec& session = Progress.CharCounts[SessionCountsView];
  for (int16_t i = 0; i < CountedChars; ++i) {
    AddCapped(session.correct[i], view.correct[i]);
    AddCapped(Progress.GrandTotals.correct[i], view.correct[i]);
    AddCapped(session.incorrect[i], view.incorrect[i]);
    AddCapped(Progress.GrandTotals.incorrect[i], view.incorrect[i]);
  }
  AddCapped(Progress.GrandTotals.keystrokes, Progress.LessonKeystrokes);
  AddCapped(Progress.GrandTotals.seconds, Progress.LessonSeconds);
  _llseek(Progress.statFile, 0, SeekFromStart);
  return WriteStatFile(&Progress.GrandTotals);
}

// Writes the test buffer as the record of CurrentTestKey and clears it. The file is open.
// An index with no slot left (a damaged file) cannot take the result: the user is told.
int16_t SaveTestRecord() {
  bool added;
  const int16_t slot = FindOrAddTestKey(Progress.CurrentTestKey, added);
  int16_t result = StatIoFailed;
  if (slot == 0 && !added) {
    ShowFmtMessage(ProgramTitle,
                   "%s could not keep the result of this test: the statistics file has no room "
                   "for another test.",
                   ProgramTitle);
  }
  if (slot > 0) {
    std::memcpy(Progress.testBuffer.key, Progress.CurrentTestKey, TestKeySize);
    _llseek(Progress.statFile, TestRecordPosition(slot), SeekFromStart);
    result = WriteStatFile(&Progress.testBuffer);
  }
  std::memset(&Progress.testBuffer, 0, sizeof Progress.testBuffer);
  return result;
}

// The speeds go into entry 95 of the view; the time and keystrokes into the session.
void TakeResult(int16_t view, int16_t wpm, int16_t cwpm, WORD seconds) {
  Progress.LessonSeconds = seconds;
  AddCapped(Progress.SessionSeconds, seconds);
  AddCapped(Progress.SessionKeystrokes, Progress.LessonKeystrokes);
  Progress.CharCounts[view].correct[SpeedEntry] = StoredSpeed(cwpm);
  Progress.CharCounts[view].incorrect[SpeedEntry] = StoredSpeed(wpm);
}

void RecordLesson(int16_t wpm, int16_t cwpm, WORD seconds) {
  TakeResult(LessonCountsView, wpm, cwpm, seconds);
  if (OpenStatFile() >= StatOpenFailed) return;
  AddToTotals();
  CloseStatFile();
  Progress.ProgressAvailable[LastLessonFlag] = true;
  Progress.ProgressAvailable[SessionFlag] = true;
  Progress.ProgressAvailable[GrandTotalFlag] = true;
}

void RecordTest(int16_t wpm, int16_t cwpm, WORD seconds) {
  TakeResult(TestCountsView, wpm, cwpm, seconds);
  if (OpenStatFile() >= StatOpenFailed) return;
  AddToTotals();
  const CharCountsRec& test = Progress.CharCounts[TestCountsView];
  std::memcpy(Progress.testBuffer.correct, test.correct, sizeof Progress.testBuffer.correct);
  std::memcpy(Progress.testBuffer.incorrect, test.incorrect, sizeof Progress.testBuffer.incorrect);
  SaveTestRecord();
  if (static_cast<WORD>(wpm) > Progress.StatIndex.BestTestWpm) {
    Progress.StatIndex.BestTestWpm = static_cast<WORD>(wpm);
    Progress.StatIndex.BestTestAccuracy =
        static_cast<int16_t>(static_cast<int32_t>(cwpm) * 100 / wpm);
    WriteIndexRecord();
  }
  CloseStatFile();
  const int16_t number = CurrentTestNumber();
  // The offer looks at tests 1 to 11 before this test's own flag is set.
  if (number == LessonsPerKind) OfferCertificate();
  if (number > 0) Progress.ProgressAvailable[number] = true;
  Progress.ProgressAvailable[SessionFlag] = true;
  Progress.ProgressAvailable[GrandTotalFlag] = true;
}

}  // namespace

// ---- Loading -----------------------------------------------------------------------------

BOOL LoadUserStatistics() {
  Progress.StatsUser = NoStatsUser;
  Progress.LevelLetter = LevelLetterOf(User.UserLevel);
  FormatStatFileName(Progress.statFileName, User.CurUser);
  ClearProgressView(SessionCountsView);
  for (bool& flag : Progress.ProgressAvailable) flag = false;
  if (OpenStatFile() >= StatOpenFailed) return FALSE;
  if (!StatFileIntact()) {
    CloseStatFile();
    ReportStatError(ErrReadStatFile, "PRGS: ReadStatFile");
    return FALSE;
  }
  Progress.StatsUser = User.CurUser;
  SetProgressAvailability();
  CloseStatFile();
  return TRUE;
}

// The file is open.
void SetProgressAvailability() {
  for (bool& flag : Progress.ProgressAvailable) flag = false;
  if (Progress.GrandTotals.seconds == 0) return;  // nothing was ever recorded
  Progress.ProgressAvailable[GrandTotalFlag] = true;
  if (ReadIndexRecord() != StatDone) return;
  for (const char* slot : Progress.StatIndex.slots) {
    if (IsEmptySlot(slot)) break;
    const int16_t number = KeyNumber(slot);
    if (slot[1] == Progress.LevelLetter && number > 0) Progress.ProgressAvailable[number] = true;
  }
}

// ---- Recording ---------------------------------------------------------------------------

void BeginLessonRecord() { BeginRecord(LessonCountsView); }

void BeginTestRecord(int16_t number) {
  SetCurrentTestKey(number);
  BeginRecord(TestCountsView);
}

void RecordKeystroke(char expected, char typed) {
  AddCapped(Progress.LessonKeystrokes, 1);
  const int16_t code = static_cast<unsigned char>(expected);
  if (code < FirstCountedChar || code > LastCountedChar) return;
  CharCountsRec& view = Progress.CharCounts[Progress.RecordingMode];
  const int16_t i = static_cast<int16_t>(code - FirstCountedChar);
  AddCapped(typed == expected ? view.correct[i] : view.incorrect[i], 1);
}

BOOL RecordResult(int16_t wpm, int16_t cwpm, WORD seconds) {
  if (seconds == 0 || Progress.StatsUser == NoStatsUser) return FALSE;
  if (Progress.RecordingMode == LessonCountsView) {
    RecordLesson(wpm, cwpm, seconds);
  } else {
    RecordTest(wpm, cwpm, seconds);
  }
  return TRUE;
}

void ClearProgressView(int16_t view) {
  std::memset(&Progress.CharCounts[view], 0, sizeof Progress.CharCounts[view]);
  Progress.LessonKeystrokes = 0;
  Progress.LessonSeconds = 0;
  if (view != SessionCountsView) return;
  Progress.SessionKeystrokes = 0;
  Progress.SessionSeconds = 0;
}

void DeleteStatFile(int16_t slot) {
  char name[sizeof Progress.statFileName];
  OFSTRUCT ofs;
  FormatStatFileName(name, slot);
  OpenFile(name, &ofs, OF_DELETE);
}

int16_t CurrentTestNumber() { return KeyNumber(Progress.CurrentTestKey); }

void SetCurrentTestKey(int16_t number) {
  char key[TestKeySize + 8];
  wsprintf(key, "%c%c%02i", 'T', Progress.LevelLetter, number);
  std::memcpy(Progress.CurrentTestKey, key, TestKeySize);
}

// ---- The file ----------------------------------------------------------------------------

// A file of no bytes holds nothing a user could lose (a creation cut short by an earlier
// version): it is made anew, like a missing one.
int16_t OpenStatFile() {
  if (OpenFile(Progress.statFileName, &Progress.statFileOfs, OF_EXIST) == HFILE_ERROR)
    return NewStatFile();
  Progress.statFile = OpenFile(Progress.statFileName, &Progress.statFileOfs, OF_READWRITE);
  if (Progress.statFile == HFILE_ERROR) {
    ReportStatError(ErrOpenStatFile, "PRGS: OpenStatFile");
    return StatOpenFailed;
  }
  if (_llseek(Progress.statFile, 0, SeekFromEnd) != 0) {
    _llseek(Progress.statFile, 0, SeekFromStart);
    return StatDone;
  }
  CloseStatFile();
  return NewStatFile();
}

// The file is made whole or not at all, so that a crash or a full disk cannot leave a file
// too short to be read, which would lock the user out.
int16_t NewStatFile() {
  std::memset(&Progress.GrandTotals, 0, sizeof Progress.GrandTotals);
  std::memcpy(Progress.GrandTotals.tag, GrandTag, 4);
  std::memset(&Progress.StatIndex, 0, sizeof Progress.StatIndex);
  std::memcpy(Progress.StatIndex.tag, IndexTag, 4);
  BYTE fresh[2 * StatRecordSize];
  std::memcpy(fresh, &Progress.GrandTotals, StatRecordSize);
  std::memcpy(fresh + StatRecordSize, &Progress.StatIndex, StatRecordSize);
  if (!CreateFileWhole(Progress.statFileName, &Progress.statFileOfs, fresh, sizeof fresh)) {
    ReportStatError(ErrNewStatFile, "PRGS: NewStatFile");
    return StatOpenFailed;
  }
  Progress.statFile = OpenFile(Progress.statFileName, &Progress.statFileOfs, OF_READWRITE);
  if (Progress.statFile == HFILE_ERROR) {
    ReportStatError(ErrOpenStatFile, "PRGS: OpenStatFile");
    return StatOpenFailed;
  }
  return StatCreatedOrEnd;
}

int16_t ReadStatFile(void* buffer) {
  const UINT read = _lread(Progress.statFile, buffer, StatRecordSize);
  if (read == static_cast<UINT>(-1)) {
    ReportStatError(ErrReadStatFile, "PRGS: ReadStatFile");
    return StatIoFailed;
  }
  return read == 0 ? StatCreatedOrEnd : StatDone;
}

int16_t WriteStatFile(const void* buffer) {
  if (_lwrite(Progress.statFile, buffer, StatRecordSize) != StatRecordSize) {
    ReportStatError(ErrWriteStatFile, "PRGS: WriteStatFile");
    return StatIoFailed;
  }
  return StatDone;
}

void CloseStatFile() {
  _lclose(Progress.statFile);
  Progress.statFile = HFILE_ERROR;
}

int16_t LoadTestRecord(const char* key) {
  bool added;
  const int16_t slot = FindOrAddTestKey(key, added);
  if (slot == 0) return StatIoFailed;
  // Cleared first, so that a record missing from a cut-off file shows empty rather than as
  // the test read before it.
  std::memset(&Progress.testBuffer, 0, sizeof Progress.testBuffer);
  std::memcpy(Progress.testBuffer.key, key, TestKeySize);
  if (added) {  // a key without a record gets an empty one on the spot
    _llseek(Progress.statFile, TestRecordPosition(slot), SeekFromStart);
    if (WriteStatFile(&Progress.testBuffer) != StatDone) return StatIoFailed;
  }
  _llseek(Progress.statFile, TestRecordPosition(slot), SeekFromStart);
  ReadStatFile(&Progress.testBuffer);
  CharCountsRec& test = Progress.CharCounts[TestCountsView];
  std::memcpy(test.correct, Progress.testBuffer.correct, sizeof test.correct);
  std::memcpy(test.incorrect, Progress.testBuffer.incorrect, sizeof test.incorrect);
  return StatDone;
}
