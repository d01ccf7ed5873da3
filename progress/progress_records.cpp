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

CharCountsRec CharCounts[3];
int16_t RecordingMode = LessonCountsView;
DWORD LessonKeystrokes = 0;
DWORD LessonSeconds = 0;
DWORD SessionKeystrokes = 0;
DWORD SessionSeconds = 0;
int16_t StatsUser = NoStatsUser;
GrandRecord GrandTotals;
IndexRecord StatIndex;
char CurrentTestKey[TestKeySize];
char LevelLetter = 'B';
int16_t ProgressAvailable[ProgressItemCount];

namespace {

constexpr char GrandTag[] = "GRND";
constexpr char IndexTag[] = "INDX";
constexpr LONG IndexPosition = StatRecordSize;
constexpr LONG StatFileMinSize = 2 * StatRecordSize;  // the grand total and the index
constexpr int16_t ErrNewStatFile = 10;
constexpr int16_t ErrOpenStatFile = 11;
constexpr int16_t ErrWriteStatFile = 12;
constexpr int16_t ErrReadStatFile = 13;

char StatFileName[SettingsPathSize + 16];
// Reused by every OpenFile of this module; its error code is the detail of every report.
OFSTRUCT StatFileOfs;
HFILE StatFile = HFILE_ERROR;
TestRecord TestBuffer;

void ReportStatError(int16_t number, LPCSTR place) {
  FatalErrorAt(number, place, static_cast<WORD>(StatFileOfs.nErrCode));
}

void FormatStatFileName(char* name, int16_t slot) {
  wsprintf(name, "%s%s%02i%s", static_cast<LPCSTR>(ModuleDir), "USER", slot, "ST.DAT");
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
  _llseek(StatFile, IndexPosition, SeekFromStart);
  return ReadStatFile(&StatIndex);
}

int16_t WriteIndexRecord() {
  _llseek(StatFile, IndexPosition, SeekFromStart);
  return WriteStatFile(&StatIndex);
}

// The slot that holds key, or the first empty slot, which then gets the key (added is set)
// and the index is written. 0 when neither is found (a damaged index whose slots are all
// taken) or the write failed.
int16_t FindOrAddTestKey(const char* key, bool& added) {
  added = false;
  for (int16_t k = 1; k <= TestKeySlots; ++k) {
    char* slot = StatIndex.slots[k - 1];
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
  const LONG size = _llseek(StatFile, 0, SeekFromEnd);
  _llseek(StatFile, 0, SeekFromStart);
  if (size < StatFileMinSize || ReadStatFile(&GrandTotals) != StatDone ||
      ReadIndexRecord() != StatDone) {
    return false;
  }
  return std::memcmp(GrandTotals.tag, GrandTag, 4) == 0 &&
         std::memcmp(StatIndex.tag, IndexTag, 4) == 0;
}

void BeginRecord(int16_t view) {
  RecordingMode = view;
  ClearProgressView(view);
}

// Adds the view being recorded to the session and the grand total and writes the grand
// total back. The file is open.
int16_t AddToTotals() {
  const CharCountsRec& view = CharCounts[RecordingMode];
  CharCountsRec& session = CharCounts[SessionCountsView];
  for (int16_t i = 0; i < CountedChars; ++i) {
    AddCapped(session.correct[i], view.correct[i]);
    AddCapped(GrandTotals.correct[i], view.correct[i]);
    AddCapped(session.incorrect[i], view.incorrect[i]);
    AddCapped(GrandTotals.incorrect[i], view.incorrect[i]);
  }
  AddCapped(GrandTotals.keystrokes, LessonKeystrokes);
  AddCapped(GrandTotals.seconds, LessonSeconds);
  _llseek(StatFile, 0, SeekFromStart);
  return WriteStatFile(&GrandTotals);
}

// Writes the test buffer as the record of CurrentTestKey and clears it. The file is open.
// An index with no slot left (a damaged file) cannot take the result: the user is told.
int16_t SaveTestRecord() {
  bool added;
  const int16_t slot = FindOrAddTestKey(CurrentTestKey, added);
  int16_t result = StatIoFailed;
  if (slot == 0 && !added) {
    ShowFmtMessage(ProgramTitle,
                   "%s could not keep the result of this test: the statistics file has no room "
                   "for another test.",
                   ProgramTitle);
  }
  if (slot > 0) {
    std::memcpy(TestBuffer.key, CurrentTestKey, TestKeySize);
    _llseek(StatFile, TestRecordPosition(slot), SeekFromStart);
    result = WriteStatFile(&TestBuffer);
  }
  std::memset(&TestBuffer, 0, sizeof TestBuffer);
  return result;
}

// The speeds go into entry 95 of the view; the time and keystrokes into the session.
void TakeResult(int16_t view, int16_t wpm, int16_t cwpm, WORD seconds) {
  LessonSeconds = seconds;
  AddCapped(SessionSeconds, seconds);
  AddCapped(SessionKeystrokes, LessonKeystrokes);
  CharCounts[view].correct[SpeedEntry] = StoredSpeed(cwpm);
  CharCounts[view].incorrect[SpeedEntry] = StoredSpeed(wpm);
}

void RecordLesson(int16_t wpm, int16_t cwpm, WORD seconds) {
  TakeResult(LessonCountsView, wpm, cwpm, seconds);
  if (OpenStatFile() >= StatOpenFailed) return;
  AddToTotals();
  CloseStatFile();
  ProgressAvailable[LastLessonFlag] = 0;
  ProgressAvailable[SessionFlag] = 0;
  ProgressAvailable[GrandTotalFlag] = 0;
}

void RecordTest(int16_t wpm, int16_t cwpm, WORD seconds) {
  TakeResult(TestCountsView, wpm, cwpm, seconds);
  if (OpenStatFile() >= StatOpenFailed) return;
  AddToTotals();
  const CharCountsRec& test = CharCounts[TestCountsView];
  std::memcpy(TestBuffer.correct, test.correct, sizeof TestBuffer.correct);
  std::memcpy(TestBuffer.incorrect, test.incorrect, sizeof TestBuffer.incorrect);
  SaveTestRecord();
  if (static_cast<WORD>(wpm) > StatIndex.BestTestWpm) {
    StatIndex.BestTestWpm = static_cast<WORD>(wpm);
    StatIndex.BestTestAccuracy = static_cast<int16_t>(static_cast<int32_t>(cwpm) * 100 / wpm);
    WriteIndexRecord();
  }
  CloseStatFile();
  const int16_t number = CurrentTestNumber();
  // The offer looks at tests 1 to 11 before this test's own flag is set.
  if (number == LessonsPerKind) OfferCertificate();
  if (number > 0) ProgressAvailable[number] = 0;
  ProgressAvailable[SessionFlag] = 0;
  ProgressAvailable[GrandTotalFlag] = 0;
}

}  // namespace

// ---- Loading -----------------------------------------------------------------------------

BOOL LoadUserStatistics() {
  StatsUser = NoStatsUser;
  LevelLetter = UserLevel == LevelBeginner ? 'B' : UserLevel == LevelIntermediate ? 'I' : 'A';
  FormatStatFileName(StatFileName, CurUser);
  ClearProgressView(SessionCountsView);
  for (int16_t& flag : ProgressAvailable) flag = 1;
  if (OpenStatFile() >= StatOpenFailed) return FALSE;
  if (!StatFileIntact()) {
    CloseStatFile();
    ReportStatError(ErrReadStatFile, "PRGS: ReadStatFile");
    return FALSE;
  }
  StatsUser = CurUser;
  SetProgressAvailability();
  CloseStatFile();
  return TRUE;
}

// The file is open.
void SetProgressAvailability() {
  for (int16_t& flag : ProgressAvailable) flag = 1;
  if (GrandTotals.seconds == 0) return;  // nothing was ever recorded
  ProgressAvailable[GrandTotalFlag] = 0;
  if (ReadIndexRecord() != StatDone) return;
  for (const char* slot : StatIndex.slots) {
    if (IsEmptySlot(slot)) break;
    const int16_t number = KeyNumber(slot);
    if (slot[1] == LevelLetter && number > 0) ProgressAvailable[number] = 0;
  }
}

// ---- Recording ---------------------------------------------------------------------------

void BeginLessonRecord() { BeginRecord(LessonCountsView); }

void BeginTestRecord(int16_t number) {
  SetCurrentTestKey(number);
  BeginRecord(TestCountsView);
}

void RecordKeystroke(char expected, char typed) {
  AddCapped(LessonKeystrokes, 1);
  const int16_t code = static_cast<unsigned char>(expected);
  if (code < FirstCountedChar || code > LastCountedChar) return;
  CharCountsRec& view = CharCounts[RecordingMode];
  const int16_t i = static_cast<int16_t>(code - FirstCountedChar);
  AddCapped(typed == expected ? view.correct[i] : view.incorrect[i], 1);
}

void RecordResult(int16_t wpm, int16_t cwpm, WORD seconds) {
  if (seconds == 0 || StatsUser == NoStatsUser) return;
  if (RecordingMode == LessonCountsView) {
    RecordLesson(wpm, cwpm, seconds);
  } else {
    RecordTest(wpm, cwpm, seconds);
  }
}

void ClearProgressView(int16_t view) {
  std::memset(&CharCounts[view], 0, sizeof CharCounts[view]);
  LessonKeystrokes = 0;
  LessonSeconds = 0;
  if (view != SessionCountsView) return;
  SessionKeystrokes = 0;
  SessionSeconds = 0;
}

void DeleteStatFile(int16_t slot) {
  char name[sizeof StatFileName];
  OFSTRUCT ofs;
  FormatStatFileName(name, slot);
  OpenFile(name, &ofs, OF_DELETE);
}

int16_t CurrentTestNumber() { return KeyNumber(CurrentTestKey); }

void SetCurrentTestKey(int16_t number) {
  char key[TestKeySize + 8];
  wsprintf(key, "%c%c%02i", 'T', LevelLetter, number);
  std::memcpy(CurrentTestKey, key, TestKeySize);
}

// ---- The file ----------------------------------------------------------------------------

// A file of no bytes holds nothing a user could lose (a creation cut short by an earlier
// version): it is made anew, like a missing one.
int16_t OpenStatFile() {
  if (OpenFile(StatFileName, &StatFileOfs, OF_EXIST) == HFILE_ERROR) return NewStatFile();
  StatFile = OpenFile(StatFileName, &StatFileOfs, OF_READWRITE);
  if (StatFile == HFILE_ERROR) {
    ReportStatError(ErrOpenStatFile, "PRGS: OpenStatFile");
    return StatOpenFailed;
  }
  if (_llseek(StatFile, 0, SeekFromEnd) != 0) {
    _llseek(StatFile, 0, SeekFromStart);
    return StatDone;
  }
  CloseStatFile();
  return NewStatFile();
}

// The file is made whole or not at all, so that a crash or a full disk cannot leave a file
// too short to be read, which would lock the user out.
int16_t NewStatFile() {
  std::memset(&GrandTotals, 0, sizeof GrandTotals);
  std::memcpy(GrandTotals.tag, GrandTag, 4);
  std::memset(&StatIndex, 0, sizeof StatIndex);
  std::memcpy(StatIndex.tag, IndexTag, 4);
  BYTE fresh[2 * StatRecordSize];
  std::memcpy(fresh, &GrandTotals, StatRecordSize);
  std::memcpy(fresh + StatRecordSize, &StatIndex, StatRecordSize);
  if (!CreateFileWhole(StatFileName, &StatFileOfs, fresh, sizeof fresh)) {
    ReportStatError(ErrNewStatFile, "PRGS: NewStatFile");
    return StatOpenFailed;
  }
  StatFile = OpenFile(StatFileName, &StatFileOfs, OF_READWRITE);
  if (StatFile == HFILE_ERROR) {
    ReportStatError(ErrOpenStatFile, "PRGS: OpenStatFile");
    return StatOpenFailed;
  }
  return StatCreatedOrEnd;
}

int16_t ReadStatFile(void* buffer) {
  const UINT read = _lread(StatFile, buffer, StatRecordSize);
  if (read == static_cast<UINT>(-1)) {
    ReportStatError(ErrReadStatFile, "PRGS: ReadStatFile");
    return StatIoFailed;
  }
  return read == 0 ? StatCreatedOrEnd : StatDone;
}

int16_t WriteStatFile(const void* buffer) {
  if (_lwrite(StatFile, buffer, StatRecordSize) != StatRecordSize) {
    ReportStatError(ErrWriteStatFile, "PRGS: WriteStatFile");
    return StatIoFailed;
  }
  return StatDone;
}

void CloseStatFile() {
  _lclose(StatFile);
  StatFile = HFILE_ERROR;
}

int16_t LoadTestRecord(const char* key) {
  bool added;
  const int16_t slot = FindOrAddTestKey(key, added);
  if (slot == 0) return StatIoFailed;
  // Cleared first, so that a record missing from a cut-off file shows empty rather than as
  // the test read before it.
  std::memset(&TestBuffer, 0, sizeof TestBuffer);
  std::memcpy(TestBuffer.key, key, TestKeySize);
  if (added) {  // a key without a record gets an empty one on the spot
    _llseek(StatFile, TestRecordPosition(slot), SeekFromStart);
    if (WriteStatFile(&TestBuffer) != StatDone) return StatIoFailed;
  }
  _llseek(StatFile, TestRecordPosition(slot), SeekFromStart);
  ReadStatFile(&TestBuffer);
  CharCountsRec& test = CharCounts[TestCountsView];
  std::memcpy(test.correct, TestBuffer.correct, sizeof test.correct);
  std::memcpy(test.incorrect, TestBuffer.incorrect, sizeof test.incorrect);
  return StatDone;
}
