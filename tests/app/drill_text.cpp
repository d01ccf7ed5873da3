// The weak-keys drill: which keys a record asks for, and the text made for them from each
// level of the shipped course.
#include "drill/drill_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "tests/fixtures/lessons/course_source.h"

namespace {

struct KeyRecord {
  char c;
  DWORD right, wrong;
};

struct KeyChoiceCase {
  const char* name;
  std::vector<KeyRecord> record;
  std::string used;  // the characters the level uses; empty: every one
  std::string want;
};

DrillKeys Choose(const KeyChoiceCase& test) {
  DWORD right[DrillChars] = {}, wrong[DrillChars] = {};
  bool used[DrillChars] = {};
  for (int16_t i = 0; i < DrillChars; i++)
    used[i] = test.used.empty() || test.used.find(char(DrillFirstChar + i)) != std::string::npos;
  for (const KeyRecord& r : test.record) {
    right[r.c - DrillFirstChar] = r.right;
    wrong[r.c - DrillFirstChar] = r.wrong;
  }
  return ChooseDrillKeys(right, wrong, used);
}

TEST(DrillKeys, ChoosesTheWeakestOfTheLevel) {
  const KeyChoiceCase cases[] = {
      {"highest error rate first", {{'a', 90, 10}, {'b', 50, 50}, {'c', 75, 25}}, "", "bca"},
      {"a character expected 19 times does not count",
       {{'a', 9, 10}, {'b', 50, 50}, {'c', 75, 25}, {'d', 90, 10}},
       "",
       "bcd"},
      {"expected 20 times counts", {{'a', 10, 10}, {'b', 80, 20}, {'c', 90, 10}}, "", "abc"},
      {"a tie goes to the rarer character",
       {{'x', 40, 40}, {'y', 20, 20}, {'z', 100, 100}, {'w', 90, 10}},
       "",
       "yxzw"},
      {"only characters the level uses",
       {{'a', 1, 99}, {'b', 2, 98}, {'c', 3, 97}, {'d', 4, 96}},
       "bcd",
       "bcd"},
      {"the space is never drilled",
       {{' ', 0, 100}, {'a', 1, 99}, {'b', 2, 98}, {'c', 3, 97}},
       "",
       "abc"},
      {"at most six",
       {{'a', 1, 99},
        {'b', 2, 98},
        {'c', 3, 97},
        {'d', 4, 96},
        {'e', 5, 95},
        {'f', 6, 94},
        {'g', 7, 93}},
       "",
       "abcdef"},
      {"keys without a mistake only make up three",
       {{'a', 50, 5}, {'b', 100, 0}, {'c', 30, 0}, {'d', 40, 0}},
       "",
       "acd"},
      {"keys without a mistake are left out past three",
       {{'a', 50, 5}, {'b', 50, 4}, {'c', 50, 3}, {'d', 40, 0}},
       "",
       "abc"},
      {"a new user: fewer than three count", {{'a', 10, 10}, {'b', 30, 0}, {'c', 5, 5}}, "", ""},
      {"two of the level's count", {{'a', 10, 10}, {'b', 30, 3}, {'c', 50, 5}}, "ab", ""},
  };
  for (const KeyChoiceCase& test : cases) {
    SCOPED_TRACE(test.name);
    const DrillKeys keys = Choose(test);
    EXPECT_EQ(std::string(keys.keys, keys.count), test.want);
  }
}

TEST(DrillKeys, TitleNamesTheKeysInTheirOrder) {
  char title[21];
  DrillTitle(DrillKeys{{'f', 'j', ';'}, 3}, title, sizeof title);
  EXPECT_STREQ(title, "Drill: f j ;");
  DrillTitle(DrillKeys{{'q', 'Z', '[', '~', '1', '"'}, 6}, title, sizeof title);
  EXPECT_STREQ(title, "Drill: q Z [ ~ 1 \"");
}

// Each level's material from the course sources, and how often each character occurs in it.
struct CourseLevel {
  std::string text;  // every lesson and test, one after the other
  std::vector<std::string> words;
};

CourseLevel LoadLevel(int level) {
  const SourceLevel source = ReadSource(std::string(DRILL_SOURCE_DIR) + "/" + Sources[level - 3]);
  CourseLevel course;
  ClearDrillMaterial();
  for (const auto& [key, item] : source.items) {
    AddDrillCourseText(item.text.c_str());
    course.text += item.text;
  }
  std::vector<const char*> words;
  for (const std::string& w : source.words) words.push_back(w.c_str());
  AddDrillWords(words.data(), int16_t(words.size()));
  course.words = source.words;
  return course;
}

double Share(const std::string& text, char c) {
  size_t n = 0;
  for (char t : text) n += (t == '\r' ? ' ' : t) == c;
  return double(n) / double(text.size());
}

struct TextCase {
  int level;
  DrillKeys keys;
};

TEST(DrillText, EachKeyThreeTimesItsShareOfTheCourseOrAsMuchAsHalfTheTextHolds) {
  const TextCase cases[] = {
      {3, {{'f', 'j', ';'}, 3}},
      {3, {{'q', 'z', 'x', 'v', 'b', 'p'}, 6}},
      {3, {{'e', 'a', 's'}, 3}},
      {3, {{'?', 'A', '-', '\''}, 4}},
      {4, {{'t', 'h', 'n', 'o'}, 4}},
      {5, {{'1', '2', '0', '9', '(', ')'}, 6}},
      {5, {{'{', '}', '=', '<', '>', '_'}, 6}},
      {5, {{'r', ',', 'y'}, 3}},
  };
  for (const TextCase& test : cases) {
    const CourseLevel course = LoadLevel(test.level);
    for (DWORD seed : {1u, 20270103u, 0xDEADBEEFu}) {
      SCOPED_TRACE("level " + std::to_string(test.level) + " keys " +
                   std::string(test.keys.keys, test.keys.count) + " seed " + std::to_string(seed));
      char text[400];
      const int16_t length = MakeDrillText(test.keys, seed, text, sizeof text);
      const std::string drill(text, length);
      ASSERT_EQ(int16_t(strlen(text)), length);
      EXPECT_GE(length, DrillTextLength);
      EXPECT_LE(length, DrillTextLength + 30);
      EXPECT_EQ(drill.back(), '\r');
      double boosted = 0;
      for (int16_t k = 0; k < test.keys.count; k++)
        boosted += DrillBoost * Share(course.text, test.keys.keys[k]);
      const double scale = boosted > DrillMaxShare ? DrillMaxShare / boosted : 1;
      for (int16_t k = 0; k < test.keys.count; k++) {
        const char c = test.keys.keys[k];
        SCOPED_TRACE(std::string("key ") + c);
        EXPECT_GE(Share(drill, c), scale * DrillBoost * Share(course.text, c));
      }
      for (char c : drill) {
        if (c == '\r') continue;
        EXPECT_NE(course.text.find(c), std::string::npos) << "'" << c << "' is not in the course";
      }
      size_t paragraph = 0;
      for (char c : drill) {
        paragraph = c == '\r' ? 0 : paragraph + 1;
        EXPECT_LE(paragraph, 50u);
      }
      EXPECT_EQ(drill.find("  "), std::string::npos);
      EXPECT_NE(drill.find(' '), std::string::npos) << "words in paragraphs, not one a line";
    }
  }
}

TEST(DrillText, ReadsAsWordsOfTheLevelWithPlainOnesAmongThem) {
  const CourseLevel course = LoadLevel(4);
  const DrillKeys keys{{'k', 'v', 'b'}, 3};
  char text[400];
  const std::string drill(text, MakeDrillText(keys, 7, text, sizeof text));
  int plain = 0, words = 0;
  for (size_t at = 0; at < drill.size();) {
    const size_t end = drill.find_first_of(" \r", at);
    const std::string word = drill.substr(at, end - at);
    words++;
    plain += word.find_first_of("kvb") == std::string::npos;
    const bool inCourse =
        course.text.find(word) != std::string::npos ||
        std::find(course.words.begin(), course.words.end(), word) != course.words.end();
    EXPECT_TRUE(inCourse) << word << " is not a word of the level";
    at = end + 1;
  }
  EXPECT_GT(plain, 0);
  EXPECT_LT(plain, words / 2);
}

TEST(DrillText, TheSameSeedGivesTheSameText) {
  LoadLevel(3);
  const DrillKeys keys{{'g', 'h', 'r', 'u'}, 4};
  char a[400], b[400], c[400];
  MakeDrillText(keys, 42, a, sizeof a);
  MakeDrillText(keys, 42, b, sizeof b);
  MakeDrillText(keys, 43, c, sizeof c);
  EXPECT_STREQ(a, b);
  EXPECT_STRNE(a, c);
}

TEST(DrillText, NoTextWithoutAWordHoldingAKey) {
  ClearDrillMaterial();
  AddDrillCourseText("asdf jkl;\r");
  char text[400] = "x";
  EXPECT_EQ(MakeDrillText(DrillKeys{{'q', 'w', 'e'}, 3}, 1, text, sizeof text), 0);
  EXPECT_STREQ(text, "");
  EXPECT_TRUE(DrillCourseUses(';'));
  EXPECT_FALSE(DrillCourseUses('q'));
}

TEST(DrillText, StopsAtItsBuffer) {
  LoadLevel(5);
  char text[64];
  const int16_t length = MakeDrillText(DrillKeys{{'a', 'b', 'c'}, 3}, 1, text, sizeof text);
  EXPECT_GT(length, 0);
  EXPECT_LT(length, int16_t(sizeof text));
  EXPECT_EQ(text[length - 1], '\r');
}

}  // namespace
