#include "platform/backend/headless/event_lines.h"

#include <string>

#include "platform/backend/headless/dumps.h"

namespace plat::headless {
namespace {

// A file or document name as one field: the tabs and line breaks that would split the line
// become spaces.
std::string field(std::string_view name) {
  std::string out(name);
  for (char& c : out)
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  return out;
}

}  // namespace

void EventLines::box_opened(std::string_view caption, std::string_view text,
                            const std::vector<std::string>& buttons, const char* icon) {
  std::string line = "box\t";
  line += caption;
  line += '\t';
  line += one_line(text);
  line += '\t';
  for (size_t i = 0; i < buttons.size(); ++i) {
    if (i) line += ' ';
    line += buttons[i];
  }
  line += '\t';
  line += icon ? icon : "none";
  report(line);
}

void EventLines::dialog_opened(std::string_view caption) {
  report("dialog-open\t" + std::string(caption));
}

void EventLines::dialog_closed(std::string_view caption, std::optional<int> result) {
  // A dialog closed without a result gives "-", which keeps it apart from one closed with the
  // result 0.
  report("dialog-close\t" + std::string(caption) + "\t" + (result ? std::to_string(*result) : "-"));
}

void EventLines::help_asked(std::string_view file, WORD command) {
  report("help\t" + field(file) + "\t" + std::to_string(command));
}

void EventLines::print_started(std::string_view document) {
  report("print-start\t" + field(document));
}

void EventLines::print_ended(std::string_view document, PrintOutcome outcome) {
  const char* word = outcome == PrintOutcome::Done      ? "done"
                     : outcome == PrintOutcome::Aborted ? "aborted"
                                                        : "failed";
  report("print-end\t" + field(document) + "\t" + word);
}

}  // namespace plat::headless
