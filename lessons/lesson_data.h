// lesson_data.h: the lesson data file zembrapp.dat and the in-memory copies read from it.
//
// File layout (little-endian, every byte stored XOR ScrambleKey):
//   0, 624, 1248          the index blocks of levels 3, 4 and 5: 24 LessonIndexEntry
//                         records each, lessons 1 to 12 and then tests 1 to 12
//   anywhere              text blocks (the characters of a lesson or test, no terminator)
//                         and word-list blocks (words, each followed by a NUL)
//   length - 18, -12, -6  the WordListLocator of levels 3, 4 and 5
// The file is never held open: each reader opens it, reads one block and closes it.
#pragma once

#include "platform/win16.h"

constexpr int LessonLevelFirst = 3;  // Beginner; 4 Intermediate, 5 Advanced
constexpr int LessonLevelCount = 3;
constexpr int LessonsPerKind = 12;  // kind 0 lessons, kind 1 tests, numbered 1 to 12
constexpr int LessonTitleSize = 20;
constexpr int LessonTextSize = 10000;  // the text and its NUL
constexpr int WordListSize = 3000;     // the word-list block and its NUL
constexpr int WordListMaxWords = 200;
constexpr int WordMaxLength = 14;  // the game copies a word into a 15-byte field

#pragma pack(push, 1)
struct LessonIndexEntry {
  WORD length;                  // of the text block, in bytes
  LONG position;                // of the text block
  char title[LessonTitleSize];  // NUL-padded; a 20-character title has no NUL
};
struct WordListLocator {
  WORD length;
  LONG position;
};
#pragma pack(pop)
static_assert(sizeof(LessonIndexEntry) == 26, "index records are packed");
static_assert(sizeof(WordListLocator) == 6, "locators are packed");

constexpr int LessonIndexCount = 2 * LessonsPerKind;
constexpr int LessonIndexBlockSize = LessonIndexCount * sizeof(LessonIndexEntry);  // 624

struct LessonTextBuffer {
  char text[LessonTextSize];  // NUL at text[length]
  WORD length;
};

struct WordListBuffer {
  char block[WordListSize];  // the block, then a NUL
  const char* words[WordListMaxWords];
  int16_t count;
};

// The open user's level as read from the lesson data file.
struct LessonDataRec {
  // The current user's level; replaced when a workspace opens or the level changes.
  LessonIndexEntry LessonIndex[LessonIndexCount]{};
  // The running lesson or test; replaced at the next start.
  LessonTextBuffer LessonText{};
  WordListBuffer WordList{};
  // Reused by every OpenFile of this module; its error code is the detail of every report.
  OFSTRUCT datFileOfs{};
  char titleBuffer[LessonTitleSize + 1]{};
  WordListLocator locator{};
};
extern LessonDataRec Lessons;

// The open file's handle, or -1 after the user gave up (a fatal error has been reported).
HFILE OpenDatFile();
// Origin 0 from the start, 2 from the end. 1 = done, 0 = failed (reported).
BOOL SeekDatFile(HFILE file, LONG position, int16_t origin);
// Seeks, reads count bytes into dest and unscrambles them. 1 = done, 0 = failed (reported).
BOOL LoadDatFile(HFILE file, LONG position, WORD count, void* dest, int16_t origin);
void UnscrambleBlock(void* buffer, WORD count);

BOOL LoadLessonIndex();
// The title of (kind, number) from LessonIndex, NUL-terminated in a buffer that the next
// call overwrites.
LPSTR GetLessonTitle(int16_t kind, int16_t number);
// The texts of the Lessons, Tests and Progress > Tests items: the titles of the user's
// level, or "Lesson  1", "Test  1" ...
enum ItemTitles : int16_t { NumberedTitles, LevelTitles };
void SetItemTitles(ItemTitles titles);
// Fills LessonText; on any failure LessonText keeps its length.
void LoadLessonText(int16_t kind, int16_t number);
BOOL LoadWordList();
