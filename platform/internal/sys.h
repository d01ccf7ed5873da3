// The system services' internal face (files, profiles, modules, one copy, printing), for the
// backends and the rest of the layer. The application never sees this.
#pragma once

#include <string>

#include "platform/win16.h"

namespace plat {

// ---- One copy at a time -------------------------------------------------------------------
// Takes an advisory lock on a lock file in the program directory and says whether another
// copy of the program already holds it. The lock is kept for the life of the process and
// released by the kernel however the process ends. Call once, after set_program_dir().
bool another_copy_running();

// ---- Paths --------------------------------------------------------------------------------
// The program sees its directory as this folder of a drive, whatever the real directory is
// called and however long its name, so that its 128-character path buffers always suffice
// and its paths use backslashes. Paths below it map to program_dir().
inline constexpr const char* kProgramFolder = "C:\\ZEMBRA";
inline constexpr const char* kModuleFileName = "C:\\ZEMBRA\\ZEMBRAPP.EXE";

// The real path of a name the program gives: "C:\ZEMBRA\X" (any case, \ or /) is X in the
// program directory, an absolute real path stays as it is, other relative names are taken
// from the current directory. When the last component does not exist under that exact name
// but under another case, that entry is used (the old file system ignored case). False for
// a path on a drive or folder the program cannot reach.
bool real_path(const char* name, std::string& out);
// As real_path, for a bare file name: in the program directory.
std::string program_file(const std::string& bare_name);

// ---- Failing writes, for tests --------------------------------------------------------------
// From now on every file this layer writes (profiles, and files opened to be written) fails
// with `error`, as the kernel would fail it: ENOSPC or EDQUOT when the data is written, any
// other error (EROFS, EACCES) when the file is made or opened. 0 ends it. Lets tests show a
// full disk or a read-only directory without either.
void fail_file_writes(int error);
// The error an injected failure gives now: at writing data (true) or at making or opening
// the file (false); 0 when the step goes on.
int injected_write_error(bool writing_data);

// ---- Printers -----------------------------------------------------------------------------
// In the desktop build, a platform profile without a default printer entry falls back to the
// print system's default queue. Off by default, so that scripted runs see only win.ini.
void set_system_printer_fallback(bool on);

}  // namespace plat
