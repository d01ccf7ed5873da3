// The shipped zembrapp.dat, read back through the program's reader item by item and held
// against the course sources in data/.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "lessons/lesson_data.h"
#include "settings/user_record.h"
#include "tests/fixtures/lessons/course_source.h"
#include "tests/fixtures/lessons/headless_boxes.h"

namespace {

class ShippedLessonData : public HeadlessBoxes {
 protected:
  void SetUp() override {
    HeadlessBoxes::SetUp();
    std::filesystem::copy_file(LESSON_SHIPPED_DAT, Dir() + "/zembrapp.dat");
  }
};

TEST_F(ShippedLessonData, EveryItemReadsBackAsItsSource) {
  for (int16_t level = 3; level <= 5; ++level) {
    SCOPED_TRACE(Sources[level - 3]);
    const SourceLevel source =
        ReadSource(std::string(LESSON_SOURCE_DIR) + "/" + Sources[level - 3]);
    ASSERT_EQ(source.items.size(), 24u);
    User.UserLevel = level;
    ASSERT_EQ(LoadLessonIndex(), TRUE);
    for (const auto& [key, item] : source.items) {
      const auto [kind, number] = key;
      SCOPED_TRACE(item.title);
      EXPECT_EQ(GetLessonTitle(int16_t(kind), int16_t(number)), item.title);
      LoadLessonText(int16_t(kind), int16_t(number));
      EXPECT_EQ(std::string(Lessons.LessonText.text, Lessons.LessonText.length), item.text);
    }
    ASSERT_EQ(LoadWordList(), TRUE);
    EXPECT_EQ(std::vector<std::string>(Lessons.WordList.words,
                                       Lessons.WordList.words + Lessons.WordList.count),
              source.words);
    EXPECT_GE(Lessons.WordList.count, 150);
  }
  EXPECT_TRUE(Events().empty());
}

// Beginner lesson n and test n use only the keys taught in lessons 1 to n; from lesson 11
// on the capitals of those keys too.
TEST_F(ShippedLessonData, BeginnerUsesOnlyTheKeysTaughtSoFar) {
  const std::string newKeys[12] = {"asdfjkl; \r", "gh",  "ei", "ru",   "to", "n.",
                                   "wy",          "cm,", "pq", "vbxz", "",   "'\"?!-:"};
  User.UserLevel = 3;
  ASSERT_EQ(LoadLessonIndex(), TRUE);
  std::set<char> taught;
  for (int16_t n = 1; n <= 12; ++n) {
    taught.insert(newKeys[n - 1].begin(), newKeys[n - 1].end());
    if (n == 11)
      for (char c = 'A'; c <= 'Z'; ++c) taught.insert(c);
    for (int16_t kind = 0; kind < 2; ++kind) {
      SCOPED_TRACE(GetLessonTitle(kind, n));
      LoadLessonText(kind, n);
      for (WORD i = 0; i < Lessons.LessonText.length; ++i)
        EXPECT_TRUE(taught.count(Lessons.LessonText.text[i]))
            << "'" << Lessons.LessonText.text[i] << "' at " << i;
    }
  }
}

}  // namespace
