// The history as lessons and tests end: one row each for what the statistics file records,
// with the summary's figures; a history that cannot be written is told once and the lesson's
// statistics are kept all the same.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "history/history_file.h"
#include "keystroke_fixture.h"
#include "progress/progress_records.h"
#include "progress/progress_window.h"
#include "session/lesson_stats.h"
#include "settings/settings_file.h"

namespace {

namespace fs = std::filesystem;

class HistoryRecording : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    std::strcpy(Settings.ModuleDir, "C:\\ZEMBRA\\");
    User.CurUser = 7;
    User.UserLevel = LevelIntermediate;
    ResetProgressSession();
    ASSERT_TRUE(LoadUserStatistics());
  }

  fs::path File() const { return fs::path(plat::program_dir()) / "USER07HI.CSV"; }
  std::vector<std::string> Lines() const {
    std::ifstream in(File());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  // Keys typed with a second between each two.
  void TypeSlowly(const std::string& typed) {
    for (size_t i = 0; i < typed.size(); ++i) {
      if (i > 0) Ticks(1);
      Type(typed.substr(i, 1));
    }
  }
  void TypeTimed(const std::string& text, const std::string& typed, int16_t argument = 1) {
    Lesson(text, argument);
    TypeSlowly(typed);
  }
};

TEST_F(HistoryRecording, EachRecordedResultAppendsOneRowWithTheSummarysFigures) {
  TypeTimed("abcde", "abxde");  // a whole lesson, one key wrong: the summary is shown
  const LessonStatsRec lesson = LessonStats;
  TypeTimed("abcdefghij", "abcd", 103);  // test 3, cancelled after three seconds
  EndLesson();
  Lesson("abc");  // cancelled before a second was counted: recorded nowhere
  Type("a");
  EndLesson();

  const std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], HistoryHeader);
  HistoryRow row;
  ASSERT_TRUE(ParseHistoryRow(lines[1].c_str(), static_cast<int16_t>(lines[1].size()), row));
  EXPECT_EQ(row.level, 'I');
  EXPECT_EQ(row.kind, HistoryLesson);
  EXPECT_EQ(row.number, 1);
  EXPECT_STREQ(row.title, "Test");
  EXPECT_EQ(row.seconds, 4u);
  EXPECT_EQ(row.keystrokes, 5u);
  EXPECT_EQ(row.errors, 1u);
  EXPECT_EQ(row.wpm, static_cast<DWORD>(lesson.wpm));
  EXPECT_EQ(row.cwpm, static_cast<DWORD>(lesson.cwpm));
  EXPECT_EQ(row.accuracy, 80u);
  EXPECT_EQ(row.completion, 100u);
  ASSERT_TRUE(ParseHistoryRow(lines[2].c_str(), static_cast<int16_t>(lines[2].size()), row));
  EXPECT_EQ(row.kind, HistoryTest);
  EXPECT_EQ(row.number, 3);
  EXPECT_EQ(row.seconds, 3u);
  EXPECT_EQ(row.keystrokes, 4u);
  EXPECT_EQ(row.completion, 40u);
  EXPECT_EQ(Events("box").size(), 0u);
}

// A drill is typed and recorded as a lesson: its row is a drill's, with its own title and no
// number.
TEST_F(HistoryRecording, ADrillAppendsADrillRow) {
  std::strcpy(Lessons.LessonText.text, "qzqz");
  Lessons.LessonText.length = 4;
  StartDrill("Weak keys: q z", [] {});
  TypeSlowly("qzqx");
  const std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  HistoryRow row;
  ASSERT_TRUE(ParseHistoryRow(lines[1].c_str(), static_cast<int16_t>(lines[1].size()), row));
  EXPECT_EQ(row.kind, HistoryDrill);
  EXPECT_EQ(row.number, 0);
  EXPECT_STREQ(row.title, "Weak keys: q z");
  EXPECT_EQ(row.keystrokes, 4u);
  EXPECT_EQ(row.errors, 1u);
  EXPECT_EQ(lines[1].substr(19), ",I,drill,0,Weak keys: q z,3,4,1,16,12,75,100");
}

// A history file that is a directory: the first failed append is told, the next are not;
// one that succeeds in between makes the next failure told again. The statistics file
// records every lesson.
TEST_F(HistoryRecording, AFailedAppendIsToldOnceAndTheLessonIsRecorded) {
  fs::create_directory(File());
  TypeTimed("ab", "ab");
  TypeTimed("ab", "ab");
  const std::string box =
      "box\tZembra for Windows\tZembra for Windows could not add this result to your history "
      "in " +
      plat::program_dir() +
      ": Is a directory. The lesson's statistics are kept as before.\tOK\tnone";
  EXPECT_EQ(Events("box"), std::vector<std::string>{box});
  EXPECT_EQ(Progress.GrandTotals.keystrokes, 4u);

  fs::remove(File());
  TypeTimed("ab", "ab");
  EXPECT_EQ(Lines().size(), 2u);
  fs::remove(File());
  fs::create_directory(File());
  TypeTimed("ab", "ab");
  EXPECT_EQ(Events("box"), (std::vector<std::string>{box, box}));
  EXPECT_EQ(Progress.GrandTotals.keystrokes, 8u);
  fs::remove(File());
}

}  // namespace
