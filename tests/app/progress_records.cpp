// The statistics file as lessons and tests are typed and recorded: read back byte by byte
// at the offsets of its layout, not through the program's own records.
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "keystroke_fixture.h"
#include "platform/internal/sys.h"
#include "progress/progress_records.h"
#include "progress/progress_window.h"

namespace {

namespace fs = std::filesystem;

constexpr size_t Record = 776;
constexpr size_t GrandCorrect = 4;      // 96 counters
constexpr size_t GrandIncorrect = 388;  // 95 counters
constexpr size_t GrandKeystrokes = 768;
constexpr size_t GrandSeconds = 772;
constexpr size_t IndexBestWpm = Record + 772;
constexpr size_t IndexBestAccuracy = Record + 774;
constexpr size_t TestCorrect = 4;
constexpr size_t TestIncorrect = 388;

class StatFile : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    path_ = fs::path(plat::program_dir()) / "USER07ST.DAT";
    Open(LevelBeginner);
  }

  // The user in slot 7 opened (or its level changed) at this level.
  void Open(int16_t level) {
    User.CurUser = 7;
    User.UserLevel = level;
    ResetProgressSession();
    ASSERT_TRUE(LoadUserStatistics());
  }

  std::string Bytes() const {
    std::ifstream in(path_, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void Write(const std::string& bytes) const {
    std::ofstream(path_, std::ios::binary | std::ios::trunc) << bytes;
  }

  static uint32_t U32(const std::string& b, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(b.at(at + i));
    return v;
  }
  static uint32_t U16(const std::string& b, size_t at) {
    return static_cast<uint8_t>(b.at(at)) | static_cast<uint8_t>(b.at(at + 1)) << 8;
  }
  static size_t Char(char c) { return static_cast<size_t>(c - 32) * 4; }

  // A lesson or test typed with a second between each two keys.
  void TypeTimed(const std::string& text, const std::string& typed, int16_t argument = 1) {
    Lesson(text, argument);
    for (size_t i = 0; i < typed.size(); ++i) {
      if (i > 0) Ticks(1);
      Type(typed.substr(i, 1));
    }
  }

  // A test recorded with these speeds, straight from its start.
  static void RecordTestResult(int16_t number, int16_t wpm, int16_t cwpm) {
    BeginTestRecord(number);
    RecordKeystroke('a', 'a');
    RecordResult(wpm, cwpm, 10);
  }

  std::vector<std::string> CertificateBoxes() const { return Events("box\tPrint Certificate?"); }

  fs::path path_;
};

TEST_F(StatFile, NewUserGetsTwoEmptyRecordsAndNothingToShow) {
  const std::string b = Bytes();
  ASSERT_EQ(b.size(), 2 * Record);
  EXPECT_EQ(b.substr(0, 4), "GRND");
  EXPECT_EQ(b.substr(4, 772), std::string(772, '\0'));
  EXPECT_EQ(b.substr(Record, 4), "INDX");
  EXPECT_EQ(b.substr(Record + 4, 772), std::string(772, '\0'));
  for (bool flag : Progress.ProgressAvailable) EXPECT_FALSE(flag);
}

TEST_F(StatFile, TwoLetterLessonAddsItsCountsToTheGrandTotal) {
  TypeTimed("ab", "ax");
  const std::string b = Bytes();
  EXPECT_EQ(U32(b, GrandCorrect + Char('a')), 1u);
  EXPECT_EQ(U32(b, GrandIncorrect + Char('b')), 1u);
  EXPECT_EQ(U32(b, GrandCorrect + Char('b')), 0u);
  EXPECT_EQ(U32(b, GrandKeystrokes), 2u);
  EXPECT_EQ(U32(b, GrandSeconds), 1u);
  EXPECT_EQ(b.size(), 2 * Record);
  EXPECT_TRUE(Progress.ProgressAvailable[LastLessonFlag]);
  EXPECT_TRUE(Progress.ProgressAvailable[SessionFlag]);
  EXPECT_TRUE(Progress.ProgressAvailable[GrandTotalFlag]);
}

// Two lessons add up in the file and in the session; the counts are what was typed, a
// paragraph end counted as a space.
TEST_F(StatFile, LessonsAccumulateInTheFileAndTheSession) {
  const std::string text = "Hi, you!\rok";
  const std::string typed = "Hi. yxu! ok";
  TypeTimed(text, typed);
  TypeTimed(text, typed);
  std::map<char, uint32_t> right, wrong;
  for (size_t i = 0; i < text.size(); ++i) {
    const char expected = text[i] == '\r' ? ' ' : text[i];
    (typed[i] == expected ? right : wrong)[expected] += 2;
  }
  const std::string b = Bytes();
  for (char c = 32; c <= 126; ++c) {
    EXPECT_EQ(U32(b, GrandCorrect + Char(c)), right[c]) << c;
    EXPECT_EQ(U32(b, GrandIncorrect + Char(c)), wrong[c]) << c;
    EXPECT_EQ(Progress.CharCounts[SessionCountsView].correct[c - 32], right[c]) << c;
  }
  EXPECT_EQ(U32(b, GrandKeystrokes), 2 * text.size());
  EXPECT_EQ(U32(b, GrandSeconds), 2 * (text.size() - 1));
  EXPECT_EQ(Progress.SessionKeystrokes, 2 * text.size());
  // The grand total stays across a new load; the session starts empty.
  Open(LevelBeginner);
  EXPECT_EQ(Progress.GrandTotals.keystrokes, 2 * text.size());
  EXPECT_EQ(Progress.SessionKeystrokes, 0u);
  EXPECT_TRUE(Progress.ProgressAvailable[GrandTotalFlag]);
  EXPECT_FALSE(Progress.ProgressAvailable[LastLessonFlag]);
  EXPECT_FALSE(Progress.ProgressAvailable[SessionFlag]);
}

TEST_F(StatFile, LessonOfNoSecondsRecordsNothing) {
  const std::string before = Bytes();
  Lesson("abc");
  Type("abx");
  EXPECT_EQ(Bytes(), before);
  for (bool flag : Progress.ProgressAvailable) EXPECT_FALSE(flag);
}

// Ended early (Control > Cancel, or Cancel in a warning box) after a second has been
// counted, a lesson is recorded with what was typed.
TEST_F(StatFile, LessonCancelledAfterASecondIsRecorded) {
  TypeTimed("abcdef", "ab");
  EndLesson();
  const std::string b = Bytes();
  EXPECT_EQ(U32(b, GrandKeystrokes), 2u);
  EXPECT_EQ(U32(b, GrandCorrect + Char('b')), 1u);
  EXPECT_TRUE(Progress.ProgressAvailable[LastLessonFlag]);
}

TEST_F(StatFile, TestRecordTakesTheFirstFreeSlotAndASecondAttemptOverwritesIt) {
  Open(LevelIntermediate);
  TypeTimed("abc", "abx", 103);
  std::string b = Bytes();
  ASSERT_EQ(b.size(), 3 * Record);
  EXPECT_EQ(b.substr(Record + 4, 4), "TI03");
  EXPECT_EQ(b.substr(2 * Record, 4), "TI03");
  EXPECT_EQ(U32(b, 2 * Record + TestCorrect + Char('a')), 1u);
  EXPECT_EQ(U32(b, 2 * Record + TestIncorrect + Char('c')), 1u);
  const uint32_t wpm = U32(b, 2 * Record + TestIncorrect + 95 * 4);
  EXPECT_GT(wpm, 0u);
  EXPECT_EQ(U32(b, 2 * Record + 772), 0u);  // reserved
  EXPECT_TRUE(Progress.ProgressAvailable[3]);

  TypeTimed("abc", "xbc", 103);
  b = Bytes();
  ASSERT_EQ(b.size(), 3 * Record);
  EXPECT_EQ(b.substr(Record + 8, 4), std::string(4, '\0'));  // no second slot
  EXPECT_EQ(U32(b, 2 * Record + TestCorrect + Char('a')), 0u);
  EXPECT_EQ(U32(b, 2 * Record + TestIncorrect + Char('a')), 1u);
  EXPECT_EQ(U32(b, 2 * Record + TestIncorrect + Char('c')), 0u);
}

// The same test number at two levels has two records; a level shows only its own tests.
TEST_F(StatFile, TestsOfEachLevelAreSeparateRecords) {
  TypeTimed("ab", "ab", 103);
  Open(LevelIntermediate);
  EXPECT_FALSE(Progress.ProgressAvailable[3]);
  EXPECT_TRUE(Progress.ProgressAvailable[GrandTotalFlag]);
  TypeTimed("ab", "ax", 103);
  const std::string b = Bytes();
  ASSERT_EQ(b.size(), 4 * Record);
  EXPECT_EQ(b.substr(Record + 4, 8), "TB03TI03");
  EXPECT_EQ(b.substr(2 * Record, 4), "TB03");
  EXPECT_EQ(b.substr(3 * Record, 4), "TI03");
  EXPECT_EQ(U32(b, 2 * Record + TestCorrect + Char('b')), 1u);
  EXPECT_EQ(U32(b, 3 * Record + TestIncorrect + Char('b')), 1u);
  Open(LevelAdvanced);
  EXPECT_FALSE(Progress.ProgressAvailable[3]);
  Open(LevelBeginner);
  EXPECT_TRUE(Progress.ProgressAvailable[3]);
}

TEST_F(StatFile, BestTestResultIsKeptInTheIndex) {
  RecordTestResult(1, 35, 35);
  RecordTestResult(2, 40, 30);
  std::string b = Bytes();
  EXPECT_EQ(U16(b, IndexBestWpm), 40u);
  EXPECT_EQ(U16(b, IndexBestAccuracy), 75u);
  RecordTestResult(3, 38, 38);  // slower: the best stays
  b = Bytes();
  EXPECT_EQ(U16(b, IndexBestWpm), 40u);
  EXPECT_EQ(U16(b, IndexBestAccuracy), 75u);
  // Both speeds of the attempt sit in entry 95 of its record.
  EXPECT_EQ(U32(b, 3 * Record + TestCorrect + 95 * 4), 30u);
  EXPECT_EQ(U32(b, 3 * Record + TestIncorrect + 95 * 4), 40u);
}

TEST_F(StatFile, CertificateIsOfferedAfterTestTwelveWithAllOthersDone) {
  for (int16_t n = 1; n <= 11; ++n) RecordTestResult(n, 20, 18);
  EXPECT_TRUE(CertificateBoxes().empty());
  Press("No");
  RecordTestResult(12, 25, 20);
  ASSERT_EQ(CertificateBoxes().size(), 1u);
  EXPECT_EQ(CertificateBoxes()[0],
            "box\tPrint Certificate?\tCongratulations!  You finished your last test!\\n\\nWould "
            "you like to print your Certificate of Achievement?\tYes No\tquestion");
  Press("No");
  RecordTestResult(12, 25, 20);
  EXPECT_EQ(CertificateBoxes().size(), 2u);
}

TEST_F(StatFile, CertificateIsNotOfferedWhenTestElevenComesLast) {
  for (int16_t n = 1; n <= 10; ++n) RecordTestResult(n, 20, 18);
  RecordTestResult(12, 25, 20);
  RecordTestResult(11, 25, 20);
  EXPECT_TRUE(CertificateBoxes().empty());
}

// A record is read into the test view by its key; a key without a record gets an empty one,
// and a record cut off the end of the file shows empty, not as the test read before it.
TEST_F(StatFile, TestRecordsAreReadBackByTheirKey) {
  RecordTestResult(1, 20, 18);
  RecordTestResult(2, 20, 18);
  Write(Bytes().substr(0, 3 * Record));  // test 2's record is gone
  const CharCountsRec& view = Progress.CharCounts[TestCountsView];
  ASSERT_EQ(OpenStatFile(), StatDone);
  EXPECT_EQ(LoadTestRecord("TB01"), StatDone);
  EXPECT_EQ(view.correct['a' - 32], 1u);
  EXPECT_EQ(view.incorrect[95], 20u);
  EXPECT_EQ(LoadTestRecord("TB02"), StatDone);
  EXPECT_EQ(view.correct['a' - 32], 0u);
  EXPECT_EQ(view.incorrect[95], 0u);
  EXPECT_EQ(LoadTestRecord("TB07"), StatDone);
  CloseStatFile();
  const std::string b = Bytes();
  ASSERT_EQ(b.size(), 5 * Record);
  EXPECT_EQ(b.substr(Record + 12, 4), "TB07");
  EXPECT_EQ(b.substr(4 * Record, 4), "TB07");
  EXPECT_EQ(b.substr(4 * Record + 4, 772), std::string(772, '\0'));
}

TEST_F(StatFile, CountersStopAtTheirMaximum) {
  std::string b = Bytes();
  const std::string max(4, '\xFF');
  b.replace(GrandCorrect + Char('a'), 4, max);
  b.replace(GrandKeystrokes, 4, std::string("\xFE\xFF\xFF\xFF", 4));
  b.replace(GrandSeconds, 4, std::string("\x01\0\0\0", 4));
  Write(b);
  Open(LevelBeginner);
  TypeTimed("aab", "aab");
  b = Bytes();
  EXPECT_EQ(U32(b, GrandCorrect + Char('a')), 0xFFFFFFFFu);
  EXPECT_EQ(U32(b, GrandKeystrokes), 0xFFFFFFFFu);
  EXPECT_EQ(U32(b, GrandCorrect + Char('b')), 1u);
  EXPECT_EQ(U32(b, GrandSeconds), 3u);
}

// A file that is not a statistics file is reported and never written, whatever is typed
// next.
TEST_F(StatFile, DamagedFileIsReportedAndLeftAlone) {
  const std::string good = Bytes();
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"short", good.substr(0, 1000)},
      {"no grand tag", std::string("GRNX") + good.substr(4)},
      {"no index tag", good.substr(0, Record) + "INDY" + good.substr(Record + 4)},
  };
  for (const Case& c : cases) {
    Write(c.bytes);
    const size_t boxes = Events("box").size();
    ResetProgressSession();
    EXPECT_FALSE(LoadUserStatistics()) << c.name;
    const std::vector<std::string> now = Events("box");
    ASSERT_EQ(now.size(), boxes + 1) << c.name;
    EXPECT_NE(now.back().find("#13 (0) in PRGS: ReadStatFile"), std::string::npos) << now.back();
    TypeTimed("ab", "ab");
    EXPECT_EQ(Bytes(), c.bytes) << c.name;
  }
}

// An empty file holds nothing to lose and is made anew. A file that cannot be made (a full
// disk, a read-only directory) is reported and leaves no file, so that the next try makes it.
TEST_F(StatFile, AnEmptyFileIsMadeAnewAndAFailedOneLeavesNothing) {
  const std::string fresh = Bytes();
  Write("");
  ResetProgressSession();
  EXPECT_TRUE(LoadUserStatistics());
  EXPECT_EQ(Bytes(), fresh);
  struct Case {
    int error;
    const char* report;
  };
  for (Case c : {Case{ENOSPC, "#10 (39) in PRGS: NewStatFile"},
                 Case{EROFS, "#10 (5) in PRGS: NewStatFile"}}) {
    fs::remove(path_);
    const size_t boxes = Events("box").size();
    plat::fail_file_writes(c.error);
    ResetProgressSession();
    EXPECT_FALSE(LoadUserStatistics()) << c.report;
    plat::fail_file_writes(0);
    const std::vector<std::string> now = Events("box");
    ASSERT_EQ(now.size(), boxes + 1) << c.report;
    EXPECT_NE(now.back().find(c.report), std::string::npos) << now.back();
    EXPECT_EQ(std::distance(fs::directory_iterator(plat::program_dir()), fs::directory_iterator()),
              0)
        << "no file and no scratch file: " << c.report;
    ResetProgressSession();
    EXPECT_TRUE(LoadUserStatistics()) << c.report;
    EXPECT_EQ(Bytes(), fresh) << c.report;
  }
}

// An index with every slot taken (a damaged file) cannot take a new test's result: the box
// says so.
TEST_F(StatFile, AResultWithoutAFreeSlotIsTold) {
  std::string b = Bytes();
  for (int16_t k = 0; k < TestKeySlots; ++k) b.replace(Record + 4 + 4 * k, 4, "TA99");
  Write(b);
  Open(LevelBeginner);
  const size_t boxes = Events("box").size();
  RecordTestResult(1, 20, 10);
  const std::vector<std::string> now = Events("box");
  ASSERT_EQ(now.size(), boxes + 1);
  EXPECT_NE(now.back().find("could not keep the result of this test"), std::string::npos)
      << now.back();
}

TEST_F(StatFile, DeleteRemovesTheFileAndAMissingFileIsNoError) {
  DeleteStatFile(7);
  EXPECT_FALSE(fs::exists(path_));
  DeleteStatFile(7);
  DeleteStatFile(42);
  EXPECT_TRUE(Events("box").empty());
}

}  // namespace
