// The history file as bytes on disk: rows written as CSV, read back, bad lines skipped and
// counted, a last line cut short ignored and closed by the next append, never rewritten.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "history/history_file.h"
#include "platform/internal/core.h"
#include "platform/internal/sys.h"
#include "settings/settings_file.h"
#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;

const std::string Header = std::string(HistoryHeader) + "\n";
const std::string GoodRow = "2027-01-03T14:05:09,B,lesson,1,Home Row,85,343,2,48,48,99,100";

HistoryRow SampleRow() {
  HistoryRow row = {};
  row.year = 2027;
  row.month = 1;
  row.day = 3;
  row.hour = 14;
  row.minute = 5;
  row.second = 9;
  row.level = 'I';
  row.kind = HistoryTest;
  row.number = 12;
  std::strcpy(row.title, "Caf\xE9, \"Quotes\" \x80");  // Windows-1252
  row.seconds = 300;
  row.keystrokes = 1000;
  row.errors = 20;
  row.wpm = 40;
  row.cwpm = 39;
  row.accuracy = 98;
  row.completion = 100;
  return row;
}

// What a read gives: the rows' texts and the counts.
struct Read {
  std::vector<std::string> rows;
  HistoryReadResult result;
};

class HistoryFile : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::set_program_dir(dir_.path);
    std::strcpy(Settings.ModuleDir, "C:\\ZEMBRA\\");
  }
  void TearDown() override { plat::fail_file_writes(0); }

  fs::path File() const { return fs::path(dir_.path) / "USER07HI.CSV"; }
  void Write(const std::string& bytes) const { std::ofstream(File(), std::ios::binary) << bytes; }
  std::string Bytes() const {
    std::ifstream in(File(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static Read ReadRows() {
    Read read;
    read.result = ReadHistoryFile(
        7,
        [](const HistoryRow&, LPCSTR text, int16_t length, void* rows) {
          static_cast<std::vector<std::string>*>(rows)->emplace_back(text, length);
        },
        &read.rows);
    return read;
  }

  testsupport::TempDir dir_{"history-file"};
};

TEST_F(HistoryFile, ARowIsWrittenAsQuotedUtf8CsvAndReadBack) {
  char text[HistoryLineSize];
  const int16_t n = FormatHistoryRow(SampleRow(), text);
  const std::string expected =
      "2027-01-03T14:05:09,I,test,12,\"Caf\xC3\xA9, \"\"Quotes\"\" \xE2\x82\xAC\","
      "300,1000,20,40,39,98,100";
  ASSERT_EQ(std::string(text, n), expected);

  HistoryRow back;
  ASSERT_TRUE(ParseHistoryRow(text, n, back));
  EXPECT_STREQ(back.title, "Caf\xC3\xA9, \"Quotes\" \xE2\x82\xAC");  // as the file holds it
  const HistoryRow row = SampleRow();
  EXPECT_EQ(back.level, row.level);
  EXPECT_EQ(back.kind, row.kind);
  EXPECT_EQ(back.number, row.number);
  EXPECT_EQ(back.hour * 3600 + back.minute * 60 + back.second, 14 * 3600 + 5 * 60 + 9);
  EXPECT_EQ(back.keystrokes, row.keystrokes);
  EXPECT_EQ(back.errors, row.errors);
  EXPECT_EQ(back.cwpm, row.cwpm);
  EXPECT_EQ(back.completion, row.completion);
}

// A drill's title may be longer than a lesson's: it is cut to its first 63 characters, and
// the row, up to three bytes a character in UTF-8, reads back.
TEST_F(HistoryFile, ALongTitleIsCutAndItsRowReadsBack) {
  HistoryRow row = SampleRow();
  std::memset(row.title, '\xE9', 70);
  row.title[70] = '\0';
  char text[HistoryLineSize];
  const int16_t n = FormatHistoryRow(row, text);
  HistoryRow back;
  ASSERT_TRUE(ParseHistoryRow(text, n, back)) << text;
  std::string cut;
  for (int i = 0; i < HistoryTitleChars; ++i) cut += "\xC3\xA9";
  EXPECT_EQ(back.title, cut);
}

TEST_F(HistoryFile, LinesThatAreNoRowAreRefused) {
  const char* const bad[] = {
      "2027-01-03T14:05:09,B,lesson,1,Home Row,85,343,2,48,48,99",        // 11 fields
      "2027-01-03T14:05:09,B,lesson,1,Home Row,85,343,2,48,48,99,100,",   // 13 fields
      "2027-01-03T14:05:09,B,lesson,1,Home Row,85,343,2,48,x8,99,100",    // not a number
      "2027-01-03T14:05:09,B,lesson,1,Home Row,85,343,2,-48,48,99,100",   // negative
      "2027-01-03T14:05:09,B,lesson,1,Home Row,85,343,2,48,48,99,1000",   // completion > 100
      "2027-01-03T14:05:09,B,lesson,1,Home Row,85,343,344,48,48,99,100",  // errors > keys
      "2027-01-03T14:05:09,B,lesson,1,Home Row,185,343,2,48,48,99,123456789",
      "2027-13-03T14:05:09,B,lesson,1,Home Row,85,343,2,48,48,99,100",      // month 13
      "2027-01-03 14:05:09,B,lesson,1,Home Row,85,343,2,48,48,99,100",      // no T
      "2027-01-03T14:05,B,lesson,1,Home Row,85,343,2,48,48,99,100",         // no seconds
      "2027-01-03T14:05:09,X,lesson,1,Home Row,85,343,2,48,48,99,100",      // level
      "2027-01-03T14:05:09,B,game,1,Home Row,85,343,2,48,48,99,100",        // kind
      "2027-01-03T14:05:09,B,lesson,1,Home \"Row\",85,343,2,48,48,99,100",  // bare quote
      "2027-01-03T14:05:09,B,lesson,1,\"Home Row,85,343,2,48,48,99,100",    // open quote
      "2027-01-03T14:05:09,B,lesson,1,\"Home\" Row,85,343,2,48,48,99,100",  // after quote
      "",
  };
  for (const char* line : bad) {
    HistoryRow row;
    EXPECT_FALSE(ParseHistoryRow(line, static_cast<int16_t>(std::strlen(line)), row)) << line;
  }
  HistoryRow row;
  const std::string quotedNumber = "2027-01-03T14:05:09,B,drill,0,\"\",85,343,2,48,\"48\",99,100";
  EXPECT_TRUE(
      ParseHistoryRow(quotedNumber.c_str(), static_cast<int16_t>(quotedNumber.size()), row));
  EXPECT_EQ(row.kind, HistoryDrill);
  EXPECT_EQ(row.cwpm, 48u);
}

TEST_F(HistoryFile, BadLinesAreSkippedAndCountedAndTheFileIsLeftAsItWas) {
  const std::string megabyteLine(1 << 20, '9');
  const std::string bytes = Header + GoodRow + "\n" +                      // a row
                            "2027-01-03T14:05:09,B,lesson,1,Home Row\n" +  // too few fields
                            GoodRow + "\r\n" +                             // a row, CRLF
                            megabyteLine + "\n" +                          // far too long
                            "\n" +                                         // blank: nothing
                            "date,level\n" +                               // not a row
                            GoodRow;                                       // cut short
  Write(bytes);
  const Read read = ReadRows();
  EXPECT_TRUE(read.result.opened);
  EXPECT_EQ(read.result.rows, 2u);
  EXPECT_EQ(read.result.skipped, 3u);
  EXPECT_EQ(read.rows, (std::vector<std::string>{GoodRow, GoodRow}));
  EXPECT_EQ(Bytes(), bytes);
}

TEST_F(HistoryFile, AnAppendMakesTheFileWithItsHeader) {
  EXPECT_FALSE(ReadRows().result.opened);
  ASSERT_TRUE(AppendHistoryRowTo(7, SampleRow()));
  char text[HistoryLineSize];
  const int16_t n = FormatHistoryRow(SampleRow(), text);
  EXPECT_EQ(Bytes(), Header + std::string(text, n) + "\n");
  EXPECT_EQ(ReadRows().result.rows, 1u);
}

// A crash in the middle of a write leaves half a row without its line end: it is ignored,
// and the next append first closes it for good, so that the half row never reads as a row
// (here its last figure would read 10 instead of 100).
TEST_F(HistoryFile, AHalfWrittenLastRowIsIgnoredAndTheNextAppendIsWhole) {
  const std::string torn = GoodRow.substr(0, GoodRow.size() - 1);
  Write(Header + GoodRow + "\n" + torn);
  Read before = ReadRows();
  EXPECT_EQ(before.result.rows, 1u);
  EXPECT_EQ(before.result.skipped, 0u);

  ASSERT_TRUE(AppendHistoryRowTo(7, SampleRow()));
  char text[HistoryLineSize];
  const int16_t n = FormatHistoryRow(SampleRow(), text);
  const Read after = ReadRows();
  EXPECT_EQ(after.result.rows, 2u);
  EXPECT_EQ(after.result.skipped, 1u) << "the closed half row";
  EXPECT_EQ(after.rows.back(), std::string(text, n));
  EXPECT_EQ(Bytes().substr(0, Header.size() + GoodRow.size() + 1 + torn.size()),
            Header + GoodRow + "\n" + torn)
      << "what was there is kept byte for byte";
}

TEST_F(HistoryFile, AFailedAppendLeavesTheFileAsItWas) {
  Write(Header + GoodRow + "\n");
  for (int error : {ENOSPC, EROFS}) {
    plat::fail_file_writes(error);
    EXPECT_FALSE(AppendHistoryRowTo(7, SampleRow())) << error;
    plat::fail_file_writes(0);
    EXPECT_EQ(Bytes(), Header + GoodRow + "\n");
  }
}

TEST_F(HistoryFile, DeleteRemovesTheFileOfItsSlotOnly) {
  Write(Header);
  std::ofstream(fs::path(dir_.path) / "USER08HI.CSV") << Header;
  DeleteHistoryFile(7);
  EXPECT_FALSE(fs::exists(File()));
  EXPECT_TRUE(fs::exists(fs::path(dir_.path) / "USER08HI.CSV"));
  DeleteHistoryFile(7);  // a missing file is no error
}

}  // namespace
