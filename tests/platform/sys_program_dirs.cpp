// The installed program's directories: which directory the desktop program uses, and how
// its files are found there and in the installed data and library directories.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/internal/core.h"
#include "platform/internal/sys.h"
#include "platform/win16.h"
#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Returns the file byte for byte, or an empty string when it cannot be opened.
std::string read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A scratch tree with an installed layout under prefix/ and a home directory; the
// environment variables the choice reads are set per test and put back afterwards.
class ProgramDirsTest : public ::testing::Test {
 protected:
  // The data and library paths are worked out from bin_ but not created. weakly_canonical resolves
  // the relative steps although the directories do not exist yet, so the strings can be compared
  // with what the platform returns.
  void SetUp() override {
    bin_ = root_ + "/prefix/bin";
    data_ = fs::weakly_canonical(bin_ + "/" + plat::kDataDirFromBin).string();
    library_ = fs::weakly_canonical(bin_ + "/" + plat::kLibraryDirFromBin).string();
    fs::create_directories(bin_);
    fs::create_directories(root_ + "/home");
    for (const char* name : {"HOME", "XDG_DATA_HOME"}) {
      const char* v = std::getenv(name);
      // An empty optional records that the variable was not set at all, which is different from
      // set to nothing.
      saved_env_.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
    }
    ::setenv("HOME", (root_ + "/home").c_str(), 1);
    ::unsetenv("XDG_DATA_HOME");
  }
  // Unsets what was unset before and restores the rest, then clears the installed directories, so
  // later tests in the same process see neither.
  void TearDown() override {
    for (const auto& [name, value] : saved_env_) {
      if (value) ::setenv(name.c_str(), value->c_str(), 1);
      else ::unsetenv(name.c_str());
    }
    plat::set_installed_dirs("", "");
  }
  // Makes the data and library directories. Their presence is what tells an installed program from
  // one run in its build tree; the build tree test leaves this call out.
  void install() {
    fs::create_directories(data_);
    fs::create_directories(library_);
  }
  void put(const std::string& path, const std::string& text) const {
    std::ofstream(path, std::ios::binary) << text;
  }

  testsupport::TempDir temp_{"dirs"};
  // A reference into temp_, which has to be declared before it.
  const std::string& root_ = temp_.path;
  std::string bin_, data_, library_;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_env_;
};

// Without the installed directories the program stays where it is: data and library come back
// empty, and nothing is created under the home directory.
TEST_F(ProgramDirsTest, TheBuildTreeKeepsEverythingBesideTheProgram) {
  plat::ProgramDirs dirs;
  std::string why;
  ASSERT_TRUE(plat::choose_program_dirs(bin_, "", dirs, why)) << why;
  EXPECT_EQ(dirs.program, bin_);
  EXPECT_EQ(dirs.data, "");
  EXPECT_EQ(dirs.library, "");
  EXPECT_FALSE(fs::exists(root_ + "/home/.local"));
}

TEST_F(ProgramDirsTest, InstalledTheUsersOwnDirectoryIsMadeOnFirstStart) {
  install();
  // Neither xdg nor deep exists, so the missing parents have to be made as well.
  const std::string xdg = root_ + "/xdg/deep";
  struct Case {
    const char* what;
    const char* xdg_data_home;  // nullptr: unset
    std::string expected;
  };
  // Unset, empty and relative all lead to the default below HOME; only an absolute path is taken,
  // with zembra added to it.
  const Case cases[] = {
      {"no XDG_DATA_HOME", nullptr, root_ + "/home/.local/share/zembra"},
      {"an empty one", "", root_ + "/home/.local/share/zembra"},
      {"a relative one is ignored", "data", root_ + "/home/.local/share/zembra"},
      {"an absolute one", xdg.c_str(), xdg + "/zembra"},
  };
  for (const Case& c : cases) {
    // Removed for each case, so the directory found afterwards was made by this call.
    fs::remove_all(root_ + "/home/.local");
    if (c.xdg_data_home) ::setenv("XDG_DATA_HOME", c.xdg_data_home, 1);
    else ::unsetenv("XDG_DATA_HOME");
    plat::ProgramDirs dirs;
    std::string why;
    ASSERT_TRUE(plat::choose_program_dirs(bin_, "", dirs, why)) << c.what << ": " << why;
    EXPECT_EQ(dirs.program, c.expected) << c.what;
    EXPECT_EQ(dirs.data, data_) << c.what;
    EXPECT_EQ(dirs.library, library_) << c.what;
    struct stat st;
    ASSERT_EQ(::stat(c.expected.c_str(), &st), 0) << c.what;
    EXPECT_TRUE(S_ISDIR(st.st_mode)) << c.what;
    EXPECT_EQ(st.st_mode & 0777, 0700u) << c.what;  // the user's files are the user's own
  }
}

TEST_F(ProgramDirsTest, TheDirOptionNamesAnExistingDirectory) {
  install();
  fs::create_directories(root_ + "/mine");
  plat::ProgramDirs dirs;
  std::string why;
  ASSERT_TRUE(plat::choose_program_dirs(bin_, root_ + "/mine", dirs, why)) << why;
  // A directory named by the option is used as it is, without zembra added, and takes the place of
  // the one below HOME.
  EXPECT_EQ(dirs.program, root_ + "/mine");
  EXPECT_EQ(dirs.data, data_);  // installed files are still read behind it
  EXPECT_FALSE(fs::exists(root_ + "/home/.local"));

  // The option never creates a directory. A missing one is an error, and the message has to name
  // it.
  EXPECT_FALSE(plat::choose_program_dirs(bin_, root_ + "/missing", dirs, why));
  EXPECT_NE(why.find(root_ + "/missing"), std::string::npos) << why;
}

TEST_F(ProgramDirsTest, AUserDirectoryThatCannotBeMadeIsReported) {
  install();
  put(root_ + "/file", "x");
  ::setenv("XDG_DATA_HOME", (root_ + "/file").c_str(), 1);  // a file where a directory goes
  plat::ProgramDirs dirs;
  std::string why;
  // Nothing can be created below an ordinary file. The message must carry the full path that was
  // tried, the zembra part included.
  EXPECT_FALSE(plat::choose_program_dirs(bin_, "", dirs, why));
  EXPECT_NE(why.find(root_ + "/file/zembra"), std::string::npos) << why;
}

// The files of an installed program: the user's directory in front, the data directory
// behind it for files only read, the library directory for libraries.
class InstalledFiles : public ProgramDirsTest {
 protected:
  // The base SetUp comes first, as it fills in the paths that install() and the lines below use.
  // Its TearDown also undoes the installed directories set here.
  void SetUp() override {
    ProgramDirsTest::SetUp();
    install();
    user_ = root_ + "/user";
    fs::create_directories(user_);
    plat::set_program_dir(user_);
    plat::set_installed_dirs(data_, library_);
    put(data_ + "/zembrapp.dat", "installed course");
  }
  // Folds the outcome into one string, either the text and the path the program is shown, or
  // "error" and the code, so a single comparison checks both.
  std::string read_file(const char* name, UINT style = OF_READ) {
    OFSTRUCT of;
    HFILE f = OpenFile(name, &of, style);
    if (f == HFILE_ERROR) return "error " + std::to_string(of.nErrCode);
    // Zeroed and read one byte short, so up to 63 characters fit with a NUL after them.
    char buf[64] = {};
    UINT n = _lread(f, buf, sizeof buf - 1);
    _lclose(f);
    // _lread reports failure as the largest UINT. That must not be used as a length, so it counts
    // as no text.
    return std::string(buf, n == static_cast<UINT>(-1) ? 0 : n) + " as " + of.szPathName;
  }

  std::string user_;
};

TEST_F(InstalledFiles, AFileOnlyReadComesFromTheDataDirectoryUnlessTheUserHasOne) {
  EXPECT_EQ(read_file("zembrapp.dat"), "installed course as C:\\ZEMBRA\\zembrapp.dat");
  // Capitals find the file, and the path shown carries the name as it is on disk. It is the
  // program directory's path even though the bytes come from the data directory.
  EXPECT_EQ(read_file("ZEMBRAPP.DAT"), "installed course as C:\\ZEMBRA\\zembrapp.dat");
  EXPECT_EQ(read_file("C:\\ZEMBRA\\ZEMBRAPP.DAT"), "installed course as C:\\ZEMBRA\\zembrapp.dat");
  EXPECT_NE(OpenFile("zembrapp.dat", nullptr, OF_EXIST), HFILE_ERROR);
  EXPECT_EQ(plat::program_file_to_read("zembrapp.dat"), data_ + "/zembrapp.dat");

  // From here on a file of the same name in the user's directory hides the installed one.
  put(user_ + "/zembrapp.dat", "my own course");
  EXPECT_EQ(read_file("zembrapp.dat"), "my own course as C:\\ZEMBRA\\zembrapp.dat");
  EXPECT_EQ(plat::program_file_to_read("zembrapp.dat"), user_ + "/zembrapp.dat");
}

TEST_F(InstalledFiles, WritesGoToTheUsersDirectoryOnly) {
  // Opened to be written or deleted, an installed file is not there to the program.
  EXPECT_EQ(read_file("zembrapp.dat", OF_READWRITE), "error 2");
  EXPECT_EQ(OpenFile("zembrapp.dat", nullptr, OF_DELETE), HFILE_ERROR);

  // Creates a new file in the user's directory instead of emptying the installed one.
  HFILE f = OpenFile("zembrapp.dat", nullptr, OF_CREATE);
  ASSERT_NE(f, HFILE_ERROR);
  _lwrite(f, "new", 3);
  _lclose(f);
  HFILE g = _lcreat("USER01ST.DAT", 0);
  ASSERT_NE(g, HFILE_ERROR);
  _lclose(g);
  EXPECT_TRUE(
      WritePrivateProfileString("CONFIG", "BOX", "(0,1,2,3,4)", "C:\\ZEMBRA\\zembrapp.ini"));
  EXPECT_TRUE(WriteProfileString("windows", "device", "Office PDF,PDF,report.pdf"));

  // The installed copy still has its text, while the user's holds what was written.
  EXPECT_EQ(read_all(data_ + "/zembrapp.dat"), "installed course");
  EXPECT_EQ(read_all(user_ + "/zembrapp.dat"), "new");
  for (const char* name : {"USER01ST.DAT", "zembrapp.ini", "win.ini"})
    EXPECT_TRUE(fs::exists(user_ + "/" + name)) << name;
  // Nothing was added to the data directory by the create, the profile write or the win.ini write.
  EXPECT_EQ(std::distance(fs::directory_iterator(data_), fs::directory_iterator()), 1);
}

TEST_F(InstalledFiles, LibrariesComeFromTheLibraryDirectoryOnly) {
  // The file name shows the mapping: zemtest.dll, in any letter case, stands for libzemtest.so.
  fs::copy_file(ZEM_SYS_FIXTURES "/libzemtest.so", user_ + "/libzemtest.so");
  for (const char* name : {"zemtest.dll", "C:\\ZEMBRA\\ZEMTEST.DLL"})
    EXPECT_TRUE(IsModuleError(LoadLibrary(name))) << name << ": no code from the user's directory";

  // The same file loads once it lies in the library directory, so the refusals above were due to
  // the place and not to the file.
  fs::copy_file(ZEM_SYS_FIXTURES "/libzemtest.so", library_ + "/libzemtest.so");
  HINSTANCE lib = LoadLibrary("zemtest.dll");
  EXPECT_FALSE(IsModuleError(lib)) << lib.value;
  FreeLibrary(lib);
}

}  // namespace
