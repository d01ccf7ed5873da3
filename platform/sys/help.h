// The help viewer's file format: plain text (Windows-1252), a topic starting at each line
// "# Title"; the lines up to the next heading are its text. Text before the first heading is
// not shown.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace plat::help {

struct Topic {
  std::string title;
  std::vector<std::string> lines;  // as in the file, without leading and trailing blank lines
};

std::vector<Topic> parse_help(std::string_view text);

}  // namespace plat::help
