// The help file: reading it into topics, and breaking a topic's lines to a width.
#include "platform/sys/help.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/internal/sys.h"

namespace plat::help {
namespace {

std::vector<Topic> own_message(const std::string& title, const std::string& text) {
  return {Topic{title, {text}}};
}

// A heading without its "#": an optional context number, then the title.
Topic heading(std::string_view line) {
  Topic topic;
  size_t digits = 0;
  while (digits < line.size() && digits < 9 && line[digits] >= '0' && line[digits] <= '9') ++digits;
  if (digits > 0 && (digits == line.size() || line[digits] == ' ' || line[digits] == '\t')) {
    for (size_t i = 0; i < digits; ++i) topic.context = topic.context * 10 + (line[i] - '0');
    line.remove_prefix(digits);
  }
  size_t start = line.find_first_not_of(" \t");
  topic.title = std::string(start == line.npos ? "" : line.substr(start));
  return topic;
}

}  // namespace

size_t topic_for_context(const std::vector<Topic>& topics, unsigned long context) {
  for (size_t i = 0; i < topics.size(); ++i)
    if (context != 0 && topics[i].context == context) return i;
  return context >= 1 && context <= topics.size() ? context - 1 : 0;
}

std::vector<Topic> parse_help(std::string_view text) {
  std::vector<Topic> topics;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t nl = text.find('\n', pos);
    std::string_view line = text.substr(pos, nl == std::string_view::npos ? text.npos : nl - pos);
    pos = nl == std::string_view::npos ? text.size() : nl + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty() && line.front() == '#') {
      line.remove_prefix(1);
      topics.push_back(heading(line));
      continue;
    }
    if (topics.empty()) continue;
    std::vector<std::string>& lines = topics.back().lines;
    if (!lines.empty() || line.find_first_not_of(" \t") != line.npos) lines.emplace_back(line);
  }
  for (Topic& t : topics)
    while (!t.lines.empty() && t.lines.back().find_first_not_of(" \t") == std::string::npos)
      t.lines.pop_back();
  return topics;
}

void wrap_line(std::string_view line, int width, const int (&advance)[256],
               std::vector<std::string>& rows) {
  size_t start = 0;
  do {
    // The row runs from start to the last run of spaces before which it still fits, or,
    // with no such run, to the last character that fits (at least one).
    int used = 0;
    size_t end = start, last_space = std::string_view::npos;
    for (; end < line.size(); ++end) {
      // Noted before the width test, so a space that no longer fits can still end the row. With 10
      // pixels a character and a width of 50, "ab cd ef" stops at index 5, giving the row "ab cd"
      // and then "ef".
      if (line[end] == ' ' && end > start && line[end - 1] != ' ') last_space = end;
      int w = advance[static_cast<unsigned char>(line[end])];
      // One character is taken even when it is too wide; without that, start would not advance and
      // the loop would not end.
      if (used + w > width && end > start) break;
      used += w;
    }
    if (end < line.size() && last_space != std::string_view::npos) end = last_space;
    rows.emplace_back(line.substr(start, end - start));
    start = line.find_first_not_of(' ', end);
  } while (start != std::string_view::npos);
}

std::vector<Topic> load_topics(const char* file) {
  std::string name = file ? file : "";
  bool bare = name.find_first_of("\\/:") == std::string::npos;
  std::string path = bare && !name.empty() ? program_file_to_read(name) : std::string();
  // A bare name not found there gets a second try through real_path, which refuses an empty name.
  if ((path.empty() || ::access(path.c_str(), F_OK) != 0) && !real_path(name.c_str(), path, true))
    path.clear();
  int fd = path.empty() ? -1 : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return own_message("Help file not found",
                       "The help file \"" + name + "\" could not be opened.");
  std::string text;
  char chunk[4096];
  ssize_t n;
  // An interrupted read gives -1 and is tried again, so only positive counts may reach append.
  // Another error ends the loop as the end of the file does.
  while ((n = ::read(fd, chunk, sizeof chunk)) > 0 || (n < 0 && errno == EINTR))
    if (n > 0) text.append(chunk, static_cast<size_t>(n));
  ::close(fd);
  std::vector<Topic> topics = parse_help(text);
  if (topics.empty())
    return own_message("No topics", "The help file \"" + name +
                                        "\" holds no topics (a topic begins "
                                        "with a line \"# Title\").");
  return topics;
}

}  // namespace plat::help
