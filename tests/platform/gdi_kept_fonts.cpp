// The font matches the desktop program keeps between runs: a kept match whose font file is
// unchanged is used without asking fontconfig; one whose file changed is asked again, and
// the answer is kept. One process holds one font setup, so this is one test.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/gdi/fonts.h"
#include "temp_dir.h"

namespace fs = std::filesystem;

namespace {

LOGFONT logfont(const char* face, int weight) {
  LOGFONT lf{};
  lf.lfHeight = 16;
  lf.lfWeight = static_cast<int16_t>(weight);
  std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return lf;
}

// A line of the kept matches for `file` as it is now, its size off by `size_change`.
std::string kept_line(const char* families, int weight, const std::string& file,
                      long long size_change) {
  struct stat st;
  EXPECT_EQ(stat(file.c_str(), &st), 0) << file;
  std::ostringstream line;
  line << families << '\t' << weight << "\t0\t0\t" << st.st_size + size_change << '\t'
       << st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec << '\t' << file << '\n';
  return line.str();
}

TEST(KeptFonts, UnchangedFileIsUsedAndAChangedOneIsAskedAgain) {
  const testsupport::TempDir temp("kept-fonts");
  const fs::path home = temp.path;
  fs::create_directories(home / "cache");
  setenv("HOME", home.c_str(), 1);
  for (const char* name :
       {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "FONTCONFIG_FILE", "FONTCONFIG_PATH"})
    unsetenv(name);
  // System (bold) kept as DejaVu Sans Bold, which fontconfig would not choose; Helv (normal)
  // kept as DejaVu Sans with a size the file no longer has.
  const std::string dejavu_bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  const std::string dejavu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  const fs::path kept = home / "cache" / "fonts";
  {
    std::ofstream out(kept);
    out << kept_line("Liberation Sans Narrow|Nimbus Sans Narrow", FW_BOLD, dejavu_bold, 0)
        << kept_line("Liberation Sans|Nimbus Sans", FW_NORMAL, dejavu, 1);
  }
  plat::gdi::start_font_setup((home / "cache").string());

  EXPECT_EQ(plat::gdi::find_font(logfont("System", FW_BOLD)).face.file, dejavu_bold);
  const std::string asked = plat::gdi::find_font(logfont("Helv", FW_NORMAL)).face.file;
  EXPECT_NE(asked, dejavu);
  EXPECT_NE(asked.find("LiberationSans-Regular"), std::string::npos) << asked;

  std::ifstream in(kept);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("Liberation Sans|Nimbus Sans\t400\t0\t0\t"), std::string::npos) << text;
  EXPECT_NE(text.find(asked), std::string::npos) << text;
}

}  // namespace
