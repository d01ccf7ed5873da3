// The help file parser and the viewer's wrapping: the input is a help file. Every topic's
// line wraps, at a narrow and a wide width, into rows that fit (a row of one character may
// not) and that give back the line's text with only the spaces at the breaks left out.
#include "platform/sys/help.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// A proportional font: characters of 4 to 12 pixels.
struct Advances {
  int of[256];
  Advances() {
    for (int c = 0; c < 256; ++c) of[c] = 4 + c % 9;
  }
};

void CheckWrap(const std::string& line, int width, const Advances& font) {
  std::vector<std::string> rows;
  plat::help::wrap_line(line, width, font.of, rows);
  FUZZ_CHECK(!rows.empty());
  size_t at = 0;
  for (const std::string& row : rows) {
    int w = 0;
    for (unsigned char c : row) w += font.of[c];
    FUZZ_CHECK(w <= width || row.size() == 1);
    FUZZ_CHECK(row.size() > 0 || line.find_first_not_of(' ') == std::string::npos);
    while (at < line.size() && line.compare(at, row.size(), row) != 0 && line[at] == ' ') ++at;
    FUZZ_CHECK(line.compare(at, row.size(), row) == 0);
    at += row.size();
  }
  FUZZ_CHECK(line.find_first_not_of(' ', at) == std::string::npos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Advances font;
  auto topics = plat::help::parse_help(std::string_view(reinterpret_cast<const char*>(data), size));
  for (const plat::help::Topic& topic : topics) {
    FUZZ_CHECK(topic.title.find('\n') == std::string::npos);
    for (const std::string& line : topic.lines) {
      FUZZ_CHECK(line.find('\n') == std::string::npos);
      CheckWrap(line, 20, font);
      CheckWrap(line, 380, font);
    }
  }
  return 0;
}
