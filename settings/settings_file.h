// settings_file.h: the settings file zembrapp.ini beside the program, read and written
// through the platform's private-profile calls. Every read asks the platform anew; every
// change is written at the moment it is made.
//
// Sections and keys:
//   [USER(n)]  NAME=name  LEVEL=(l)  GOAL=(g)  FONT=(f)  OPTS=(stats,keyboard,sound,layout)
//              MAXS=(inactive,frustration)  COLORS=(c1,c2,c3,c4,c5,c6)  [KBDASK=(0)]
//              (layout 0 QWERTY, 1 Dvorak, 2 the desktop's, 3 Colemak, 4 Workman; KBDASK=(0)
//              only once the user has declined the desktop's layout)
//              [ACCESS=(scheme,speak)] (scheme 0 Classic, 1 High Contrast, 2 Colour-Blind
//              Safe; speak 1 with Options > Speak on), written only once the user chooses a
//              colour scheme or speech: a missing key is the classic scheme without speech
//   [CONFIG]   USERS=(n,...)  MRU=(n,...)  BOX=(state,left,top,right,bottom)  HOFF=(count)
//   [HOFF]     VALS(i)=(score,year,month,day,level)  NICK(i)=nick
//   [DESKTOP]  ZOOM=(factor)
//
// A value that does not fit its record (a stored index that is not one of the table's, a
// text longer than the record, more entries than the record holds) keeps the value that is
// in memory, cut to size, so a damaged file can never overrun a record.
#pragma once

#include "platform/win16.h"

constexpr int16_t SettingsPathSize = 128;
constexpr int16_t SettingsBufSize = 400;  // 399 characters and the NUL

// Where the settings file is, and the buffer its values are read into.
struct SettingsFileRec {
  char ModuleDir[SettingsPathSize]{};  // the program's directory, with its backslash
  char SettingsPath[SettingsPathSize]{};
  // The one value buffer of all reads and writes: a caller that needs a value keeps a copy.
  char SettingsBuf[SettingsBufSize]{};
  // Set once a failed write has been reported and cleared by the next write that succeeds,
  // so that a disk that stays full is reported once, not at every change.
  bool writeFailureShown = false;
  // On while the writes are gathered into one rewrite of the file: each of them then only
  // changes memory, and the batch's end tells whether they reached the file.
  bool inWriteBatch = false;
};
extern SettingsFileRec Settings;

void FormSettingsPath();

// ---- Primitives --------------------------------------------------------------------------

// Writes SettingsBuf as the key's value; a null key deletes the whole section. A write that
// fails is told to the user in a box, with the directory and the reason; a run of failures
// is told once, until a write succeeds again.
void WriteSetting(LPCSTR section, LPCSTR key);
// Formats the values ("%i" 16-bit, "%ld" 32-bit) into SettingsBuf, writes it, clears it.
void WriteSettingFmt(LPCSTR section, LPCSTR key, LPCSTR format, ...);
// 1 when the key was found; 0 when missing or literally "<none>", with "<none>" in the buffer.
BOOL ReadSetting(LPCSTR section, LPCSTR key);
// ReadSetting, then on 1 parses the buffer against format into the pointed-to fields
// ("%i" int16_t*, "%ld" LONG*). Fields that do not parse keep their values.
BOOL ReadSettingFmt(LPCSTR section, LPCSTR key, LPCSTR format, ...);

// Parses text against format as ReadSettingFmt does: literal characters must match, each
// placeholder takes a decimal number that fits its field. The number of fields stored.
int16_t ScanSetting(LPCSTR text, LPCSTR format, ...);

// ---- Number lists ------------------------------------------------------------------------

using NumberFn = void (*)(int16_t number);
// Reads a list such as "(3,12)" from its second character on: numbers of one or two digits,
// each followed by one separator character, ending where a number should begin and none
// does. A number of more digits is skipped, as it cannot be a user's slot.
void ReadNumberList(LPCSTR text, NumberFn take);
// "(" numbers separated by "," ")"; an empty list is "()". out holds SettingsBufSize.
void FormatNumberList(LPSTR out, const int16_t* numbers, int16_t count);

// ---- The open user's record (section USER(CurUser)) --------------------------------------

// A missing key other than NAME is written back from memory; a missing NAME reads as empty.
// A missing or impossible LEVEL reads as Beginner and is written back.
void ReadUserName();
// The name of the user in a slot into name (UserNameLength + 1 characters), the open
// user's record untouched.
void ReadUserNameOf(int16_t slot, char* name);
void ReadUserLevel();
void ReadUserGoal();
void ReadUserFont();
void ReadUserOpts();
void ReadUserMaxs();
void ReadUserColors();
void ReadUserAccess();  // a missing key is not written back
void WriteUserName();
void WriteUserLevel();
void WriteUserGoal();
void WriteUserFont();
void WriteUserOpts();
void WriteUserMaxs();
void WriteUserColors();
void WriteUserAccess();
void WriteUserScheme();  // COLORS and ACCESS, in one rewrite of the file

// KBDASK: whether the user has declined the offer of the desktop's keyboard layout; the
// key is written only when they do.
BOOL ReadUserDeclinedDesk();
void WriteUserDeclinedDesk();

void ReadUserRecord();    // NAME, GOAL, LEVEL, FONT, OPTS, MAXS, COLORS
void WriteUserRecord();   // the same order
void DeleteUserRecord();  // the section, then USERS

// ---- Configuration -----------------------------------------------------------------------

void ReadUserList();
void WriteUserList();
void ReadRecentList();
void WriteRecentList();
// The window box of a first start.
constexpr RECT DefaultWindowBox = {20, 20, 570, 460};
// A missing BOX gives DefaultWindowBox and is written at once.
void ReadWindowBox();
// A minimised window is stored, and kept in memory, as normal.
void WriteWindowBox();
// Rows whose values are missing or do not parse are left out: HofCount counts the rest.
void ReadHallOfFame();
// Rewrites the whole HOFF section, so no rows of a longer earlier table remain, and the count
// with it, in one rewrite of the file.
void WriteHallOfFame();

// The zoom kept for this desktop, whoever uses it: 1 when the key is missing or holds no
// factor from 1 to MaxDesktopZoom. Reading writes nothing back, so a file of a program that
// was never zoomed stays as it is.
int16_t ReadDesktopZoom();
void WriteDesktopZoom(int16_t factor);

// Removes the blanks (spaces, tabs) around a text, as the settings file drops them when it is
// read back, so that a name is saved as it will be read.
void TrimBlanks(LPSTR text);
