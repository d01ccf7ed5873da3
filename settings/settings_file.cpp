// settings_file.cpp: the settings store on the platform's private-profile calls.
#include "settings/settings_file.h"

#include <cerrno>
#include <cstring>

#include "app/app_state.h"
#include "app/error_report.h"
#include "app/speech.h"
#include "settings/color_schemes.h"
#include "settings/user_record.h"

SettingsFileRec Settings;

namespace {

constexpr LPCSTR ConfigSection = "CONFIG";
constexpr LPCSTR HofSection = "HOFF";
constexpr LPCSTR DesktopSection = "DESKTOP";
constexpr LPCSTR Missing = "<none>";

// Copies the first maxChars characters of text, or all of it when shorter, and ends the
// copy; out holds maxChars + 1. What lies beyond maxChars is cut.
void CopyCut(LPSTR out, LPCSTR text, size_t maxChars) {
  const size_t kept = strnlen(text, maxChars);
  std::memcpy(out, text, kept);
  out[kept] = '\0';
}

void ReportWriteFailure(int error) {
  if (Settings.writeFailureShown) return;
  Settings.writeFailureShown = true;
  char dir[120];  // what the 256-character message has room for beside its words
  if (GetDesktopPathName(Settings.ModuleDir, dir, sizeof dir) == 0)
    CopyCut(dir, Settings.ModuleDir, sizeof dir - 1);
  ShowFmtMessage(ProgramTitle,
                 "%s could not save its settings in %s: %s. Changes made now will be lost when "
                 "you quit.",
                 ProgramTitle, dir, std::strerror(error));
}

// ---- The format scanner ------------------------------------------------------------------

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A decimal number with an optional minus sign within [low, high]; advances text past it.
bool ScanNumber(LPCSTR* text, long low, long high, long* out) {
  LPCSTR p = *text;
  const bool negative = *p == '-';
  if (negative) ++p;
  if (!IsDigit(*p)) return false;
  long value = 0;
  while (IsDigit(*p)) {
    value = value * 10 + (*p - '0');
    // One above high still passes here, because the lowest 16-bit value has the magnitude 32768,
    // one more than the highest. The range check after the sign is applied then turns away a
    // positive 32768.
    if (value > high + 1L) return false;  // far beyond any field
    ++p;
  }
  if (negative) value = -value;
  if (value < low || value > high) return false;
  *out = value;
  *text = p;
  return true;
}

// Walks text and format together and stops at the first mismatch, storing fields as it goes, so
// fields before the mismatch are already changed. With "(%i,%i)", the text "(3,x)" stores 3 and
// returns 1. Text left over after the format ends is ignored.
int16_t ScanSettingV(LPCSTR text, LPCSTR format, va_list args) {
  int16_t stored = 0;
  while (*format) {
    if (format[0] == '%' && format[1] == 'i') {
      long value;
      if (!ScanNumber(&text, INT16_MIN, INT16_MAX, &value)) break;
      *va_arg(args, int16_t*) = static_cast<int16_t>(value);
      format += 2;
      ++stored;
    } else if (format[0] == '%' && format[1] == 'l' && format[2] == 'd') {
      long value;
      if (!ScanNumber(&text, INT32_MIN, INT32_MAX, &value)) break;
      *va_arg(args, LONG*) = static_cast<LONG>(value);
      format += 3;
      ++stored;
    } else {
      if (*text != *format) break;
      ++text;
      ++format;
    }
  }
  return stored;
}

// ---- Keys of the user's section, as a table ----------------------------------------------

constexpr int16_t MaxKeyFields = 6;

// A field of a key and the values it may take.
struct KeyField {
  int16_t* value;
  int16_t low, high;
};

// One numeric key of the user's section. A field whose stored value lies outside its range
// keeps the value in memory; with a fallback (not NoFallback), a missing key or an
// impossible value gives the fallback instead, which is written back.
struct UserKeyRow {
  LPCSTR key;
  LPCSTR format;
  int16_t fieldCount;
  KeyField fields[MaxKeyFields];
  // Only the first field receives it, so a row with a fallback should have just one field.
  int16_t fallback;
};

constexpr int16_t NoFallback = -1;

constexpr KeyField Flag(int16_t* value) { return {value, 0, 1}; }
constexpr KeyField Color(int16_t* value) { return {value, 0, 15}; }

const UserKeyRow LevelKey = {
    "LEVEL", "(%i)", 1, {{&User.UserLevel, LevelBeginner, LevelAdvanced}}, LevelBeginner};
const UserKeyRow GoalKey = {
    "GOAL", "(%i)", 1, {{&User.GoalIndex, 0, WpmGoalCount - 1}}, NoFallback};
const UserKeyRow FontKey = {"FONT", "(%i)", 1, {{&User.TextSize, 0, 2}}, NoFallback};
const UserKeyRow OptsKey = {"OPTS",
                            "(%i,%i,%i,%i)",
                            4,
                            {Flag(&User.ShowStats),
                             Flag(&User.ShowKeyboard),
                             Flag(&User.SoundOn),
                             {&User.KbdLayout, 0, KbdLayoutCount - 1}},
                            NoFallback};
const UserKeyRow MaxsKey = {"MAXS",
                            "(%i,%i)",
                            2,
                            {{&User.InactiveIndex, 0, InactivityLimitCount - 1},
                             {&User.FrustrationIndex, 0, FrustrationLimitCount - 1}},
                            NoFallback};
const UserKeyRow ColorsKey = {
    "COLORS",
    "(%i,%i,%i,%i,%i,%i)",
    6,
    {Color(&User.UserColors[0]), Color(&User.UserColors[1]), Color(&User.UserColors[2]),
     Color(&User.UserColors[3]), Color(&User.UserColors[4]), Color(&User.UserColors[5])},
    NoFallback};

const UserKeyRow AccessKey = {
    "ACCESS", "(%i,%i)", 2, {{&User.UserScheme, 0, SchemeCount - 1}, Flag(&Speech.on)}, NoFallback};

LPCSTR UserSectionOf(int16_t slot) {
  static char section[16];  // "USER(99)"
  wsprintf(section, "USER(%i)", slot);
  return section;
}

LPCSTR UserSection() { return UserSectionOf(User.CurUser); }

// Gives 0 past the row's last field, where the unused table entries hold null pointers.
int16_t FieldValue(const UserKeyRow& row, int16_t i) {
  return i < row.fieldCount ? *row.fields[i].value : 0;
}

void WriteUserKey(const UserKeyRow& row) {
  WriteSettingFmt(UserSection(), row.key, row.format, FieldValue(row, 0), FieldValue(row, 1),
                  FieldValue(row, 2), FieldValue(row, 3), FieldValue(row, 4), FieldValue(row, 5));
}

void ReadUserKey(const UserKeyRow& row) {
  int16_t read[MaxKeyFields];
  int16_t* p[MaxKeyFields];
  for (int16_t i = 0; i < MaxKeyFields; ++i) {
    // With a fallback, a field that does not parse is as impossible as one out of range.
    read[i] = row.fallback != NoFallback ? INT16_MIN : FieldValue(row, i);
    p[i] = &read[i];
  }
  if (!ReadSettingFmt(UserSection(), row.key, row.format, p[0], p[1], p[2], p[3], p[4], p[5])) {
    if (row.fallback != NoFallback) *row.fields[0].value = row.fallback;
    WriteUserKey(row);
    return;
  }
  bool impossible = false;
  for (int16_t i = 0; i < row.fieldCount; ++i) {
    const KeyField& field = row.fields[i];
    if (read[i] >= field.low && read[i] <= field.high) {
      *field.value = read[i];
    } else {
      impossible = true;
    }
  }
  if (impossible && row.fallback != NoFallback) {
    *row.fields[0].value = row.fallback;
    WriteUserKey(row);
  }
}

// ---- Lists -------------------------------------------------------------------------------

void MarkUserInUse(int16_t slot) {
  if (User.UsersInUse[slot]) return;  // a slot listed twice is one user
  User.UsersInUse[slot] = true;
  ++User.UserCount;
}

// A user listed again (a file edited by hand) keeps the first place only.
void AddRecentUser(int16_t slot) {
  for (int16_t i = 0; i < User.RecentCount; ++i)
    if (User.RecentUsers[i] == slot) return;
  if (User.RecentCount < MaxRecentUsers) User.RecentUsers[User.RecentCount++] = slot;
}

void WriteNumberList(LPCSTR key, const int16_t* numbers, int16_t count) {
  FormatNumberList(Settings.SettingsBuf, numbers, count);
  WriteSetting(ConfigSection, key);
  std::memset(Settings.SettingsBuf, 0, sizeof Settings.SettingsBuf);
}

void BeginWriteBatch() {
  BeginPrivateProfileBatch(Settings.SettingsPath);
  Settings.inWriteBatch = true;
}

void EndWriteBatch() {
  Settings.inWriteBatch = false;
  if (EndPrivateProfileBatch()) {
    Settings.writeFailureShown = false;
  } else {
    ReportWriteFailure(errno);
  }
}

// Shares one static buffer between calls, so use a key before asking for the next one.
LPCSTR RowKey(LPCSTR format, int16_t row) {
  static char key[16];  // "VALS(9)"
  wsprintf(key, format, row);
  return key;
}

}  // namespace

// ---- Location ----------------------------------------------------------------------------

void FormSettingsPath() {
  std::memset(Settings.ModuleDir, 0, sizeof Settings.ModuleDir);
  GetModuleFileName(App.AppInstance, Settings.ModuleDir, SettingsPathSize);
  LPSTR slash = std::strrchr(Settings.ModuleDir, '\\');
  if (slash) {
    slash[1] = '\0';
  } else {
    Settings.ModuleDir[0] = '\0';
  }
  constexpr LPCSTR FileName = "zembrapp.ini";
  CopyCut(Settings.SettingsPath, Settings.ModuleDir, SettingsPathSize - 1);
  const size_t used = std::strlen(Settings.SettingsPath);
  CopyCut(Settings.SettingsPath + used, FileName, SettingsPathSize - 1 - used);
}

// ---- Primitives --------------------------------------------------------------------------

void WriteSetting(LPCSTR section, LPCSTR key) {
  if (WritePrivateProfileString(section, key, Settings.SettingsBuf, Settings.SettingsPath)) {
    if (!Settings.inWriteBatch) Settings.writeFailureShown = false;
  } else {
    ReportWriteFailure(errno);
  }
}

void WriteSettingFmt(LPCSTR section, LPCSTR key, LPCSTR format, ...) {
  va_list args;
  va_start(args, format);
  wvsprintf(Settings.SettingsBuf, format, args);
  va_end(args);
  WriteSetting(section, key);
  std::memset(Settings.SettingsBuf, 0, sizeof Settings.SettingsBuf);
}

BOOL ReadSetting(LPCSTR section, LPCSTR key) {
  std::memset(Settings.SettingsBuf, 0, sizeof Settings.SettingsBuf);
  GetPrivateProfileString(section, key, Missing, Settings.SettingsBuf, SettingsBufSize,
                          Settings.SettingsPath);
  return std::strcmp(Settings.SettingsBuf, Missing) != 0;
}

BOOL ReadSettingFmt(LPCSTR section, LPCSTR key, LPCSTR format, ...) {
  if (!ReadSetting(section, key)) return 0;
  va_list args;
  va_start(args, format);
  ScanSettingV(Settings.SettingsBuf, format, args);
  va_end(args);
  return 1;
}

int16_t ScanSetting(LPCSTR text, LPCSTR format, ...) {
  va_list args;
  va_start(args, format);
  const int16_t stored = ScanSettingV(text, format, args);
  va_end(args);
  return stored;
}

// ---- Number lists ------------------------------------------------------------------------

void ReadNumberList(LPCSTR text, NumberFn take) {
  // An empty text has no second character to start from.
  if (*text == '\0') return;
  LPCSTR p = text + 1;
  // For "(3,123,7)" this passes on 3, skips 123 and passes on 7. A space after a comma ends the
  // list. When text is SettingsBuf, take must not read or write a setting, as that would replace
  // the list while it is being walked.
  while (IsDigit(*p)) {
    int16_t number = static_cast<int16_t>(*p++ - '0');
    bool slot = true;
    if (IsDigit(*p)) {
      number = static_cast<int16_t>(number * 10 + (*p++ - '0'));
      while (IsDigit(*p)) {  // three digits or more: no slot
        ++p;
        slot = false;
      }
    }
    // Steps over whatever follows the number, but not over the NUL, so a list cut short still ends
    // the loop.
    if (*p) ++p;  // the separator
    if (slot) take(number);
  }
}

// The size of out is not checked; the caller has to keep count small enough for its buffer.
void FormatNumberList(LPSTR out, const int16_t* numbers, int16_t count) {
  int16_t used = 0;
  out[used++] = '(';
  for (int16_t i = 0; i < count; ++i) {
    used = static_cast<int16_t>(used + wsprintf(out + used, i ? ",%i" : "%i", numbers[i]));
  }
  out[used++] = ')';
  out[used] = '\0';
}

// ---- The user's record -------------------------------------------------------------------

void ReadUserNameOf(int16_t slot, char* name) {
  if (ReadSetting(UserSectionOf(slot), "NAME")) {
    CopyCut(name, Settings.SettingsBuf, UserNameLength);
  } else {
    name[0] = '\0';
  }
}

void ReadUserName() { ReadUserNameOf(User.CurUser, User.UserName); }

void WriteUserName() {
  CopyCut(Settings.SettingsBuf, User.UserName, UserNameLength);
  WriteSetting(UserSection(), "NAME");
}

void ReadUserLevel() { ReadUserKey(LevelKey); }
void ReadUserGoal() { ReadUserKey(GoalKey); }
void ReadUserFont() { ReadUserKey(FontKey); }
void ReadUserOpts() { ReadUserKey(OptsKey); }
void ReadUserMaxs() { ReadUserKey(MaxsKey); }
void ReadUserColors() { ReadUserKey(ColorsKey); }
// A user who never chose keeps a section without the key.
void ReadUserAccess() {
  User.UserScheme = SchemeClassic;
  Speech.on = 0;
  if (ReadSetting(UserSection(), AccessKey.key)) ReadUserKey(AccessKey);
}
void WriteUserLevel() { WriteUserKey(LevelKey); }
void WriteUserGoal() { WriteUserKey(GoalKey); }
void WriteUserFont() { WriteUserKey(FontKey); }
void WriteUserOpts() { WriteUserKey(OptsKey); }
void WriteUserMaxs() { WriteUserKey(MaxsKey); }
void WriteUserColors() { WriteUserKey(ColorsKey); }
void WriteUserAccess() { WriteUserKey(AccessKey); }

void WriteUserScheme() {
  BeginWriteBatch();
  WriteUserColors();
  WriteUserAccess();
  EndWriteBatch();
}

constexpr LPCSTR DeclinedDeskKey = "KBDASK";

BOOL ReadUserDeclinedDesk() {
  int16_t ask = 1;
  return ReadSettingFmt(UserSection(), DeclinedDeskKey, "(%i)", &ask) && ask == 0 ? TRUE : FALSE;
}

void WriteUserDeclinedDesk() { WriteSettingFmt(UserSection(), DeclinedDeskKey, "(%i)", 0); }

// A missing numeric key other than LEVEL is written back as it stands in memory, so the globals
// must already hold suitable values for this user before the call.
void ReadUserRecord() {
  ReadUserName();
  ReadUserGoal();
  ReadUserLevel();
  ReadUserFont();
  ReadUserOpts();
  ReadUserMaxs();
  ReadUserColors();
}

void WriteUserRecord() {
  WriteUserName();
  WriteUserGoal();
  WriteUserLevel();
  WriteUserFont();
  WriteUserOpts();
  WriteUserMaxs();
  WriteUserColors();
}

// Leaves UsersInUse alone, so the slot must be cleared there before the call, or USERS will still
// list the user.
void DeleteUserRecord() {
  WriteSetting(UserSection(), nullptr);
  WriteUserList();
}

// ---- Configuration -----------------------------------------------------------------------

void ReadUserList() {
  std::memset(User.UsersInUse, 0, sizeof User.UsersInUse);
  User.UserCount = 0;
  if (ReadSetting(ConfigSection, "USERS")) ReadNumberList(Settings.SettingsBuf, MarkUserInUse);
}

void WriteUserList() {
  int16_t slots[MaxUsers];
  int16_t count = 0;
  for (int16_t n = 0; n < MaxUsers; ++n) {
    if (User.UsersInUse[n]) slots[count++] = n;
  }
  WriteNumberList("USERS", slots, count);
}

void ReadRecentList() {
  for (int16_t& slot : User.RecentUsers) slot = -1;
  User.RecentCount = 0;
  if (ReadSetting(ConfigSection, "MRU")) ReadNumberList(Settings.SettingsBuf, AddRecentUser);
}

void WriteRecentList() {
  int16_t slots[MaxRecentUsers];
  int16_t count = 0;
  for (int16_t i = 0; i < User.RecentCount && i < MaxRecentUsers; ++i) {
    if (User.RecentUsers[i] != -1) slots[count++] = User.RecentUsers[i];
  }
  WriteNumberList("MRU", slots, count);
}

void ReadWindowBox() {
  int16_t state = User.ShowState;
  RECT box = User.WindowBox;
  if (!ReadSettingFmt(ConfigSection, "BOX", "(%i,%i,%i,%i,%i)", &state, &box.left, &box.top,
                      &box.right, &box.bottom)) {
    User.WindowBox = DefaultWindowBox;
    WriteWindowBox();
    return;
  }
  if (state >= 0 && state <= 2) User.ShowState = state;
  User.WindowBox = box;
}

void WriteWindowBox() {
  if (User.ShowState == 1) User.ShowState = 0;
  WriteSettingFmt(ConfigSection, "BOX", "(%i,%i,%i,%i,%i)", User.ShowState, User.WindowBox.left,
                  User.WindowBox.top, User.WindowBox.right, User.WindowBox.bottom);
}

int16_t ReadDesktopZoom() {
  int16_t factor = 1;
  ReadSettingFmt(DesktopSection, "ZOOM", "(%i)", &factor);
  return factor >= 1 && factor <= MaxDesktopZoom ? factor : 1;
}

void WriteDesktopZoom(int16_t factor) { WriteSettingFmt(DesktopSection, "ZOOM", "(%i)", factor); }

// A row whose values are missing or do not all parse is an empty row, whatever HOFF says:
// it is left out, so that it is neither shown nor written back as a row.
bool ReadHallOfFameRow(int16_t i, HallOfFameEntry& row) {
  LONG score;
  int16_t date[3], level;
  if (!ReadSetting(HofSection, RowKey("VALS(%i)", i)) ||
      ScanSetting(Settings.SettingsBuf, "(%ld,%i,%i,%i,%i)", &score, &date[0], &date[1], &date[2],
                  &level) != 5) {
    return false;
  }
  row.score = score;
  row.year = date[0];
  row.month = date[1];
  row.day = date[2];
  row.level = level;
  ReadSetting(HofSection, RowKey("NICK(%i)", i));  // a missing nick reads "<none>"
  CopyCut(row.nick, Settings.SettingsBuf, UserNameLength);
  return true;
}

void ReadHallOfFame() {
  int16_t count = User.HofCount;
  if (!ReadSettingFmt(ConfigSection, "HOFF", "(%i)", &count)) return;
  count = count < 0 ? 0 : (count > MaxHofRows ? MaxHofRows : count);
  User.HofCount = 0;
  for (int16_t i = 0; i < count; ++i) {
    if (ReadHallOfFameRow(i, User.HofRows[User.HofCount])) ++User.HofCount;
  }
}

// One rewrite of the file: a crash leaves the old table or the new one, never part of one.
void WriteHallOfFame() {
  BeginWriteBatch();
  WriteSetting(HofSection, nullptr);
  WriteSettingFmt(ConfigSection, "HOFF", "(%i)", User.HofCount);
  for (int16_t i = 0; i < User.HofCount; ++i) {
    const HallOfFameEntry& row = User.HofRows[i];
    WriteSettingFmt(HofSection, RowKey("VALS(%i)", i), "(%ld,%i,%i,%i,%i)", row.score, row.year,
                    row.month, row.day, row.level);
    CopyCut(Settings.SettingsBuf, row.nick, UserNameLength);
    WriteSetting(HofSection, RowKey("NICK(%i)", i));
  }
  EndWriteBatch();
}

void TrimBlanks(LPSTR text) {
  LPSTR start = text;
  while (*start == ' ' || *start == '\t') ++start;
  size_t length = std::strlen(start);
  while (length > 0 && (start[length - 1] == ' ' || start[length - 1] == '\t')) --length;
  std::memmove(text, start, length);
  text[length] = '\0';
}
