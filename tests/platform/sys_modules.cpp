// Modules: loading a resource-only library, its bitmaps by name, the driver modules, and the
// one-copy lock as a second process sees it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/internal/core.h"
#include "platform/internal/gdi.h"
#include "platform/internal/sys.h"
#include "platform/sys/bmp.h"
#include "platform/win16.h"
#include "temp_dir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The colour at x, y without the top byte, which is no part of it. A bitmap with no surface or a
// point outside it gives 0xDEAD, a value that no test here expects, so such a case fails its
// comparison and reads no memory.
uint32_t pixel(HBITMAP bmp, int x, int y) {
  plat::Surface s;
  if (!plat::bitmap_surface(bmp, s) || x >= s.width || y >= s.height) return 0xDEAD;
  return s.row(y)[x] & 0xFFFFFF;
}

class Modules : public ::testing::Test {
 protected:
  void SetUp() override { plat::set_program_dir(ZEM_SYS_FIXTURES); }
};

TEST_F(Modules, ALibraryIsLoadedOnceAndSharedUntilFreed) {
  HINSTANCE lib = LoadLibrary("zemtest.dll");
  ASSERT_FALSE(IsModuleError(lib)) << lib.value;
  // A bare name and a full path in capitals lead to the same module. This second load also counts,
  // so two calls of FreeLibrary are needed before the module goes.
  EXPECT_EQ(LoadLibrary("C:\\ZEMBRA\\ZEMTEST.DLL"), lib);
  char name[128];
  GetModuleFileName(lib, name, sizeof name);
  EXPECT_STREQ(name, "C:\\ZEMBRA\\ZEMTEST.DLL");
  EXPECT_EQ(GetProcAddress(lib, ZEM_MODULE_RESOURCES_SYMBOL), nullptr) << "data, not a function";
  FreeLibrary(lib);
  EXPECT_TRUE(LoadBitmap(lib, "CORNERS")) << "still loaded once more";
  FreeLibrary(lib);
  EXPECT_FALSE(LoadBitmap(lib, "CORNERS")) << "freed";
}

TEST_F(Modules, LibrariesThatCannotBeLoadedGiveSmallErrorNumbers) {
  testsupport::TempDir dir("modules");
  // junk.dll is looked for as libjunk.so. This file exists but is no library, which gives 11,
  // while a missing file gives 2 and an unknown drive 3.
  std::ofstream(dir.path + "/libjunk.so") << "not a library";
  plat::set_program_dir(dir.path);
  EXPECT_EQ(LoadLibrary("zempix.dll").value, 2);
  EXPECT_EQ(LoadLibrary("junk.dll").value, 11);
  EXPECT_EQ(LoadLibrary("E:\\LIBS\\ZEMPIX.DLL").value, 3);
}

TEST_F(Modules, BitmapsAreFoundByNameInAnyCaseWithTheirPixels) {
  HINSTANCE lib = LoadLibrary("zemtest.dll");
  ASSERT_FALSE(IsModuleError(lib));
  for (const char* name : {"CORNERS", "corners", "CoRnErS"}) {
    HBITMAP bmp = LoadBitmap(lib, name);
    ASSERT_TRUE(bmp) << name;
    BITMAP info;
    ASSERT_NE(GetObject(bmp, sizeof info, &info), 0);
    EXPECT_EQ(info.bmWidth, 3);
    EXPECT_EQ(info.bmHeight, 3);
    EXPECT_EQ(pixel(bmp, 0, 0), 0xFF0000u) << "top left: the first row as drawn";
    EXPECT_EQ(pixel(bmp, 2, 0), 0x0000FFu);
    EXPECT_EQ(pixel(bmp, 0, 2), 0xFFFFFFu);
    EXPECT_EQ(pixel(bmp, 1, 2), 0x00FFFFu);
    // Each LoadBitmap makes a bitmap that the caller must delete, separately from freeing the
    // library.
    EXPECT_TRUE(DeleteObject(bmp));
  }
  HBITMAP stripe = LoadBitmap(lib, "stripe");
  ASSERT_TRUE(stripe);
  EXPECT_EQ(pixel(stripe, 3, 0), 0x000080u);
  EXPECT_EQ(pixel(stripe, 4, 0), 0x800080u) << "odd width: the last pixel of a padded row";
  EXPECT_EQ(pixel(stripe, 4, 1), 0x00FF00u);
  DeleteObject(stripe);

  EXPECT_FALSE(LoadBitmap(lib, "CUTSHORT")) << "an image cut short is no bitmap";
  EXPECT_FALSE(LoadBitmap(lib, "LogoBMP"));
  // Case is the only freedom in a name: a trailing space makes it a different one.
  EXPECT_FALSE(LoadBitmap(lib, "CORNERS "));
  EXPECT_FALSE(LoadBitmap(HINSTANCE(), "CORNERS"));
  FreeLibrary(lib);
}

TEST(Bitmaps, TwentyFourBitTopDownImagesAndDamagedHeaders) {
  // 2 x 2, 24 bits, top row first (a negative height): rows of 6 bytes padded to 8.
  uint8_t bmp[14 + 40 + 16] = {'B', 'M'};
  // Where the pixels start: 14 bytes of file header and 40 of info header. The fields set below
  // are the info header's size at 14, the width at 18, the height at 22, the planes at 26 and the
  // bits per pixel at 28, all little-endian.
  bmp[10] = 54;
  bmp[14] = 40;
  bmp[18] = 2;
  bmp[22] = 0xFE, bmp[23] = bmp[24] = bmp[25] = 0xFF;  // height -2
  bmp[26] = 1;
  bmp[28] = 24;
  // The first row is 0,0,255 and 0,255,0, which read as blue, green, red give 0xFF0000 and
  // 0x00FF00, followed by two bytes of padding. In the second row 1,2,3 becomes 0x030201.
  const uint8_t rows[16] = {0, 0, 255, 0, 255, 0, 0, 0, 255, 0, 0, 1, 2, 3, 0, 0};  // BGR
  std::memcpy(bmp + 54, rows, sizeof rows);
  plat::DecodedBitmap out;
  ASSERT_TRUE(plat::decode_bmp(bmp, sizeof bmp, out));
  EXPECT_EQ(out.pixels, (std::vector<uint32_t>{0xFF0000, 0x00FF00, 0x0000FF, 0x030201}));

  // The missing byte is only padding, yet the image is refused: a row must be there in full.
  EXPECT_FALSE(plat::decode_bmp(bmp, sizeof bmp - 1, out)) << "the last row cut";
  uint8_t damaged[sizeof bmp];
  // Each case starts again from the good image, so that only one field is wrong at a time.
  std::memcpy(damaged, bmp, sizeof bmp);
  damaged[30] = 1;  // run-length compressed
  EXPECT_FALSE(plat::decode_bmp(damaged, sizeof damaged, out));
  std::memcpy(damaged, bmp, sizeof bmp);
  damaged[28] = 16;
  EXPECT_FALSE(plat::decode_bmp(damaged, sizeof damaged, out));
  std::memcpy(damaged, bmp, sizeof bmp);
  damaged[10] = 200;  // pixels said to lie beyond the end
  EXPECT_FALSE(plat::decode_bmp(damaged, sizeof damaged, out));
  std::memcpy(damaged, bmp, sizeof bmp);
  // The one height whose sign cannot be turned in 32 bits, so it has to be refused before it is
  // negated.
  damaged[22] = damaged[23] = damaged[24] = 0, damaged[25] = 0x80;  // height -2^31
  EXPECT_FALSE(plat::decode_bmp(damaged, sizeof damaged, out));
}

TEST(DriverModules, BuiltInDriversHaveTheirDeviceModeEntry) {
  char dir[128];
  GetSystemDirectory(dir, sizeof dir);
  for (const char* driver : {"PDF", "png", "Cups"}) {
    std::string path = std::string(dir) + "\\" + driver + ".DRV";
    HINSTANCE m = LoadLibrary(path.c_str());
    ASSERT_FALSE(IsModuleError(m)) << path;
    auto entry = reinterpret_cast<LPFNDEVMODE>(GetProcAddress(m, "ExtDeviceMode"));
    ASSERT_NE(entry, nullptr) << path;
    EXPECT_EQ(GetProcAddress(m, "DeviceMode"), nullptr);

    DEVMODE in = {};
    std::strcpy(in.dmDeviceName, "Office");
    in.dmSpecVersion = 0x300;
    in.dmSize = sizeof in;
    in.dmFields = DM_ORIENTATION | DM_PAPERSIZE;
    in.dmOrientation = DMORIENT_LANDSCAPE;
    in.dmPaperSize = DMPAPER_LETTER;
    DEVMODE out;
    char device[] = "Office", port[] = "out.pdf";
    // With mode 0 and no buffers the call only returns the size a DEVMODE needs, the same 64 that
    // dmSize holds below.
    EXPECT_EQ(entry(HWND(), m, nullptr, device, port, nullptr, nullptr, 0), 64);
    // DM_MODIFY takes the settings from in and DM_COPY writes the result to out. Landscape differs
    // from the driver's own portrait, so it shows that in was really used.
    EXPECT_EQ(entry(HWND(), m, &out, device, port, &in, nullptr, DM_COPY | DM_MODIFY), IDOK);
    EXPECT_STREQ(out.dmDeviceName, "Office");
    EXPECT_EQ(out.dmOrientation, DMORIENT_LANDSCAPE);
    EXPECT_EQ(out.dmPaperSize, DMPAPER_LETTER);
    EXPECT_EQ(out.dmSize, 64);
    EXPECT_EQ(entry(HWND(), m, &out, device, port, nullptr, nullptr, DM_COPY), IDOK);
    EXPECT_EQ(out.dmOrientation, DMORIENT_PORTRAIT) << "without a change, the driver's own";
    FreeLibrary(m);
  }
  EXPECT_TRUE(IsModuleError(LoadLibrary("C:\\ZEMBRA\\SYSTEM\\OFFLASER.DRV")));
  // The built-in names count only with the .DRV ending.
  EXPECT_TRUE(IsModuleError(LoadLibrary("PDF.EXE")));
}

// ---- One copy at a time --------------------------------------------------------------------
// Each case runs another_copy_running in a fresh process (this test binary started again with
// the child test selected), as a second start of the program would.

constexpr int kSawAnother = 10, kSawNone = 20;

// Starts this binary again on LockChild.Process and waits for it. Returns its exit status, the
// negated signal number if a signal ended it, or -1 if it could not be started.
int run_child(const std::string& dir, bool die_holding_it) {
  std::string filter = "--gtest_filter=LockChild.Process";
  char* argv[] = {const_cast<char*>("/proc/self/exe"), filter.data(), nullptr};
  std::string env_dir = "ZEM_LOCK_CHILD_DIR=" + dir;
  std::string env_die = std::string("ZEM_LOCK_CHILD_DIE=") + (die_holding_it ? "1" : "0");
  // This is the child's whole environment, not an addition to the parent's. The strings behind
  // argv and envp must live until posix_spawn returns.
  char* envp[] = {env_dir.data(), env_die.data(), nullptr};
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  // Keeps the child's own test report out of this run's output.
  posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid;
  int spawned = posix_spawn(&pid, "/proc/self/exe", &quiet, nullptr, argv, envp);
  posix_spawn_file_actions_destroy(&quiet);
  if (spawned != 0) return -1;
  int status = 0;
  // Also makes sure the child is gone, and any lock with it, before the next one starts.
  waitpid(pid, &status, 0);
  if (WIFSIGNALED(status)) return -WTERMSIG(status);
  return WEXITSTATUS(status);
}

TEST(LockChild, Process) {
  const char* dir = std::getenv("ZEM_LOCK_CHILD_DIR");
  // An ordinary run of all tests comes through here too. Without the variable it must stop, or the
  // kill or exit below would end the whole run.
  if (!dir) GTEST_SKIP() << "runs only as the second process of the Lock tests";
  plat::set_program_dir(dir);
  bool another = plat::another_copy_running();
  // SIGKILL cannot be caught, so no cleanup of the program's own runs: only the system can release
  // what the process holds.
  if (std::strcmp(std::getenv("ZEM_LOCK_CHILD_DIE"), "1") == 0) ::raise(SIGKILL);
  // Leaves at once, past the test framework, so that the exit status carries the answer. Both
  // codes differ from the 0 and 1 the framework itself returns.
  std::_Exit(another ? kSawAnother : kSawNone);
}

TEST(Lock, ASecondProcessSeesTheFirstUntilItEndsHoweverItEnds) {
  testsupport::TempDir mineDir("lock");
  testsupport::TempDir otherDir("lock");
  const std::string& mine = mineDir.path;
  const std::string& other = otherDir.path;

  plat::set_program_dir(mine);
  EXPECT_FALSE(plat::another_copy_running());
  // The first call took the lock for this process, which must not mistake itself for another copy.
  EXPECT_FALSE(plat::another_copy_running()) << "asking again in the same copy";
  // This process is still running and holds the lock on mine while the child asks.
  EXPECT_EQ(run_child(mine, false), kSawAnother);

  EXPECT_EQ(run_child(other, false), kSawNone) << "another directory is another program";
  // The child asks first and is then killed, so it dies with the lock on other in its hands. The
  // next child finds the lock free.
  EXPECT_EQ(run_child(other, true), -SIGKILL);
  EXPECT_EQ(run_child(other, false), kSawNone) << "a killed copy holds no lock";
}

}  // namespace
