// The whole program started in-process on the headless screen, for the application tests and
// the benchmarks that run it: a fresh program directory holding the files the build makes
// beside the program, the program's start without its message loop, and its shut-down.
// Header-only: it needs the application's symbols, which the layer's tests do not link, and
// the build directory (ZEM_BIN_DIR) of the binary that includes it.
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "app/app_state.h"
#include "app/dispatch.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/internal/core.h"
#include "settings/settings_file.h"
#include "settings/user_record.h"
#include "shell/startup.h"
#include "shell/workspace.h"

#ifndef ZEM_BIN_DIR
#error "program_fixture.h needs ZEM_BIN_DIR, the directory the build puts the program's files in"
#endif

namespace program_fixture {

namespace fs = std::filesystem;

// One user, "Ann" (user 0), at level 3 with the statistics and the keyboard shown, cyan text
// and white input on black, in a 640 x 500 window box: the settings of the tests and the
// benchmark that type in her workspace.
inline const char* const AnnSettings =
    "[CONFIG]\n"
    "BOX=(0,20,20,660,520)\n"
    "USERS=(0)\n"
    "[USER(0)]\n"
    "NAME=Ann\n"
    "GOAL=(0)\n"
    "LEVEL=(3)\n"
    "FONT=(1)\n"
    "OPTS=(1,1,0,0)\n"
    "MAXS=(0,0)\n"
    "COLORS=(10,11,0,14,15,0)\n";

// An empty temporary directory named after the caller, holding copies of the given files of
// the build, made the program's own.
inline fs::path FreshProgramDir(const std::string& name,
                                std::initializer_list<const char*> builtFiles) {
  fs::path dir = fs::temp_directory_path() / (name + "_" + std::to_string(std::random_device{}()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (const char* file : builtFiles) fs::copy_file(fs::path(ZEM_BIN_DIR) / file, dir / file);
  plat::set_program_dir(dir.string());
  return dir;
}

// A program started by Start. The backend writes its events to a temporary file, which a
// test may read back; both live as long as the process, since the layer keeps the backend
// after the program ends.
struct Program {
  std::FILE* events = nullptr;
  plat::headless::HeadlessBackend* backend = nullptr;
  fs::path dir;
};

// Starts the program on version 3.minor in a fresh directory with the lesson data, the
// picture library and the given settings file, and runs it until idle. onIdle, when given,
// runs at every idle moment from the start on. False when the program did not start.
inline bool Start(Program& program, const std::string& name, const char* settings, WORD minor = 10,
                  std::function<void()> onIdle = {}) {
  program.events = std::tmpfile();
  program.backend =
      new plat::headless::HeadlessBackend(plat::headless::HeadlessConfig{}, program.events);
  if (onIdle) program.backend->set_idle_handler(std::move(onIdle));
  plat::set_backend(program.backend);
  program.dir = FreshProgramDir(name, {"zembrapp.dat", "libzempix.so"});
  std::ofstream(program.dir / "zembrapp.ini") << settings;
  App.WinMajor = 3;  // the version WinMain would have read
  App.WinMinor = minor;
  if (!plat::run_program(StartProgram, &ProgramResources, false)) return false;
  plat::pump_until_idle();
  return true;
}

// Where the event lines the backend writes from now on begin, for EventsSince.
inline long EventMark(const Program& program) {
  std::fflush(program.events);
  return std::ftell(program.events);
}

// The event lines ("beep", "box\t...") written since the mark, without their line ends.
inline std::vector<std::string> EventsSince(const Program& program, long mark) {
  std::fflush(program.events);
  std::fseek(program.events, mark, SEEK_SET);
  std::vector<std::string> lines;
  char line[1024];
  while (std::fgets(line, sizeof line, program.events)) {
    std::string text = line;
    if (!text.empty() && text.back() == '\n') text.pop_back();
    lines.push_back(text);
  }
  std::fseek(program.events, 0, SEEK_END);  // the backend writes on at the end
  return lines;
}

// Opens the workspace of user 0 with no statistics file: a new one is made.
inline void OpenFirstUserAfresh(const Program& program) {
  fs::remove(program.dir / "USER00ST.DAT");
  User.CurUser = 0;
  ReadUserRecord();
  OpenWorkspace();
  plat::pump_until_idle();
}

// The command of a menu item or push button, and everything it leads to until idle.
inline void Command(int16_t id) {
  DispatchCommand(id);
  plat::pump_until_idle();
}

// Closes the main window, shuts the program down and removes its directory.
inline void End(Program& program) {
  DestroyWindow(App.MainWnd);
  plat::pump_until_idle();
  // The quit message the program's own loop would have taken: left in the queue, it would
  // end the first modal loop of the next program started in this process at once.
  MSG quit;
  PeekMessage(&quit, HWND(), WM_QUIT, WM_QUIT, PM_REMOVE);
  ShutdownProgram();
  fs::remove_all(program.dir);
}

}  // namespace program_fixture
