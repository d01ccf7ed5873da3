// make_lesson_data: builds the lesson data file zembrapp.dat from the course sources.
//
//   make_lesson_data OUT beginner.txt intermediate.txt advanced.txt
//
// The three sources are the levels 3, 4 and 5, in that order. Each holds 12 lessons, 12
// tests and a word list in the format described at the top of data/beginner.txt:
//
//   # a comment line
//   @lesson N Title        starts lesson N (1 to 12); the title is the rest of the line,
//                          at most 20 characters and no "&"
//   @test N Title          starts test N
//   text lines             consecutive lines join into one paragraph, one space between
//                          them; a blank line ends the paragraph, which ends with a carriage
//                          return in the data file (the last paragraph of an item too)
//   @words                 starts the word list: words separated by spaces or line breaks,
//                          in the order the game uses them
//
// Lines are trimmed of surrounding blanks; a text line cannot start with # or @. Anything
// the program could not show or type is refused with "FILE:LINE: what is wrong" and exit
// status 1, and then nothing is written.
// The data file's layout is lessons/lesson_data.h's; every byte is stored XOR ScrambleKey.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "lessons/lesson_data.h"
#include "lessons/scramble_key.h"
#include "lessons/text_layout.h"

namespace {

const char* const KindNames[2] = {"lesson", "test"};

constexpr const char* HelpText =
    "\n"
    "Builds the lesson data file OUT (zembrapp.dat) of Zembra for Windows from the course\n"
    "sources of the levels Beginner, Intermediate and Advanced, in that order. Each holds\n"
    "lessons and tests 1 to 12 and the typing game's words:\n"
    "\n"
    "  # a comment line\n"
    "  @lesson N Title   starts lesson N; the title (at most 20 characters) is the rest\n"
    "  @test N Title     starts test N\n"
    "  text lines        consecutive lines join into one paragraph; a blank line ends it\n"
    "  @words            starts the word list: words separated by spaces or line breaks\n"
    "\n"
    "Only the characters space to tilde may be used. Anything the program could not show\n"
    "or type is refused as FILE:LINE: what is wrong, with exit status 1, and nothing is\n"
    "written. Put OUT in your directory of files (~/.local/share/zembra) and the program\n"
    "uses it in place of the installed course.\n";

struct Item {
  int line = 0;  // of its @ line; 0 while missing
  std::string title;
  std::string text;
  // Where each source line's text begins in `text`, to name the line of a layout fault.
  std::vector<std::pair<size_t, int>> origins;
};

struct Level {
  std::string file;
  Item items[2][LessonsPerKind];
  std::vector<std::string> words;
  int wordsLine = 0;
  int lastLine = 0;
};

// Every refusal found; all are printed before the tool gives up.
std::vector<std::string> Refusals;

void Refuse(const std::string& file, int line, const std::string& what) {
  Refusals.push_back(file + ":" + std::to_string(line) + ": " + what);
}

std::string Trim(const std::string& s) {
  size_t begin = s.find_first_not_of(" \t\r");
  if (begin == std::string::npos) return "";
  size_t end = s.find_last_not_of(" \t\r");
  return s.substr(begin, end - begin + 1);
}

std::string ItemName(int kind, int number) {
  return std::string(KindNames[kind]) + " " + std::to_string(number);
}

// The first character outside space to tilde, or npos.
size_t BadCharacter(const std::string& s) {
  for (size_t i = 0; i < s.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 32 || c > 126) return i;
  }
  return std::string::npos;
}

std::string DescribeCharacter(unsigned char c) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "character 0x%02X", c);
  return buf;
}

// ---- Reading a source ---------------------------------------------------------------------

class SourceReader {
 public:
  explicit SourceReader(Level& level) : level_(level) {}

  void Read(std::istream& in) {
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
      ++lineNo;
      if (!raw.empty() && raw[0] == '#') continue;
      std::string line = Trim(raw);
      if (line.empty()) EndParagraph();
      else if (line[0] == '@') Directive(line, lineNo);
      else Content(line, lineNo);
    }
    EndParagraph();
    level_.lastLine = lineNo;
  }

 private:
  enum class Section { None, Item, Words };

  void EndParagraph() {
    if (item_ && paragraphOpen_) item_->text += '\r';
    paragraphOpen_ = false;
  }

  void Directive(const std::string& line, int lineNo) {
    EndParagraph();
    std::istringstream fields(line);
    std::string word;
    fields >> word;
    if (word == "@words") {
      if (level_.wordsLine != 0)
        Refuse(level_.file, lineNo,
               "a second word list (the first begins at line " + std::to_string(level_.wordsLine) +
                   ")");
      else level_.wordsLine = lineNo;
      section_ = Section::Words;
      item_ = nullptr;
      return;
    }
    int kind = word == "@lesson" ? 0 : word == "@test" ? 1 : -1;
    if (kind < 0) {
      Refuse(level_.file, lineNo, "unknown directive " + word);
      section_ = Section::None;
      item_ = nullptr;
      return;
    }
    std::string numberText;
    fields >> numberText;
    int number = 0;
    const char* end = numberText.data() + numberText.size();
    if (std::from_chars(numberText.data(), end, number).ptr != end) number = 0;
    section_ = Section::Item;
    item_ = nullptr;
    if (number < 1 || number > LessonsPerKind) {
      Refuse(level_.file, lineNo,
             word + " needs a number from 1 to 12, not \"" + numberText + "\"");
      return;
    }
    Item& item = level_.items[kind][number - 1];
    if (item.line != 0) {
      Refuse(level_.file, lineNo,
             ItemName(kind, number) + " appears twice (first at line " + std::to_string(item.line) +
                 ")");
      return;
    }
    item.line = lineNo;
    std::string title;
    std::getline(fields, title);
    item.title = Trim(title);
    CheckTitle(item.title, kind, number, lineNo);
    item_ = &item;
  }

  void CheckTitle(const std::string& title, int kind, int number, int lineNo) {
    if (title.empty()) Refuse(level_.file, lineNo, ItemName(kind, number) + " has no title");
    else if (title.size() > size_t(LessonTitleSize))
      Refuse(level_.file, lineNo,
             "title \"" + title + "\" has " + std::to_string(title.size()) +
                 " characters; at most 20 fit");
    else if (size_t bad = BadCharacter(title); bad != std::string::npos)
      Refuse(level_.file, lineNo,
             "title has " + DescribeCharacter(title[bad]) + ", outside space to tilde");
    else if (title.find('&') != std::string::npos)
      Refuse(level_.file, lineNo,
             "title has \"&\", which the menus would show as an underline, not as itself");
  }

  void Content(const std::string& line, int lineNo) {
    if (size_t bad = BadCharacter(line); bad != std::string::npos)
      Refuse(level_.file, lineNo,
             DescribeCharacter(line[bad]) + " at column " + std::to_string(bad + 1) +
                 " is outside space to tilde");
    if (section_ == Section::Words) {
      Words(line, lineNo);
      return;
    }
    if (section_ == Section::None) {
      Refuse(level_.file, lineNo, "text outside a lesson or test");
      section_ = Section::Item;  // one refusal for the whole stray block
      return;
    }
    if (!item_) return;  // the item's directive was refused already
    CheckWordLengths(line, lineNo);
    if (paragraphOpen_) item_->text += ' ';
    item_->origins.emplace_back(item_->text.size(), lineNo);
    item_->text += line;
    paragraphOpen_ = true;
  }

  void CheckWordLengths(const std::string& line, int lineNo) {
    std::istringstream words(line);
    std::string word;
    while (words >> word)
      if (word.size() >= size_t(NarrowestColumns))
        Refuse(level_.file, lineNo,
               "word \"" + word + "\" has " + std::to_string(word.size()) +
                   " characters; a line of the narrowest layout holds " +
                   std::to_string(NarrowestColumns - 1));
  }

  void Words(const std::string& line, int lineNo) {
    std::istringstream words(line);
    std::string word;
    while (words >> word) {
      if (word.size() > size_t(WordMaxLength))
        Refuse(level_.file, lineNo,
               "word \"" + word + "\" has " + std::to_string(word.size()) +
                   " characters; the game takes at most 14");
      level_.words.push_back(word);
      if (level_.words.size() == size_t(WordListMaxWords) + 1)
        Refuse(level_.file, lineNo, "more than 200 words in the word list");
    }
  }

  Level& level_;
  Section section_ = Section::None;
  Item* item_ = nullptr;
  bool paragraphOpen_ = false;
};

// ---- Checking a level as a whole ----------------------------------------------------------

int OriginLine(const Item& item, size_t offset) {
  int line = item.line;
  for (const auto& [start, lineNo] : item.origins)
    if (start <= offset) line = lineNo;
  return line;
}

// Lays the text out as the typing window does at its narrowest. The layout cuts a line that
// would not fit the input line, inside a run of spaces (a natural break comes before a word,
// after a carriage return or at the end), and stops at the table's last line.
void CheckLayout(const Level& level, const Item& item, const std::string& name) {
  static TextLinesRec lines;
  BreakTextLines(item.text.c_str(), 0, NarrowestColumns, 1, &lines);
  for (int16_t i = 0; i < lines.count; ++i) {
    size_t end = size_t(lines.start[i]) + lines.length[i];
    if (end < item.text.size() && item.text[end] == ' ')
      Refuse(level.file, OriginLine(item, lines.start[i]),
             "a run of spaces makes a line of " + name + " longer than the " +
                 std::to_string(MaxLineLength) + " characters a line can hold");
  }
  size_t laidOut = size_t(lines.start[lines.count - 1]) + lines.length[lines.count - 1];
  if (laidOut <= item.text.size())  // the last line counts the NUL position once the text ends
    Refuse(level.file, item.line,
           name + " needs more than " + std::to_string(MaxTextLines) +
               " lines at the narrowest layout");
}

void CheckItem(const Level& level, const Item& item, int kind, int number) {
  const std::string name = ItemName(kind, number);
  if (item.line == 0) {
    Refuse(level.file, level.lastLine, name + " is missing");
    return;
  }
  if (item.text.empty()) {
    Refuse(level.file, item.line, name + " has no text");
    return;
  }
  if (item.text.size() >= size_t(LessonTextSize)) {
    Refuse(level.file, item.line,
           "the text of " + name + " has " + std::to_string(item.text.size()) +
               " bytes; it must stay under 10000");
    return;
  }
  CheckLayout(level, item, name);
}

void CheckWordList(const Level& level) {
  if (level.wordsLine == 0) {
    Refuse(level.file, level.lastLine, "the word list is missing");
    return;
  }
  if (level.words.empty()) {
    Refuse(level.file, level.wordsLine, "the word list is empty");
    return;
  }
  size_t bytes = 0;
  for (const std::string& w : level.words) bytes += w.size() + 1;
  if (bytes >= size_t(WordListSize))
    Refuse(level.file, level.wordsLine,
           "the word list takes " + std::to_string(bytes) + " bytes; it must stay under 3000");
}

void CheckLevel(const Level& level) {
  for (int kind = 0; kind < 2; ++kind)
    for (int n = 1; n <= LessonsPerKind; ++n) CheckItem(level, level.items[kind][n - 1], kind, n);
  CheckWordList(level);
}

// ---- Writing ------------------------------------------------------------------------------

void PutWord(std::vector<uint8_t>& out, size_t at, uint16_t v) {
  out[at] = uint8_t(v);
  out[at + 1] = uint8_t(v >> 8);
}

void PutLong(std::vector<uint8_t>& out, size_t at, int32_t v) {
  uint32_t u = uint32_t(v);
  for (int i = 0; i < 4; ++i) out[at + i] = uint8_t(u >> (8 * i));
}

void Append(std::vector<uint8_t>& out, const std::string& bytes) {
  out.insert(out.end(), bytes.begin(), bytes.end());
}

// Index blocks first, then every text block level by level, then the word lists, then the
// three locators at the very end.
std::vector<uint8_t> Assemble(const Level (&levels)[LessonLevelCount]) {
  std::vector<uint8_t> out(LessonLevelCount * LessonIndexBlockSize, 0);
  for (int l = 0; l < LessonLevelCount; ++l)
    for (int kind = 0; kind < 2; ++kind)
      for (int n = 0; n < LessonsPerKind; ++n) {
        const Item& item = levels[l].items[kind][n];
        const size_t entry =
            l * LessonIndexBlockSize + (kind * LessonsPerKind + n) * sizeof(LessonIndexEntry);
        PutWord(out, entry, uint16_t(item.text.size()));
        PutLong(out, entry + 2, int32_t(out.size()));
        for (size_t i = 0; i < item.title.size(); ++i) out[entry + 6 + i] = uint8_t(item.title[i]);
        Append(out, item.text);
      }
  WordListLocator locators[LessonLevelCount];
  for (int l = 0; l < LessonLevelCount; ++l) {
    locators[l].position = int32_t(out.size());
    for (const std::string& w : levels[l].words) {
      Append(out, w);
      out.push_back(0);
    }
    locators[l].length = uint16_t(out.size() - locators[l].position);
  }
  for (const WordListLocator& loc : locators) {
    size_t at = out.size();
    out.resize(at + sizeof(WordListLocator));
    PutWord(out, at, loc.length);
    PutLong(out, at + 2, loc.position);
  }
  for (uint8_t& b : out) b ^= ScrambleKey;
  return out;
}

// Written beside the target and renamed over it, so a reader never sees half a file.
bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  const std::string temp = path + ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out.flush()) return false;
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // Installed, the builder is zembrapp-make-course: the usage names it as it was called.
  const char* slash = std::strrchr(argv[0], '/');
  const char* self = slash ? slash + 1 : argv[0];
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    std::printf("usage: %s OUT beginner.txt intermediate.txt advanced.txt\n%s", self, HelpText);
    return 0;
  }
  if (argc != 2 + LessonLevelCount) {
    std::fprintf(stderr, "usage: %s OUT beginner.txt intermediate.txt advanced.txt\n", self);
    return 1;
  }
  static Level levels[LessonLevelCount];
  for (int l = 0; l < LessonLevelCount; ++l) {
    levels[l].file = argv[2 + l];
    std::ifstream in(levels[l].file, std::ios::binary);
    if (!in) {
      Refuse(levels[l].file, 0, "cannot be read");
      continue;
    }
    SourceReader(levels[l]).Read(in);
    CheckLevel(levels[l]);
  }
  if (!Refusals.empty()) {
    for (const std::string& r : Refusals) std::fprintf(stderr, "%s\n", r.c_str());
    return 1;
  }
  if (!WriteFile(argv[1], Assemble(levels))) {
    std::fprintf(stderr, "%s: cannot be written\n", argv[1]);
    return 1;
  }
  return 0;
}
