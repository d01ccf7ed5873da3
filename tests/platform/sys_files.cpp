// Files: OpenFile's search and error numbers, reads, writes and seeks, the program's own name.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/internal/core.h"
#include "platform/internal/sys.h"
#include "platform/win16.h"
#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;

class Files : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::set_program_dir(dir_ + "/prog");
    fs::create_directory(dir_ + "/prog");
    fs::create_directory(dir_ + "/cwd");
    old_cwd_ = fs::current_path();
    fs::current_path(dir_ + "/cwd");
  }
  void TearDown() override { fs::current_path(old_cwd_); }
  void put(const std::string& rel, const std::string& text) const {
    std::ofstream(dir_ + "/" + rel, std::ios::binary) << text;
  }

  testsupport::TempDir temp_{"files"};
  // Must stay below temp_: members are initialised in the order they are declared, and this one
  // reads temp_.path.
  const std::string dir_ = temp_.path;
  fs::path old_cwd_;
};

TEST_F(Files, OpenFileReportsTheOldErrorNumbers) {
  put("prog/data.bin", "x");
  struct Case {
    std::string name;
    UINT style;
    UINT err;
  };
  // The numbers tell apart a file missing from a folder that exists (2), a missing folder or drive
  // (3), and a name that is there but cannot be opened (5). Creating a file does not create its
  // folder, so that too gives 3.
  const Case cases[] = {
      {"missing.dat", OF_READ, 2},
      {dir_ + "/prog/missing.dat", OF_EXIST, 2},
      {dir_ + "/nodir/missing.dat", OF_READ, 3},
      {dir_ + "/nodir/new.dat", OF_CREATE, 3},
      {"D:\\DATA\\X.DAT", OF_READ, 3},
      {dir_ + "/prog", OF_READ, 5},  // a directory cannot be opened as a file
      {dir_ + "/prog", OF_CREATE, 5},
  };
  for (const Case& c : cases) {
    OFSTRUCT of;
    EXPECT_EQ(OpenFile(c.name.c_str(), &of, c.style), HFILE_ERROR) << c.name;
    EXPECT_EQ(of.nErrCode, c.err) << c.name;
  }
}

TEST_F(Files, TooManyOpenFilesIsErrorFour) {
  put("prog/data.bin", "x");
  std::vector<HFILE> open;
  OFSTRUCT of;
  // Opens the same file until it is refused. The bound of 200 ends the loop if no limit is ever
  // met, and the check below tells the two endings apart. The refused call is the last to write to
  // of, which is why its error number can be read afterwards.
  for (HFILE h; (h = OpenFile("data.bin", &of, OF_READ)) != HFILE_ERROR && open.size() < 200;)
    open.push_back(h);
  EXPECT_LT(open.size(), 200u);
  EXPECT_EQ(of.nErrCode, 4);
  for (HFILE h : open) EXPECT_EQ(_lclose(h), 0);
  EXPECT_NE(OpenFile("data.bin", &of, OF_READ), HFILE_ERROR) << "closed handles are reused";
}

TEST_F(Files, BareNamesAreFoundInTheProgramDirectoryThenTheCurrentOne) {
  put("cwd/both.dat", "cwd");
  put("prog/both.dat", "prog");
  put("cwd/only.dat", "only");
  put("prog/Lower.dat", "case");
  struct Case {
    const char* name;
    const char* content;
    const char* shown;  // szPathName as the program sees it, or nullptr for a real path
  };
  // both.dat lies in both directories with different text, so the content read shows which one
  // won. The names that differ in case come back with the spelling on disk, Lower.dat, and not
  // with the one asked for.
  const Case cases[] = {
      {"both.dat", "prog", "C:\\ZEMBRA\\both.dat"},
      {"only.dat", "only", nullptr},
      {"LOWER.DAT", "case", "C:\\ZEMBRA\\Lower.dat"},  // names without regard to case
      {"C:\\ZEMBRA\\lower.dat", "case", "C:\\ZEMBRA\\Lower.dat"},
  };
  for (const Case& c : cases) {
    OFSTRUCT of;
    ASSERT_GE(OpenFile(c.name, &of, OF_EXIST), 0) << c.name;
    if (c.shown) {
      EXPECT_STREQ(of.szPathName, c.shown) << c.name;
    }
    HFILE h = OpenFile(c.name, &of, OF_READ);
    ASSERT_NE(h, HFILE_ERROR) << c.name;
    char buf[16] = {};
    // One byte of the zeroed buffer is left unread, so the content is always terminated for the
    // comparison below.
    EXPECT_EQ(_lread(h, buf, sizeof buf - 1), std::strlen(c.content));
    EXPECT_STREQ(buf, c.content) << c.name;
    _lclose(h);
  }
}

TEST_F(Files, TheProgramFileLiesInTheProgramFolder) {
  char name[128];
  // The length leaves out the NUL: 10 characters for the folder with its backslash and 12 for the
  // file name.
  EXPECT_EQ(GetModuleFileName(HINSTANCE(1), name, sizeof name), 22);
  EXPECT_STREQ(name, "C:\\ZEMBRA\\ZEMBRAPP.EXE");
  // A buffer of 4 holds three characters and the NUL, so the name is cut but still terminated.
  EXPECT_EQ(GetModuleFileName(HINSTANCE(1), name, 4), 3);
  EXPECT_STREQ(name, "C:\\");
  // A name formed from it, as the program forms the settings path, lands in the program
  // directory.
  OFSTRUCT of;
  HFILE h = OpenFile("C:\\ZEMBRA\\USER00ST.DAT", &of, OF_CREATE);
  ASSERT_NE(h, HFILE_ERROR);
  _lclose(h);
  EXPECT_TRUE(fs::exists(dir_ + "/prog/USER00ST.DAT"));
}

// What a message shows of a name: the program's folder and the files in it as the desktop
// knows them, cut to the buffer; a drive the program does not have stands for nothing.
TEST_F(Files, DesktopPathNamesAreTheRealOnes) {
  const std::string prog = dir_ + "/prog";
  char name[256];
  // The closing backslash is dropped, so the result is exactly prog.
  EXPECT_EQ(GetDesktopPathName("C:\\ZEMBRA\\", name, sizeof name), int16_t(prog.size()));
  EXPECT_EQ(name, prog);
  // The file was never made: the name is translated without looking for the file, and the folder
  // matches in any case.
  GetDesktopPathName("c:\\zembra\\zembrapp.ini", name, sizeof name);
  EXPECT_EQ(name, prog + "/zembrapp.ini");
  EXPECT_EQ(GetDesktopPathName("C:\\ZEMBRA", name, 5), 4);
  EXPECT_EQ(name, prog.substr(0, 4));
  EXPECT_EQ(GetDesktopPathName("D:\\DATA", name, sizeof name), 0);
}

TEST_F(Files, ReadsWritesAndSeeks) {
  OFSTRUCT of;
  HFILE h = OpenFile("stats.dat", &of, OF_CREATE);
  ASSERT_NE(h, HFILE_ERROR);
  EXPECT_TRUE(fs::exists(dir_ + "/prog/stats.dat")) << "new bare names go beside the program";
  EXPECT_EQ(_lwrite(h, "0123456789", 10), 10);
  struct Seek {
    LONG offset;
    int16_t origin;
    LONG expect;
  };
  const Seek seeks[] = {{4, 0, 4},    {2, 1, 6},   {-3, 2, 7}, {0, 2, 10},
                        {-11, 2, -1}, {-1, 0, -1}, {0, 3, -1}, {20, 0, 20}};
  for (const Seek& s : seeks)
    EXPECT_EQ(_llseek(h, s.offset, s.origin), s.expect) << s.offset << "/" << s.origin;

  char buf[16] = {};
  EXPECT_EQ(_lread(h, buf, 4), 0) << "past the end reads nothing";
  _llseek(h, 7, 0);
  EXPECT_EQ(_lread(h, buf, 10), 3) << "a short read at the end";
  EXPECT_EQ(std::string(buf, 3), "789");
  _llseek(h, 5, 0);
  EXPECT_EQ(_lwrite(h, buf, 0), 0);  // a write of nothing cuts the file here
  EXPECT_EQ(_llseek(h, 0, 2), 5);
  EXPECT_EQ(_lclose(h), 0);
  EXPECT_EQ(_lclose(h), HFILE_ERROR);

  h = OpenFile("stats.dat", &of, OF_READ);
  EXPECT_EQ(_lwrite(h, "x", 1), static_cast<UINT>(-1)) << "opened for reading only";
  _lclose(h);
}

TEST_F(Files, BadHandlesAndAFullDiskFailWithoutHarm) {
  char buf[4];
  for (HFILE bad : {HFILE(-1), HFILE(0), HFILE(2), HFILE(30), HFILE(999)}) {
    EXPECT_EQ(_lread(bad, buf, 4), static_cast<UINT>(-1)) << bad;
    EXPECT_EQ(_lwrite(bad, buf, 4), static_cast<UINT>(-1)) << bad;
    EXPECT_EQ(_llseek(bad, 0, 0), -1) << bad;
    EXPECT_EQ(_lclose(bad), HFILE_ERROR) << bad;
  }
  OFSTRUCT of;
  // A Linux device that opens normally and refuses every write as if the disk were full.
  HFILE full = OpenFile("/dev/full", &of, OF_READWRITE);
  ASSERT_NE(full, HFILE_ERROR);
  EXPECT_EQ(_lwrite(full, "abcd", 4), static_cast<UINT>(-1));
  _lclose(full);
}

TEST_F(Files, CreateTruncatesAndDeleteRemoves) {
  put("prog/old.dat", "old content");
  OFSTRUCT of;
  HFILE h = OpenFile("old.dat", &of, OF_CREATE);
  ASSERT_NE(h, HFILE_ERROR);
  // A seek to the end returns the size, so 0 shows that the old content is gone.
  EXPECT_EQ(_llseek(h, 0, 2), 0);
  _lclose(h);
  EXPECT_GE(OpenFile("old.dat", &of, OF_DELETE), 0);
  EXPECT_FALSE(fs::exists(dir_ + "/prog/old.dat"));
  EXPECT_EQ(OpenFile("old.dat", &of, OF_DELETE), HFILE_ERROR);
  EXPECT_EQ(of.nErrCode, 2);

  h = _lcreat("made.dat", 0);
  ASSERT_NE(h, HFILE_ERROR);
  EXPECT_EQ(_lwrite(h, "abc", 3), 3);
  _lclose(h);
  EXPECT_EQ(fs::file_size(dir_ + "/prog/made.dat"), 3u);
}

}  // namespace

namespace {

std::string read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

int entries(const std::string& dir) {
  return static_cast<int>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

// A file made whole replaces an empty one or a link in its place (the link's target stays as
// it was); a full disk or a directory that cannot be written leaves no file and no scratch.
TEST_F(Files, AFileMadeWholeIsThereWholeOrNotAtAll) {
  const std::string prog = dir_ + "/prog";
  put("victim", "not the program's");
  put("prog/empty.dat", "");
  fs::create_symlink(dir_ + "/victim", prog + "/linked.dat");
  for (const char* name : {"new.dat", "empty.dat", "linked.dat"}) {
    OFSTRUCT of;
    EXPECT_TRUE(CreateFileWhole(name, &of, "whole", 5)) << name;
    EXPECT_STREQ(of.szPathName, (std::string("C:\\ZEMBRA\\") + name).c_str());
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(prog + "/" + name))) << name;
    EXPECT_EQ(read_all(prog + "/" + name), "whole") << name;
  }
  EXPECT_EQ(read_all(dir_ + "/victim"), "not the program's");

  struct Failure {
    int error;
    UINT code;
  };
  for (Failure f : {Failure{ENOSPC, 39}, Failure{EROFS, 5}}) {
    plat::fail_file_writes(f.error);
    OFSTRUCT of;
    EXPECT_FALSE(CreateFileWhole("failed.dat", &of, "whole", 5)) << f.error;
    plat::fail_file_writes(0);
    EXPECT_EQ(of.nErrCode, f.code);
    EXPECT_FALSE(fs::exists(prog + "/failed.dat"));
  }
  EXPECT_EQ(entries(prog), 3) << "no scratch file is left";
}

}  // namespace
