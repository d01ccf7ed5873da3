// The system services' internal face (files, profiles, modules, one copy, printing), for the
// backends and the rest of the layer. The application never sees this.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

#include "platform/win16.h"

namespace plat {

// ---- One copy at a time -------------------------------------------------------------------
// Takes an advisory lock on the program directory itself (removing a file in it cannot undo
// the lock) and says whether another copy of the program already holds it. The copy that takes
// it removes the scratch files a killed run left there. The lock is kept for the life of the
// process and released by the kernel however the process ends. Call once, after set_program_dir().
bool another_copy_running();

// ---- Scratch files ------------------------------------------------------------------------
// A file is replaced by writing its new content to a scratch file beside it and renaming that
// over it, so that a crash or a full disk leaves the old file or the new one, never half of
// one, and a symbolic link in the file's place is replaced rather than followed. A scratch
// file's name is its file's name, a tag of this program and six random characters, so that
// one a killed run left can be told from any file of the user's and removed.
//
// Makes a new scratch file for `target` with the permissions `mode`: its descriptor
// (close-on-exec), or -1 with errno saying why.
int make_scratch(const std::string& target, mode_t mode, std::string& scratch);
// Renames the finished scratch file over `target` and syncs the directory, so that the rename
// outlasts a power cut. False with errno saying why; the scratch file is then still there.
bool put_scratch_in_place(const std::string& scratch, const std::string& target);
// Replaces `target` (or makes it) with `data` through a scratch file with the permissions
// `mode`, synced before and after the rename. Injected write failures apply. False with errno
// saying why; nothing is left behind then.
bool replace_file(const std::string& target, std::string_view data, mode_t mode);
// Removes the scratch files of `target` that a killed run left beside it.
void remove_stale_scratch(const std::string& target);
// Removes every scratch file in the program directory. Only the copy holding the one-copy
// lock calls it: any scratch file there is a killed run's.
void remove_stale_scratch_files();
// The permissions a new file of the user's gets (0666 less the umask).
mode_t new_file_mode();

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
// a path on a drive or folder the program cannot reach. `to_read`: the name is of a file
// that is only read, which may come from the installed data directory (below).
bool real_path(const char* name, std::string& out, bool to_read = false);
// As real_path, for a bare file name: in the program directory.
std::string program_file(const std::string& bare_name);

// ---- The installed program ----------------------------------------------------------------
// Installed, the program directory is the user's own and holds what the program writes; the
// files it only reads (lesson data, help) come from the installed data directory when the
// program directory has none of that name, so that a user's own course file wins. Libraries
// are loaded from the installed library directory only: no code from a directory the user's
// programs write. Both empty (the default): everything is in the program directory.
void set_installed_dirs(std::string data_dir, std::string library_dir);
const std::string& installed_data_dir();
// A bare file name the program only reads: in the program directory, or else in the
// installed data directory when it is there.
std::string program_file_to_read(const std::string& bare_name);
// A bare library file name: in the installed library directory, or the program directory.
std::string library_file(const std::string& bare_name);

// The installed data and library directories relative to the executable's directory, as the
// build's install rules lay them out ("../share/zembra", "../lib/<multiarch>/zembra").
extern const char* const kDataDirFromBin;
extern const char* const kLibraryDirFromBin;

// Where the desktop program keeps its files. The program is installed when the data
// directory beside its executable's directory exists. `dir_option` (the --dir option, may
// be empty) names an existing program directory. Otherwise the program directory is, run
// from the build tree, the executable's, and installed $XDG_DATA_HOME/zembra (by default
// ~/.local/share/zembra), made when missing. False, with the reason, when it cannot be used.
struct ProgramDirs {
  std::string program;
  std::string data;     // empty: not installed
  std::string library;  // empty: not installed
};
bool choose_program_dirs(const std::string& exe_dir, const std::string& dir_option,
                         ProgramDirs& out, std::string& why);

// ---- Jobs of the command line -------------------------------------------------------------
// True while a job of the command line runs (run_program_job): only then are the standard
// output and error open to the program, as StandardOutputFile and StandardErrorFile.
bool standard_files_open();

// ---- Failing writes, for tests --------------------------------------------------------------
// From now on every file this layer writes (profiles, and files opened to be written) fails
// with `error`, as the kernel would fail it: ENOSPC or EDQUOT when the data is written, any
// other error (EROFS, EACCES) when the file is made or opened. 0 ends it. Lets tests show a
// full disk or a read-only directory without either.
void fail_file_writes(int error);
// The error an injected failure gives now: at writing data (true) or at making or opening
// the file (false); 0 when the step goes on.
int injected_write_error(bool writing_data);

// ---- The desktop's places and programs ---------------------------------------------------
// The user's documents directory (`xdg-user-dir DOCUMENTS`), or the home directory when the
// desktop names none that exists.
std::string documents_dir();
// Hands the file to the desktop's opener (xdg-open) without waiting for it. False when the
// opener could not be started.
bool open_with_desktop(const std::string& path);

// ---- Printers -----------------------------------------------------------------------------
// In the desktop build, a platform profile without a default printer entry falls back to the
// print system's default queue. Off by default, so that scripted runs see only win.ini.
void set_system_printer_fallback(bool on);

}  // namespace plat
