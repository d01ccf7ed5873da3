// The lesson data reader against data files made by the builder from the fixture level
// (tests/fixtures/lessons/level.txt.in: level letters B, I, A in every title and text) and,
// for what the builder never writes, against small files made here byte by byte.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "lessons/lesson_data.h"
#include "lessons/scramble_key.h"
#include "settings/user_record.h"
#include "tests/fixtures/lessons/headless_boxes.h"

namespace {

using namespace std::string_literals;

const std::string FoundBox =
    "box\tZembra for Windows\tFile ZEMBRAPP.DAT could not be Found\tRetry Cancel\thand";

std::string FatalBox(const std::string& located) {
  return "box\tZembra for Windows\tAn Unrecoverable Error has occurred\\n" + located +
         "\\nTerminating Program\tOK\thand";
}

std::vector<std::string> FatalEvents(const std::string& located) {
  return {"beep", "beep", FatalBox(located)};
}

std::string FixtureBytes() {
  std::ifstream in(LESSON_FIXTURE_DAT, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void PutWord(std::string& bytes, size_t at, WORD v) {
  bytes[at] = char(v & 0xFF);
  bytes[at + 1] = char(v >> 8);
}

void PutLong(std::string& bytes, size_t at, LONG v) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = char((DWORD(v) >> (8 * i)) & 0xFF);
}

// A data file in plain bytes: every level's lesson 1 is `text` and every level's word list
// is `words`. Index records and locators can be changed before it is written.
struct HandMadeFile {
  std::string bytes;

  HandMadeFile(const std::string& text, const std::string& words)
      : bytes(3 * LessonIndexBlockSize, '\0') {
    const size_t textAt = bytes.size();
    bytes += text;
    const size_t wordsAt = bytes.size();
    bytes += words;
    for (int level = 0; level < 3; ++level) {
      SetLesson1(level + 3, WORD(text.size()), LONG(textAt));
      std::memcpy(&bytes[level * LessonIndexBlockSize + 6], "Lesson one", 10);
    }
    bytes.resize(bytes.size() + 18);
    for (int level = 3; level <= 5; ++level) SetWordList(level, WORD(words.size()), LONG(wordsAt));
  }
  void SetLesson1(int level, WORD length, LONG position) {
    const size_t at = (level - 3) * LessonIndexBlockSize;
    PutWord(bytes, at, length);
    PutLong(bytes, at + 2, position);
  }
  void SetWordList(int level, WORD length, LONG position) {
    const size_t at = bytes.size() - 18 + (level - 3) * 6;
    PutWord(bytes, at, length);
    PutLong(bytes, at + 2, position);
  }
};

std::string Scrambled(std::string bytes) {
  for (char& c : bytes) c = char(BYTE(c) ^ ScrambleKey);
  return bytes;
}

std::vector<std::string> Words() {
  return std::vector<std::string>(Lessons.WordList.words,
                                  Lessons.WordList.words + Lessons.WordList.count);
}

class LessonDataReader : public HeadlessBoxes {
 protected:
  void SetUp() override {
    HeadlessBoxes::SetUp();
    User.UserLevel = 3;
  }
  void PutDataFile(const std::string& fileBytes) const {
    std::ofstream(Dir() + "/zembrapp.dat", std::ios::binary) << fileBytes;
  }
  void PutFixture() const { PutDataFile(FixtureBytes()); }
  void PutHandMade(const HandMadeFile& file) const { PutDataFile(Scrambled(file.bytes)); }
  // LessonText as a marker that a failed load must leave alone.
  static void MarkLessonText() {
    std::strcpy(Lessons.LessonText.text, "before");
    Lessons.LessonText.length = 6;
  }
  static std::string LessonTextNow() {
    return std::string(Lessons.LessonText.text, Lessons.LessonText.length);
  }
};

TEST_F(LessonDataReader, ReadsTheIndexTextsAndWordsOfEachLevel) {
  PutFixture();
  const struct {
    int16_t level;
    std::string letter;
  } levels[] = {{3, "B"}, {4, "I"}, {5, "A"}};
  for (const auto& [level, L] : levels) {
    SCOPED_TRACE(level);
    User.UserLevel = level;
    ASSERT_EQ(LoadLessonIndex(), TRUE);
    EXPECT_STREQ(GetLessonTitle(0, 1), (L + " lesson 1").c_str());
    EXPECT_STREQ(GetLessonTitle(1, 12), (L + " test 12").c_str());

    LoadLessonText(1, 3);
    EXPECT_EQ(LessonTextNow(), L + " test 3 text.\rSecond paragraph, joined.\r");
    EXPECT_EQ(Lessons.LessonText.text[Lessons.LessonText.length], '\0');
    LoadLessonText(0, 12);
    EXPECT_EQ(LessonTextNow(), L + " lesson 12 text.\r");

    ASSERT_EQ(LoadWordList(), TRUE);
    EXPECT_EQ(Words(), (std::vector<std::string>{"cat", "dog", L + "word"}));
  }
  EXPECT_TRUE(Events().empty());
  EXPECT_TRUE(IsWindow(App.MainWnd));
}

TEST_F(LessonDataReader, TitlesComeBackWholeAndEnded) {
  PutFixture();
  ASSERT_EQ(LoadLessonIndex(), TRUE);
  const char* full = GetLessonTitle(0, 12);  // 20 characters: no NUL of its own in the file
  EXPECT_EQ(std::strlen(full), 20u);
  EXPECT_STREQ(full, "B twenty char title!");
  EXPECT_STREQ(GetLessonTitle(0, 5), "B 5");
}

TEST_F(LessonDataReader, SplitsTheWordList) {
  std::string words200, words201;
  for (int i = 0; i < 200; ++i) words200 += "w\0"s;
  words201 = words200 + "x\0"s;
  const struct {
    std::string block;
    std::vector<std::string> words;
  } cases[] = {
      {"cat\0dog\0"s, {"cat", "dog"}},
      {"cat\0\0dog\0"s, {"cat"}},       // an empty word ends the list
      {"cat\0dogs"s, {"cat", "dogs"}},  // the NUL after the block ends the last word
      {"\0cat\0"s, {}},
      {words200, std::vector<std::string>(200, "w")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.block.size());
    PutHandMade(HandMadeFile("text\r", c.block));
    ASSERT_EQ(LoadWordList(), TRUE);
    EXPECT_EQ(Words(), c.words);
  }
  EXPECT_TRUE(Events().empty());
}

TEST_F(LessonDataReader, MoreWordsThanTheTableIsADamagedFile) {
  std::string block;
  for (int i = 0; i < 201; ++i) block += "w\0"s;
  PutHandMade(HandMadeFile("text\r", block));
  Press("OK");
  EXPECT_EQ(LoadWordList(), FALSE);
  EXPECT_EQ(Lessons.WordList.count, WordListMaxWords);
  EXPECT_EQ(Events(), FatalEvents("#502 (0) in LoadDatFile"));
  EXPECT_FALSE(IsWindow(App.MainWnd));
}

TEST_F(LessonDataReader, AWordListBlockTooLongForTheBufferIsNotRead) {
  HandMadeFile file("text\r", "cat\0"s);
  file.SetWordList(3, WordListSize, 0);
  PutHandMade(file);
  std::strcpy(Lessons.WordList.block, "kept");
  Press("OK");
  EXPECT_EQ(LoadWordList(), FALSE);
  EXPECT_STREQ(Lessons.WordList.block, "kept");
  EXPECT_EQ(Events(), FatalEvents("#502 (0) in LoadDatFile"));
}

TEST_F(LessonDataReader, TextsUpToTheBuffersSize) {
  const std::string longest = std::string(LessonTextSize - 2, 'a') + "\r";
  PutHandMade(HandMadeFile(longest, "cat\0"s));
  ASSERT_EQ(LoadLessonIndex(), TRUE);
  LoadLessonText(0, 1);
  EXPECT_EQ(Lessons.LessonText.length, LessonTextSize - 1);
  EXPECT_EQ(LessonTextNow(), longest);

  HandMadeFile tooLong(longest + "b", "cat\0"s);
  PutHandMade(tooLong);
  ASSERT_EQ(LoadLessonIndex(), TRUE);
  MarkLessonText();
  Press("OK");
  LoadLessonText(0, 1);
  EXPECT_EQ(LessonTextNow(), "before");
  EXPECT_EQ(Events(), FatalEvents("#502 (0) in LoadDatFile"));
}

TEST_F(LessonDataReader, ATextTheTypingWindowCannotShowIsADamagedFile) {
  // After the last carriage return the line of the closing NUL follows.
  std::string lines400, lines401;
  for (int i = 0; i < 399; ++i) lines400 += "x\r";
  lines401 = lines400 + "x\r";
  const struct {
    std::string text;
    bool damaged;
  } cases[] = {
      {"ab\0cd\r"s, true},                     // a NUL inside the text
      {"abcd\r\0"s, true},                     // a NUL as its last byte
      {lines400, false},                       // as many lines as the layout holds
      {lines401, true},                        // one more
      {std::string(9000, ' ') + "\r", false},  // spaces join lines, which are cut to fit
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.size());
    if (!IsWindow(App.MainWnd)) App.MainWnd = CreateMainWindow();
    PutHandMade(HandMadeFile(c.text, "cat\0"s));
    ASSERT_EQ(LoadLessonIndex(), TRUE);
    MarkLessonText();
    if (c.damaged) Press("OK");
    LoadLessonText(0, 1);
    if (c.damaged) {
      EXPECT_EQ(Lessons.LessonText.length, 6);  // the text read over it is not taken
      EXPECT_EQ(Lessons.LessonText.text[Lessons.LessonText.length], '\0');
      EXPECT_EQ(Events(), FatalEvents("#502 (0) in LoadDatFile"));
    } else {
      EXPECT_EQ(LessonTextNow(), c.text);
      EXPECT_TRUE(Events().empty());
    }
  }
}

TEST_F(LessonDataReader, ASeekOrReadThatFailsEndsTheProgram) {
  const struct {
    LONG position;
    std::string located;
  } cases[] = {
      {-5, "#501 (0) in SeekDatFile"},
      {-1, "#501 (0) in SeekDatFile"},      // what a failed seek answers is no landing
      {100000, "#502 (0) in LoadDatFile"},  // past the end: the seek lands, the read is short
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.position);
    if (!IsWindow(App.MainWnd)) App.MainWnd = CreateMainWindow();
    HandMadeFile file("text\r", "cat\0"s);
    file.SetLesson1(3, 5, c.position);
    PutHandMade(file);
    ASSERT_EQ(LoadLessonIndex(), TRUE);
    MarkLessonText();
    Press("OK");
    LoadLessonText(0, 1);
    EXPECT_EQ(Lessons.LessonText.length, 6);  // a short read still unscrambles what it overwrote
    EXPECT_EQ(Events(), FatalEvents(c.located));
    EXPECT_FALSE(IsWindow(App.MainWnd));
  }
}

TEST_F(LessonDataReader, AShortFileEndsTheProgram) {
  PutDataFile(FixtureBytes().substr(0, 1000));
  User.UserLevel = 4;  // its index block would end at 1248
  Press("OK");
  EXPECT_EQ(LoadLessonIndex(), FALSE);
  EXPECT_EQ(Events(), FatalEvents("#502 (0) in LoadDatFile"));
  EXPECT_FALSE(IsWindow(App.MainWnd));
}

TEST_F(LessonDataReader, RetryFindsTheFileOnceItIsThere) {
  Press("Retry");  // still missing: the box comes again
  Answer([this] {
    PutFixture();
    std::string why;
    EXPECT_TRUE(plat::inspect::press("Retry", why)) << why;
  });
  ASSERT_EQ(LoadLessonIndex(), TRUE);
  EXPECT_STREQ(GetLessonTitle(1, 1), "B test 1");
  EXPECT_EQ(Events(), (std::vector<std::string>{FoundBox, FoundBox}));
  EXPECT_TRUE(IsWindow(App.MainWnd));
}

TEST_F(LessonDataReader, CancelEndsTheProgramAndKeepsTheText) {
  MarkLessonText();
  Press("Cancel");
  Press("OK");
  LoadLessonText(0, 1);
  EXPECT_EQ(LessonTextNow(), "before");
  std::vector<std::string> expected = {FoundBox};
  for (const std::string& e : FatalEvents("#500 (2) in OpenDatFile")) expected.push_back(e);
  EXPECT_EQ(Events(), expected);
  EXPECT_FALSE(IsWindow(App.MainWnd));
}

}  // namespace
