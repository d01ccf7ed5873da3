// Private profiles and win.ini: reading, changing, and keeping the rest of the file intact.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/internal/core.h"
#include "platform/internal/sys.h"
#include "platform/win16.h"
#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Each test works on test.ini in a scratch directory of its own, which is also the program
// directory, so bare names and win.ini end up there too.
class Profile : public ::testing::Test {
 protected:
  void SetUp() override { plat::set_program_dir(dir_); }

  std::string path() const { return dir_ + "/test.ini"; }
  // Binary, so that line endings reach the disk exactly as written. The stream is a temporary and
  // closes at the end of the statement, before the profile code opens the file.
  void put(const std::string& text) const { std::ofstream(path(), std::ios::binary) << text; }
  // Returns the raw bytes for exact comparison. A missing file reads as an empty string.
  std::string get() const {
    std::ifstream in(path(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  testsupport::TempDir temp_{"profile"};
  // Copied from temp_, which therefore has to be declared first.
  const std::string dir_ = temp_.path;
};

// Packs the awkward cases into one file: blanks around names and values, a key given twice, a
// commented key, and a section repeated in other letter case.
const char* kSample =
    "; settings\n"
    "[CONFIG]\n"
    "BOX=(0,20,20,570,460)\n"
    "  users = (0,1)  \n"
    "\n"
    "[user(0)]\n"
    "NAME=Ann\n"
    "NAME=Second\n"
    "; a=comment\n"
    "[USER(0)]\n"
    "GOAL=(9)\n";

// size is passed as the buffer's length, and expect serves twice: as the text and, by its length,
// as the return value.
struct ReadCase {
  const char* section;
  const char* key;
  const char* def;
  int16_t size;
  const char* expect;
};

TEST_F(Profile, ReadsWithCaseFirstMatchDefaultsAndCutting) {
  put(kSample);
  const ReadCase cases[] = {
      {"CONFIG", "BOX", "-", 400, "(0,20,20,570,460)"},
      {"config", "box", "-", 400, "(0,20,20,570,460)"},  // names without regard to case
      {"CONFIG", "USERS", "-", 400, "(0,1)"},            // blanks around key and value
      {"USER(0)", "NAME", "-", 400, "Ann"},              // first key of the first section
      {"USER(0)", "GOAL", "-", 400, "-"},                // a later duplicate section is unseen
      {"USER(0)", "; a", "-", 400, "-"},                 // a comment is no key
      {"CONFIG", "MRU", "<none>", 400, "<none>"},        // missing key
      {"HOFF", "NICK(0)", "<none>", 400, "<none>"},      // missing section
      {"CONFIG", "BOX", "-", 6, "(0,20"},                // cut, the NUL counted
      {"CONFIG", "MRU", "defaults", 4, "def"},           // the default is cut the same way
      {"CONFIG", "BOX", "-", 1, ""},
  };
  for (const ReadCase& c : cases) {
    char buf[400];
    // Filled with a visible letter, so a missing terminating NUL makes the comparison below fail
    // instead of passing by luck.
    std::memset(buf, 'x', sizeof buf);
    // The result counts the characters without the NUL: a size of 6 gives the five characters
    // (0,20 and returns 5, and a size of 1 leaves room for the NUL alone and returns 0.
    int16_t n = GetPrivateProfileString(c.section, c.key, c.def, buf, c.size, path().c_str());
    EXPECT_STREQ(buf, c.expect) << c.section << "/" << c.key << " size " << c.size;
    EXPECT_EQ(n, static_cast<int16_t>(std::strlen(c.expect))) << c.section << "/" << c.key;
  }
  char buf[16];
  // A file that does not exist behaves like a missing key: the default is copied and its length
  // returned.
  EXPECT_EQ(GetPrivateProfileString("CONFIG", "BOX", "dflt", buf, sizeof buf,
                                    (dir_ + "/none.ini").c_str()),
            4);
  EXPECT_STREQ(buf, "dflt");
}

TEST_F(Profile, NullKeyListsTheKeysOfTheSection) {
  put(kSample);
  char buf[64];
  // A null key asks for the names of the section's keys, each ended by a NUL, with one more NUL
  // after the last. The result, 9 here, covers BOX, its NUL and users, but not the last two NULs.
  int16_t n = GetPrivateProfileString("config", nullptr, "", buf, sizeof buf, path().c_str());
  EXPECT_EQ(std::string(buf, n + 1), std::string("BOX\0users", 10));
  EXPECT_EQ(buf[n + 1], '\0');
}

TEST_F(Profile, IntegersTakeTheLeadingNumber) {
  put("[S]\nA=42\nB=-3\nC=12abc\nD=abc\n");
  EXPECT_EQ(GetPrivateProfileInt("S", "A", 7, path().c_str()), 42);
  // The result type is unsigned, so a negative number comes back wrapped and is compared the same
  // way.
  EXPECT_EQ(GetPrivateProfileInt("S", "B", 7, path().c_str()), static_cast<UINT>(-3));
  EXPECT_EQ(GetPrivateProfileInt("S", "C", 7, path().c_str()), 12);
  // A key that exists without a leading digit gives 0. The default 7 is only for a key that is
  // missing, as in the next line.
  EXPECT_EQ(GetPrivateProfileInt("S", "D", 7, path().c_str()), 0);
  EXPECT_EQ(GetPrivateProfileInt("S", "E", 7, path().c_str()), 7);
}

// A null key stands for deleting the section and a null value for deleting the key, as in the call
// itself.
struct WriteCase {
  const char* name;
  const char* before;  // nullptr: no file
  const char* section;
  const char* key;
  const char* value;
  const char* after;  // nullptr: no file
};

TEST_F(Profile, WritesChangeOnlyWhatTheyName) {
  // A changed line keeps everything up to its equals sign, so " x = 1 " becomes " x =new". A new
  // key goes after the last key of its section, before the blank line that follows. Deleting a
  // section takes its comments along. A value ending in a carriage return gets CR LF after it:
  // with a bare LF, that return would be read as part of the line ending and lost.
  const WriteCase cases[] = {
      {"creates the file", nullptr, "CONFIG", "BOX", "(0,20,20,570,460)",
       "[CONFIG]\nBOX=(0,20,20,570,460)\n"},
      {"new section at the end", "; c\n[A]\nX=1\n", "B", "Y", "2", "; c\n[A]\nX=1\n[B]\nY=2\n"},
      {"new key at the end of its section", "[A]\nX=1\n\n[B]\nY=2\n", "a", "Z", "3",
       "[A]\nX=1\nZ=3\n\n[B]\nY=2\n"},
      {"value changed in place", "[A]\n x = 1 \n; keep\n[B]\nX=9\n", "A", "X", "new",
       "[A]\n x =new\n; keep\n[B]\nX=9\n"},
      {"first match changed", "[A]\nX=1\nX=2\n", "A", "x", "3", "[A]\nX=3\nX=2\n"},
      {"null key deletes every copy of the section", "[A]\nX=1\n; c\n[B]\nY=2\n[a]\nZ=3\n", "A",
       nullptr, nullptr, "[B]\nY=2\n"},
      {"null value deletes the key", "[A]\nX=1\nY=2\nx=3\n[B]\nX=4\n", "A", "X", nullptr,
       "[A]\nY=2\n[B]\nX=4\n"},
      {"deleting from a missing file creates none", nullptr, "A", "X", nullptr, nullptr},
      {"line endings of the file kept", "[A]\r\nX=1\r\n", "A", "Y", "2", "[A]\r\nX=1\r\nY=2\r\n"},
      {"last line without an ending", "[A]\nX=1", "A", "X", "2", "[A]\nX=2\n"},
      {"each line keeps its own ending", "[A]\r\nX=1\nY=2\r\n", "A", "X", "5",
       "[A]\r\nX=5\nY=2\r\n"},
      {"carriage returns before a line's end kept", "[A]\nX=1\nY=2\r\r\n[B\r\r]\r\r\r\n", "A", "X",
       "3", "[A]\nX=3\nY=2\r\r\n[B\r\r]\r\r\r\n"},
      {"a lone carriage return in a value", "[H]\nN=a\n", "H", "N", "A\rB", "[H]\nN=A\rB\n"},
      {"a value ending in a carriage return ends its line with CR LF", "[H]\nN=a\n", "H", "N",
       "Ann\r", "[H]\nN=Ann\r\r\n"},
  };
  for (const WriteCase& c : cases) {
    // Each case starts from its own file or from none, so the file of the case before has to go.
    fs::remove(path());
    if (c.before) put(c.before);
    // Deleting from a file that is not there also counts as success, though no file is made.
    EXPECT_TRUE(WritePrivateProfileString(c.section, c.key, c.value, path().c_str())) << c.name;
    if (c.after) {
      EXPECT_EQ(get(), c.after) << c.name;
    } else {
      EXPECT_FALSE(fs::exists(path())) << c.name;
    }
  }
}

TEST_F(Profile, NamesAndValuesThatWouldBreakTheFileAreRefused) {
  put("[A]\nX=1\n");
  EXPECT_FALSE(WritePrivateProfileString("A", "X", "two\nlines", path().c_str()));
  EXPECT_FALSE(WritePrivateProfileString("A", "K=V", "1", path().c_str()));
  EXPECT_FALSE(WritePrivateProfileString("A]", "X", "1", path().c_str()));
  EXPECT_FALSE(WritePrivateProfileString("A", "[B]", "1", path().c_str()));
  EXPECT_FALSE(WritePrivateProfileString("A", "  [B]", "1", path().c_str()))
      << "a header once trimmed";
  EXPECT_FALSE(WritePrivateProfileString("A", " ;c", "1", path().c_str()))
      << "a comment once trimmed";
  EXPECT_EQ(errno, EINVAL);
  EXPECT_EQ(get(), "[A]\nX=1\n");
}

TEST_F(Profile, AValueReadWithACarriageReturnIsWrittenBackAsItWas) {
  put("[HOFF]\nNICK(0)=A\rB\nNICK(1)=Cy\r\r\n");
  for (const char* key : {"NICK(0)", "NICK(1)"}) {
    char value[16];
    GetPrivateProfileString("HOFF", key, "", value, sizeof value, path().c_str());
    // With the section gone, the write below has to build it again from the value held in memory.
    ASSERT_TRUE(WritePrivateProfileString("HOFF", nullptr, nullptr, path().c_str()));
    ASSERT_TRUE(WritePrivateProfileString("HOFF", key, value, path().c_str())) << key;
    char again[16];
    GetPrivateProfileString("HOFF", key, "", again, sizeof again, path().c_str());
    EXPECT_STREQ(again, value) << key;
  }
}

TEST_F(Profile, EmptyNamesMatchEachOther) {
  put("[]\n=v\n");
  char value[8];
  // The blanks are trimmed away, so the empty names left over match the section [] and the key
  // before the equals sign.
  GetPrivateProfileString(" ", " ", "", value, sizeof value, path().c_str());
  EXPECT_STREQ(value, "v");
}

TEST_F(Profile, AProfileThatIsALinkIsWrittenWhereItPoints) {
  fs::create_directory(dir_ + "/real");
  std::ofstream(dir_ + "/real/target.ini") << "[A]\nX=1\n";
  // The target is relative and counts from the link's own directory. The second link points to a
  // file that does not exist yet, which the write has to create.
  fs::create_symlink("real/target.ini", path());
  fs::create_symlink("real/missing.ini", dir_ + "/dangling.ini");
  ASSERT_TRUE(WritePrivateProfileString("A", "X", "2", path().c_str()));
  ASSERT_TRUE(WritePrivateProfileString("A", "X", "3", (dir_ + "/dangling.ini").c_str()));
  // A file put in place by renaming would replace the link itself, and the real file would keep
  // its old text.
  EXPECT_TRUE(fs::is_symlink(path()));
  EXPECT_TRUE(fs::is_symlink(dir_ + "/dangling.ini"));
  EXPECT_EQ(get(), "[A]\nX=2\n");
  std::ifstream made(dir_ + "/real/missing.ini");
  std::stringstream text;
  text << made.rdbuf();
  EXPECT_EQ(text.str(), "[A]\nX=3\n");
}

// The first read removes the scratch files a killed rewrite left beside the file, or beside
// the target of a link to it, in the program directory or outside it; a file the program
// cannot tell for its own scratch file (another name, a link) stays.
TEST_F(Profile, AScratchFileLeftByAKilledRunGoesAtTheFirstReadAndNothingElse) {
  testsupport::TempDir outside{"profile-outside"};
  const std::string target = outside.path + "/real.ini";
  std::ofstream(target) << "[A]\nX=1\n";
  fs::create_symlink(target, dir_ + "/linked.ini");
  put("[A]\nX=1\n");
  const std::string stale[] = {path() + ".zembrapp-scratch-Ab12Cd",
                               target + ".zembrapp-scratch-x1Y2z3"};
  const std::string kept[] = {path() + ".new",
                              target + ".new",
                              dir_ + "/linked.ini.new",
                              path() + ".zembrapp-scratch-Ab12",
                              target + ".zembrapp-scratch-Ab12Cd.x",
                              outside.path + "/other.ini.zembrapp-scratch-Ab12Cd"};
  for (const std::string& f : stale) std::ofstream(f) << "[A]\nX=half";
  for (const std::string& f : kept) std::ofstream(f) << "the user's";
  const std::string user_file = outside.path + "/users-own";
  std::ofstream(user_file) << "the user's";
  fs::create_symlink(user_file, path() + ".zembrapp-scratch-Lk12Lk");

  for (const char* name : {"test.ini", "linked.ini"}) {
    char value[8];
    GetPrivateProfileString("A", "X", "", value, sizeof value, (dir_ + "/" + name).c_str());
    EXPECT_STREQ(value, "1") << name;
  }
  for (const std::string& f : stale) EXPECT_FALSE(fs::exists(f)) << f;
  for (const std::string& f : kept) EXPECT_TRUE(fs::exists(f)) << f;
  EXPECT_TRUE(fs::is_symlink(path() + ".zembrapp-scratch-Lk12Lk"));
  EXPECT_TRUE(fs::exists(user_file));
}

TEST_F(Profile, AFullDiskOrAReadOnlyDirectoryFailsTheWriteAndKeepsTheFile) {
  for (int error : {ENOSPC, EROFS, EACCES}) {
    put("[A]\nX=1\n");
    // Makes the platform's own file writes fail with this error until it is called with 0, so no
    // full disk or read-only mount is needed.
    plat::fail_file_writes(error);
    // Cleared first, so the value checked below can only come from this write.
    errno = 0;
    EXPECT_FALSE(WritePrivateProfileString("A", "X", "2", path().c_str())) << error;
    EXPECT_EQ(errno, error);
    plat::fail_file_writes(0);
    EXPECT_EQ(get(), "[A]\nX=1\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1)
        << "no scratch file is left";
  }
  // The same write goes through once the failure is lifted, so the failed attempts left nothing
  // behind that blocks it.
  EXPECT_TRUE(WritePrivateProfileString("A", "X", "2", path().c_str()));
}

TEST_F(Profile, AWriteReplacesTheFileAndNeverRewritesItInPlace) {
  put(kSample);
  // A second name for the old file: if the write touched the old file, this would see it.
  std::string old_copy = dir_ + "/old-link";
  // Both names now share one file. Putting a new file under test.ini leaves the old one reachable
  // through old-link, unchanged.
  ASSERT_EQ(::link(path().c_str(), old_copy.c_str()), 0);
  ::chmod(path().c_str(), 0600);
  ASSERT_TRUE(WritePrivateProfileString("CONFIG", "BOX", "(2,0,0,10,10)", path().c_str()));

  std::ifstream in(old_copy);
  std::stringstream s;
  s << in.rdbuf();
  EXPECT_EQ(s.str(), kSample);
  struct stat st;
  ASSERT_EQ(::stat(path().c_str(), &st), 0);
  // The new file has to take over the permissions of the one it replaces. A default mode would
  // open a private profile to others.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  int entries = 0;
  for (auto& e : fs::directory_iterator(dir_)) entries += e.is_regular_file();
  // The two are test.ini and old-link.
  EXPECT_EQ(entries, 2) << "no temporary file is left behind";
}

// A batch of changes over several sections is one rewrite: until its end the file is as it
// was and reads see the changes; a batch that cannot be written leaves the file as it was.
TEST_F(Profile, ABatchOfChangesIsWrittenInOneGoOrNotAtAll) {
  put("[A]\nX=1\n[B]\nY=1\nZ=1\n");
  const char* changed = "[A]\nX=2\nW=new\n[B]\nY=9\n";
  auto batch = [&] {
    BeginPrivateProfileBatch(path().c_str());
    WritePrivateProfileString("B", nullptr, nullptr, path().c_str());
    WritePrivateProfileString("A", "X", "2", path().c_str());
    WritePrivateProfileString("A", "W", "new", path().c_str());
    WritePrivateProfileString("B", "Y", "9", path().c_str());
    char value[8];
    GetPrivateProfileString("B", "Y", "", value, sizeof value, path().c_str());
    EXPECT_STREQ(value, "9");
    EXPECT_EQ(get(), "[A]\nX=1\n[B]\nY=1\nZ=1\n") << "nothing is written before the end";
  };
  for (int error : {ENOSPC, EROFS}) {
    batch();
    plat::fail_file_writes(error);
    errno = 0;
    EXPECT_FALSE(EndPrivateProfileBatch());
    EXPECT_EQ(errno, error);
    plat::fail_file_writes(0);
    EXPECT_EQ(get(), "[A]\nX=1\n[B]\nY=1\nZ=1\n");
  }
  batch();
  EXPECT_TRUE(EndPrivateProfileBatch());
  EXPECT_EQ(get(), changed);
  EXPECT_TRUE(WritePrivateProfileString("A", "X", "3", path().c_str())) << "the batch has ended";
  EXPECT_EQ(get(), "[A]\nX=3\nW=new\n[B]\nY=9\n");

  fs::remove(path());
  fs::create_directory(path());
  BeginPrivateProfileBatch(path().c_str());
  WritePrivateProfileString("A", "X", "2", path().c_str());
  EXPECT_FALSE(EndPrivateProfileBatch());
  EXPECT_EQ(errno, EISDIR);
}

TEST_F(Profile, AProfileThatIsADirectoryIsRefusedAndLeftAlone) {
  std::string sub = dir_ + "/dir.ini";
  fs::create_directory(sub);
  // Refused with EISDIR before anything is put into the directory, which the count at the end
  // confirms.
  EXPECT_FALSE(WritePrivateProfileString("A", "X", "1", sub.c_str()));
  EXPECT_EQ(errno, EISDIR);
  EXPECT_TRUE(fs::is_directory(sub));
  EXPECT_EQ(std::distance(fs::directory_iterator(sub), fs::directory_iterator()), 0);
}

TEST_F(Profile, BareNamesAndTheProgramFolderMeanTheProgramDirectory) {
  ASSERT_TRUE(WritePrivateProfileString("A", "X", "1", "bare.ini"));
  EXPECT_TRUE(fs::exists(dir_ + "/bare.ini"));
  char buf[8];
  // The DOS path C:\ZEMBRA stands for the program directory, and the file is found although its
  // name on disk is in small letters.
  GetPrivateProfileString("A", "X", "", buf, sizeof buf, "C:\\ZEMBRA\\BARE.INI");
  EXPECT_STREQ(buf, "1");
}

TEST_F(Profile, WinIniHoldsThePlatformProfile) {
  ASSERT_TRUE(WriteProfileString("windows", "device", "Office PDF,PDF,report.pdf"));
  char buf[64];
  // The text has 25 characters, the NUL not counted. Section and key match in any letter case here
  // too.
  EXPECT_EQ(GetProfileString("Windows", "Device", "...", buf, sizeof buf), 25);
  EXPECT_STREQ(buf, "Office PDF,PDF,report.pdf");
  EXPECT_TRUE(fs::exists(dir_ + "/win.ini"));
  // A null value deletes the entry, so the next read falls back to its default.
  ASSERT_TRUE(WriteProfileString("windows", "device", nullptr));
  GetProfileString("windows", "device", "...", buf, sizeof buf);
  EXPECT_STREQ(buf, "...");
}

}  // namespace
