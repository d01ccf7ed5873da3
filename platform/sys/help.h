// The help viewer's file format: plain text (Windows-1252), a topic starting at each line
// "# Title"; the lines up to the next heading are its text. Text before the first heading is
// not shown. A heading may give the topic's context number right after the "#", before the
// title ("#500 Progress"): the number a program asks for the topic by.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace plat::help {

struct Topic {
  std::string title;
  std::vector<std::string> lines;  // as in the file, without leading and trailing blank lines
  unsigned long context = 0;       // 0: none given
};

std::vector<Topic> parse_help(std::string_view text);
// The index of the topic a context number asks for: the topic that gives that number, or
// else the topic at that place in the file (1 the first); 0 (the first) for any other.
size_t topic_for_context(const std::vector<Topic>& topics, unsigned long context);
// The topics of the help file the program names (a bare name is looked for where the
// program's own files are read), or a topic saying why there are none to show.
std::vector<Topic> load_topics(const char* file);

// Breaks a line at spaces into rows of at most `width` pixels, a character being as wide as
// `advance` gives for its byte; a word wider than that is broken where it must be, and the
// spaces at a break are dropped. An empty line is one empty row. Linear in the line's length.
void wrap_line(std::string_view line, int width, const int (&advance)[256],
               std::vector<std::string>& rows);

}  // namespace plat::help
