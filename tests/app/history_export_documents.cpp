// The History window's Export...: the open user's history written to
// zembra-history-NAME.csv in the documents folder the desktop names (xdg-user-dir), or in
// the home folder when it names none, and a box that says where.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "history/history_export.h"
#include "history/history_file.h"
#include "keystroke_fixture.h"
#include "settings/settings_file.h"

namespace {

namespace fs = std::filesystem;

const std::string Rows = std::string(HistoryHeader) +
                         "\n2027-01-02T10:00:00,B,lesson,1,\"Home, Row\",85,343,2,48,48,99,100\n";

class ExportToDocuments : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    std::strcpy(Settings.ModuleDir, "C:\\ZEMBRA\\");
    User.CurUser = 4;
    std::strcpy(User.UserName, "Ann Lee/2");
    std::ofstream(fs::path(plat::program_dir()) / "USER04HI.CSV") << Rows << "torn,ro";
    for (const char* name : {"HOME", "XDG_CONFIG_HOME"}) {
      const char* value = std::getenv(name);
      saved_.emplace_back(name, value ? value : "");
    }
    setenv("HOME", home_.path.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home_.path + "/config").c_str(), 1);
  }
  void TearDown() override {
    for (const auto& [name, value] : saved_) {
      if (value.empty()) {
        unsetenv(name.c_str());
      } else {
        setenv(name.c_str(), value.c_str(), 1);
      }
    }
    SessionTest::TearDown();
  }

  static std::string Read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::string SavedBox(const fs::path& file) const {
    return "box\tExport History\tYour history was saved as\\n" + file.string() + "\tOK\tasterisk";
  }

  testsupport::TempDir home_{"history-home"};
  std::vector<std::pair<std::string, std::string>> saved_;
};

TEST_F(ExportToDocuments, GoesToTheHomeFolderWhenTheDesktopNamesNoDocumentsFolder) {
  ExportHistoryToDocuments(HWND());
  const fs::path file = fs::path(home_.path) / "zembra-history-Ann_Lee_2.csv";
  EXPECT_EQ(Read(file), Rows);
  EXPECT_EQ(Events("box"), std::vector<std::string>{SavedBox(file)});
}

TEST_F(ExportToDocuments, GoesToTheDocumentsFolderTheDesktopNames) {
  fs::create_directories(fs::path(home_.path) / "config");
  fs::create_directories(fs::path(home_.path) / "Papers");
  std::ofstream(fs::path(home_.path) / "config" / "user-dirs.dirs")
      << "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n";
  ExportHistoryToDocuments(HWND());
  const fs::path file = fs::path(home_.path) / "Papers" / "zembra-history-Ann_Lee_2.csv";
  EXPECT_EQ(Read(file), Rows);
  EXPECT_EQ(Events("box"), std::vector<std::string>{SavedBox(file)});
}

TEST_F(ExportToDocuments, AFileThatCannotBeMadeIsTold) {
  fs::create_directory(fs::path(home_.path) / "zembra-history-Ann_Lee_2.csv");
  ExportHistoryToDocuments(HWND());
  const std::vector<std::string> boxes = Events("box");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].rfind("box\tExport History\tYour history could not be saved as\\n" +
                               home_.path + "/zembra-history-Ann_Lee_2.csv\\n",
                           0),
            0u)
      << boxes[0];
  EXPECT_NE(boxes[0].find("\tOK\texclamation"), std::string::npos) << boxes[0];
}

}  // namespace
