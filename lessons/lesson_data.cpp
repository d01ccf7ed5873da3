// lesson_data.cpp: reading the index, titles, texts and word lists of zembrapp.dat.
#include "lessons/lesson_data.h"

#include <cstring>

#include "app/activity.h"
#include "app/app_state.h"
#include "app/error_report.h"
#include "app/speech.h"
#include "lessons/scramble_key.h"
#include "lessons/text_layout.h"
#include "settings/user_record.h"

LessonDataRec Lessons;

namespace {

constexpr LPCSTR DatFileName = "zembrapp.dat";
constexpr int16_t ErrOpenDatFile = 500;
constexpr int16_t ErrSeekDatFile = 501;
constexpr int16_t ErrLoadDatFile = 502;

void ReportDatError(int16_t number, LPCSTR place) {
  FatalErrorAt(number, place, Lessons.datFileOfs.nErrCode);
}

// The Retry/Cancel box after a failed OpenFile. True for Retry; Cancel (or a box that could
// not be shown) reports the failure and gives up.
bool RetryOpen(LPCSTR text) {
  if (SpokenMessageBox(App.MainWnd, text, ProgramTitle, MB_RETRYCANCEL | MB_ICONHAND) == IDRETRY)
    return true;
  ReportDatError(ErrOpenDatFile, "OpenDatFile");
  return false;
}

const LessonIndexEntry& IndexEntry(int16_t kind, int16_t number) {
  return Lessons.LessonIndex[kind * LessonsPerKind + number - 1];
}

// Stores a pointer to each word of the block in WordList.words. A NUL right after a word's
// NUL ends the list early; the NUL stored after the block ends the last word.
BOOL SplitWordList(WORD blockLength) {
  Lessons.WordList.count = 0;
  WORD i = 0;
  while (i < blockLength && Lessons.WordList.block[i] != '\0') {
    if (Lessons.WordList.count == WordListMaxWords) {  // a damaged file: more words than the table
      ReportDatError(ErrLoadDatFile, "LoadDatFile");
      return FALSE;
    }
    Lessons.WordList.words[Lessons.WordList.count++] = &Lessons.WordList.block[i];
    while (Lessons.WordList.block[i] != '\0') ++i;
    ++i;
  }
  return TRUE;
}

// Whether a text just read (its NUL stored after it) is one the typing window can show: the
// builder writes no NUL into a text, and no text longer than the narrowest layout's lines.
// A NUL would end the text on screen while the lesson still expects every key, and the
// lines past the last one would be judged without being shown.
bool TextShowable(const char* text, WORD length) {
  if (std::memchr(text, '\0', length)) return false;
  static TextLinesRec lines;
  BreakTextLines(text, 0, NarrowestColumns, 1, &lines);
  const int16_t last = static_cast<int16_t>(lines.count - 1);
  return lines.start[last] + lines.length[last] > length;  // the last line reaches the NUL
}

}  // namespace

HFILE OpenDatFile() {
  while (OpenFile(DatFileName, &Lessons.datFileOfs, OF_EXIST) == HFILE_ERROR)
    if (!RetryOpen("File ZEMBRAPP.DAT could not be Found")) return HFILE_ERROR;
  for (;;) {
    HFILE file = OpenFile(DatFileName, &Lessons.datFileOfs, OF_READ);
    if (file != HFILE_ERROR) return file;
    if (!RetryOpen("File ZEMBRAPP.DAT could not be Opened")) return HFILE_ERROR;
  }
}

BOOL SeekDatFile(HFILE file, LONG position, int16_t origin) {
  // A seek from the end lands wherever the file's length puts it; only a seek from the
  // start has a position to check. A failed seek answers -1, which a damaged index may
  // also ask for: that is no landing either.
  const LONG landed = _llseek(file, position, origin);
  if (origin != SeekFromStart || (landed == position && landed != HFILE_ERROR)) return TRUE;
  ReportDatError(ErrSeekDatFile, "SeekDatFile");
  return FALSE;
}

BOOL LoadDatFile(HFILE file, LONG position, WORD count, void* dest, int16_t origin) {
  BOOL done = SeekDatFile(file, position, origin);
  if (done != TRUE) return done;
  if (_lread(file, dest, count) != count) {
    ReportDatError(ErrLoadDatFile, "LoadDatFile");
    done = FALSE;
  }
  UnscrambleBlock(dest, count);
  return done;
}

void UnscrambleBlock(void* buffer, WORD count) {
  BYTE* bytes = static_cast<BYTE*>(buffer);
  for (WORD i = 0; i < count; ++i) bytes[i] ^= ScrambleKey;
}

BOOL LoadLessonIndex() {
  HFILE file = OpenDatFile();
  if (file < 0) return FALSE;
  BOOL done = LoadDatFile(file, LONG(User.UserLevel - LessonLevelFirst) * LessonIndexBlockSize,
                          LessonIndexBlockSize, Lessons.LessonIndex, SeekFromStart);
  _lclose(file);
  return done;
}

LPSTR GetLessonTitle(int16_t kind, int16_t number) {
  const LessonIndexEntry& entry = IndexEntry(kind, number);
  for (int i = 0; i < LessonTitleSize; ++i) Lessons.titleBuffer[i] = entry.title[i];
  Lessons.titleBuffer[LessonTitleSize] = '\0';
  return Lessons.titleBuffer;
}

// Renaming an item leaves it enabled and unchecked; the callers set the enabling after.
void SetItemTitles(ItemTitles titles) {
  char text[LessonTitleSize + 1];
  for (int16_t n = 1; n <= LessonsPerKind; ++n) {
    if (titles == LevelTitles) {
      SetItemText(IdLessonBase + n, GetLessonTitle(0, n));
      LPCSTR testTitle = GetLessonTitle(1, n);
      SetItemText(IdTestBase + n, testTitle);
      SetItemText(IdProgressBase + n, testTitle);
    } else {
      wsprintf(text, "Lesson %2i", n);
      SetItemText(IdLessonBase + n, text);
      wsprintf(text, "Test %2i", n);
      SetItemText(IdTestBase + n, text);
      SetItemText(IdProgressBase + n, text);
    }
  }
}

void LoadLessonText(int16_t kind, int16_t number) {
  HFILE file = OpenDatFile();
  if (file < 0) return;
  const LessonIndexEntry& entry = IndexEntry(kind, number);
  if (entry.length >= LessonTextSize) {  // a damaged index: the text and its NUL cannot fit
    ReportDatError(ErrLoadDatFile, "LoadDatFile");
  } else {
    const BOOL read =
        LoadDatFile(file, entry.position, entry.length, Lessons.LessonText.text, SeekFromStart);
    Lessons.LessonText.text[entry.length] = '\0';
    if (read == TRUE && TextShowable(Lessons.LessonText.text, entry.length)) {
      Lessons.LessonText.length = entry.length;
    } else {
      if (read == TRUE) ReportDatError(ErrLoadDatFile, "LoadDatFile");  // a damaged text
      // The length is kept; what was read over the buffer still ends at it.
      Lessons.LessonText.text[Lessons.LessonText.length] = '\0';
    }
  }
  _lclose(file);
}

BOOL LoadWordList() {
  HFILE file = OpenDatFile();
  if (file < 0) return FALSE;
  BOOL done = LoadDatFile(file, 6 * LONG(User.UserLevel) - 36, sizeof Lessons.locator,
                          &Lessons.locator, SeekFromEnd);
  _lclose(file);
  if (done != TRUE) return done;
  if (Lessons.locator.length >=
      WordListSize) {  // a damaged locator: the block and its NUL cannot fit
    ReportDatError(ErrLoadDatFile, "LoadDatFile");
    return FALSE;
  }

  file = OpenDatFile();
  if (file < 0) return FALSE;
  done = LoadDatFile(file, Lessons.locator.position, Lessons.locator.length, Lessons.WordList.block,
                     SeekFromStart);
  Lessons.WordList.block[Lessons.locator.length] = '\0';
  _lclose(file);
  if (done != TRUE) return done;
  return SplitWordList(Lessons.locator.length);
}
