// The help file's format: topics at headings, and lines broken to a width.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sys/help.h"

namespace {

TEST(HelpFile, TopicsStartAtHeadings) {
  auto topics = plat::help::parse_help(
      "not shown\r\n# Contents\r\n\r\nFirst line\r\n\r\n  indented\r\n\r\n"
      "#Keys\nTab moves\n#   Empty   \n\n");
  ASSERT_EQ(topics.size(), 3u);
  EXPECT_EQ(topics[0].title, "Contents");
  EXPECT_EQ(topics[0].lines, (std::vector<std::string>{"First line", "", "  indented"}));
  EXPECT_EQ(topics[1].title, "Keys");
  EXPECT_EQ(topics[1].lines, (std::vector<std::string>{"Tab moves"}));
  EXPECT_EQ(topics[2].title, "Empty   ");
  EXPECT_TRUE(topics[2].lines.empty());
  EXPECT_TRUE(plat::help::parse_help("no heading at all\n").empty());
}

// A number right after the "#" is the topic's context number; anything else is the title.
TEST(HelpFile, HeadingsMayGiveAContextNumber) {
  const struct {
    const char* heading;
    unsigned long context;
    const char* title;
  } cases[] = {
      {"#500 Progress", 500, "Progress"},
      {"#7\tTabbed", 7, "Tabbed"},
      {"#12", 12, ""},
      {"# 2026 plans", 0, "2026 plans"},
      {"#5x Five", 0, "5x Five"},
      {"#1234567890 Long", 0, "1234567890 Long"},
  };
  for (const auto& c : cases) {
    auto topics = plat::help::parse_help(std::string(c.heading) + "\ntext\n");
    ASSERT_EQ(topics.size(), 1u) << c.heading;
    EXPECT_EQ(topics[0].context, c.context) << c.heading;
    EXPECT_EQ(topics[0].title, c.title) << c.heading;
  }
  // A context number finds its topic; a number no topic gives is a place in the file.
  auto topics = plat::help::parse_help("# Contents\n#500 Progress\n#2 Two\n# Last\n");
  EXPECT_EQ(plat::help::topic_for_context(topics, 500), 1u);
  EXPECT_EQ(plat::help::topic_for_context(topics, 2), 2u) << "the topic that gives 2";
  EXPECT_EQ(plat::help::topic_for_context(topics, 4), 3u) << "the fourth topic";
  EXPECT_EQ(plat::help::topic_for_context(topics, 9), 0u);
  EXPECT_EQ(plat::help::topic_for_context(topics, 0), 0u);
}

// Characters 4 pixels wide, spaces 2.
struct TestFont {
  int advance[256];
  TestFont() {
    for (int& a : advance) a = 4;
    advance[' '] = 2;
  }
};

TEST(HelpFile, LinesWrapAtSpacesAndLongWordsWhereTheyMust) {
  const TestFont font;
  const struct {
    std::string line;
    int width;
    std::vector<std::string> rows;
  } cases[] = {
      {"", 40, {""}},
      {"one two three", 30, {"one two", "three"}},  // "one two" is 26 pixels wide
      {"one   two", 16, {"one", "two"}},            // the spaces at a break go
      {"  indented text", 40, {"  indented", "text"}},
      {"abcdefghij", 16, {"abcd", "efgh", "ij"}},
      {"ab abcdefghij", 16, {"ab", "abcd", "efgh", "ij"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> rows;
    plat::help::wrap_line(c.line, c.width, font.advance, rows);
    EXPECT_EQ(rows, c.rows) << '"' << c.line << '"';
  }
  // A word of a million characters: a row of four characters each.
  std::vector<std::string> rows;
  plat::help::wrap_line(std::string(1000000, 'x'), 16, font.advance, rows);
  ASSERT_EQ(rows.size(), 250000u);
  EXPECT_EQ(rows.back(), "xxxx");
}

}  // namespace
