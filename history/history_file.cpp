// history_file.cpp: the history file's rows as CSV text, and the file appended and read.
#include "history/history_file.h"

#include <cerrno>
#include <cstring>

#include "app/app_state.h"
#include "app/error_report.h"
#include "settings/settings_file.h"
#include "settings/user_record.h"

const LPCSTR HistoryKindNames[HistoryKindCount] = {"lesson", "test", "drill"};

namespace {

constexpr char LineEnd = '\n';
constexpr char Quote = '"';
constexpr char Separator = ',';
constexpr UINT ReadChunkSize = 4096;
constexpr UINT FileNotFound = 2;  // OFSTRUCT's error number of a missing file
// What an append puts after a last line cut short before its own row: the quote makes the
// cut line a row that never parses (a quote inside an unquoted field, or a field left
// open), so that a half-written figure is never read as a whole one.
constexpr char CloseCutLine[] = "\"\n";

// Windows-1252 characters 0x80 to 0x9F as Unicode code points; 0 where the code page has
// none (written as the replacement character).
constexpr WORD Cp1252High[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                 0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
constexpr WORD ReplacementChar = 0xFFFD;

// Set once a failed append has been told, cleared by the next append that succeeds.
struct HistoryFileRec {
  bool writeFailureShown = false;
};
HistoryFileRec HistoryFile;

// ---- Writing text ------------------------------------------------------------------------

// Appends the UTF-8 form of one Windows-1252 character.
LPSTR PutUtf8(LPSTR out, unsigned char c) {
  WORD code = c;
  if (c >= 0x80 && c < 0xA0) code = Cp1252High[c - 0x80] ? Cp1252High[c - 0x80] : ReplacementChar;
  if (code < 0x80) {
    *out++ = static_cast<char>(code);
  } else if (code < 0x800) {
    *out++ = static_cast<char>(0xC0 | (code >> 6));
    *out++ = static_cast<char>(0x80 | (code & 0x3F));
  } else {
    *out++ = static_cast<char>(0xE0 | (code >> 12));
    *out++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (code & 0x3F));
  }
  return out;
}

bool NeedsQuotes(LPCSTR text) { return std::strpbrk(text, ",\"\r\n") != nullptr; }

// ---- Reading text ------------------------------------------------------------------------

// One field of a line: its text (quotes undone) copied into a buffer of size bytes.
struct FieldCursor {
  LPCSTR at;
  LPCSTR end;
};

// Reads the next field into out; FALSE for a quote out of place or a field too long. After
// the last field the cursor stands past the end.
bool NextField(FieldCursor& cursor, LPSTR out, int16_t size) {
  int16_t n = 0;
  LPCSTR p = cursor.at;
  if (p < cursor.end && *p == Quote) {
    for (++p;; ++p) {
      if (p >= cursor.end) return false;  // the quote is never closed
      if (*p == Quote) {
        if (p + 1 < cursor.end && p[1] == Quote) {
          ++p;
        } else {
          ++p;
          break;
        }
      }
      if (n >= size - 1) return false;
      out[n++] = *p;
    }
    if (p < cursor.end && *p != Separator) return false;  // text after the closing quote
  } else {
    for (; p < cursor.end && *p != Separator; ++p) {
      if (*p == Quote || n >= size - 1) return false;
      out[n++] = *p;
    }
  }
  out[n] = '\0';
  cursor.at = p + 1;  // past the separator, or past the end after the last field
  return true;
}

// A decimal number of digits only within [low, high].
bool ParseNumber(LPCSTR text, DWORD low, DWORD high, DWORD& out) {
  if (!*text) return false;
  DWORD value = 0;
  for (LPCSTR p = text; *p; ++p) {
    if (*p < '0' || *p > '9') return false;
    value = value * 10 + static_cast<DWORD>(*p - '0');
    if (value > high) return false;
  }
  if (value < low) return false;
  out = value;
  return true;
}

bool ParseShort(LPCSTR text, DWORD low, DWORD high, int16_t& out) {
  DWORD value;
  if (!ParseNumber(text, low, high, value)) return false;
  out = static_cast<int16_t>(value);
  return true;
}

// "YYYY-MM-DDTHH:MM:SS" exactly.
bool ParseDate(LPCSTR text, HistoryRow& row) {
  if (std::strlen(text) != 19) return false;
  char parts[6][5] = {};
  const int16_t starts[6] = {0, 5, 8, 11, 14, 17};
  const int16_t lengths[6] = {4, 2, 2, 2, 2, 2};
  const char marks[6] = {'-', '-', 'T', ':', ':', '\0'};
  for (int16_t i = 0; i < 6; ++i) {
    std::memcpy(parts[i], text + starts[i], lengths[i]);
    if (text[starts[i] + lengths[i]] != marks[i]) return false;
  }
  return ParseShort(parts[0], 1900, 9999, row.year) && ParseShort(parts[1], 1, 12, row.month) &&
         ParseShort(parts[2], 1, 31, row.day) && ParseShort(parts[3], 0, 23, row.hour) &&
         ParseShort(parts[4], 0, 59, row.minute) && ParseShort(parts[5], 0, 60, row.second);
}

bool ParseLevel(LPCSTR text, char& level) {
  if (std::strlen(text) != 1 || std::strchr("BIA", text[0]) == nullptr) return false;
  level = text[0];
  return true;
}

bool ParseKind(LPCSTR text, int16_t& kind) {
  for (int16_t k = 0; k < HistoryKindCount; ++k) {
    if (std::strcmp(text, HistoryKindNames[k]) == 0) {
      kind = k;
      return true;
    }
  }
  return false;
}

// ---- The file ----------------------------------------------------------------------------

void ReportHistoryWriteFailure(int error) {
  if (HistoryFile.writeFailureShown) return;
  HistoryFile.writeFailureShown = true;
  char dir[120];  // what the 256-character message has room for beside its words
  if (GetDesktopPathName(Settings.ModuleDir, dir, sizeof dir) == 0) {
    std::strncpy(dir, Settings.ModuleDir, sizeof dir - 1);
    dir[sizeof dir - 1] = '\0';
  }
  ShowFmtMessage(ProgramTitle,
                 "%s could not add this result to your history in %s: %s. The lesson's "
                 "statistics are kept as before.",
                 ProgramTitle, dir, std::strerror(error));
}

// The open file's last byte is not a line end: the last line was cut short.
bool EndsInCutLine(HFILE file) {
  const LONG size = _llseek(file, 0, SeekFromEnd);
  if (size <= 0) return false;
  char last = LineEnd;
  _llseek(file, size - 1, SeekFromStart);
  _lread(file, &last, 1);
  _llseek(file, 0, SeekFromEnd);
  return last != LineEnd;
}

// Opens the file to append to, made with its header line (put into text) when missing.
HFILE OpenForAppend(LPCSTR name, LPSTR text, int16_t& used) {
  OFSTRUCT ofs;
  HFILE file = OpenFile(name, &ofs, OF_READWRITE);
  if (file != HFILE_ERROR) {
    if (EndsInCutLine(file)) {
      std::memcpy(text, CloseCutLine, sizeof CloseCutLine - 1);
      used = sizeof CloseCutLine - 1;
    }
    return file;
  }
  if (ofs.nErrCode != FileNotFound) return HFILE_ERROR;  // there, but not to be written
  file = OpenFile(name, &ofs, OF_CREATE | OF_READWRITE);
  if (file == HFILE_ERROR) return file;
  used = static_cast<int16_t>(std::strlen(HistoryHeader));
  std::memcpy(text, HistoryHeader, used);
  text[used++] = LineEnd;
  return file;
}

// Feeds one complete line to the reader's callback, or counts it skipped.
void TakeLine(LPCSTR line, int16_t length, bool first, HistoryRowFn take, void* context,
              HistoryReadResult& result) {
  if (length > 0 && line[length - 1] == '\r') --length;
  if (first && length == static_cast<int16_t>(std::strlen(HistoryHeader)) &&
      std::memcmp(line, HistoryHeader, length) == 0) {
    return;
  }
  if (length == 0) return;  // a blank line holds no row
  HistoryRow row;
  if (ParseHistoryRow(line, length, row)) {
    ++result.rows;
    if (take) take(row, line, length, context);
  } else {
    ++result.skipped;
  }
}

}  // namespace

// ---- Rows as text ------------------------------------------------------------------------

LPSTR PutCsvText(LPSTR out, LPCSTR text) {
  const bool quoted = NeedsQuotes(text);
  if (quoted) *out++ = Quote;
  for (LPCSTR p = text; *p; ++p) {
    if (*p == Quote) *out++ = Quote;
    out = PutUtf8(out, static_cast<unsigned char>(*p));
  }
  if (quoted) *out++ = Quote;
  return out;
}

int16_t FormatHistoryRow(const HistoryRow& row, LPSTR out) {
  char* p = out;
  p +=
      wsprintf(p, "%04i-%02i-%02iT%02i:%02i:%02i,%c,%s,%i,", row.year, row.month, row.day, row.hour,
               row.minute, row.second, row.level, HistoryKindNames[row.kind], row.number);
  char title[HistoryTitleChars + 1];
  std::strncpy(title, row.title, HistoryTitleChars);
  title[HistoryTitleChars] = '\0';
  p = PutCsvText(p, title);
  p += wsprintf(p, ",%lu,%lu,%lu,%lu,%lu,%lu,%lu", row.seconds, row.keystrokes, row.errors, row.wpm,
                row.cwpm, row.accuracy, row.completion);
  *p = '\0';
  return static_cast<int16_t>(p - out);
}

BOOL ParseHistoryRow(LPCSTR line, int16_t length, HistoryRow& row) {
  FieldCursor cursor = {line, line + length};
  char field[HistoryColumns][HistoryTitleSize];
  for (auto& f : field) {
    if (cursor.at > cursor.end || !NextField(cursor, f, HistoryTitleSize)) return FALSE;
  }
  if (cursor.at <= cursor.end) return FALSE;  // more than twelve fields
  DWORD* figures[] = {&row.seconds, &row.keystrokes, &row.errors,    &row.wpm,
                      &row.cwpm,    &row.accuracy,   &row.completion};
  constexpr int16_t FirstFigure = 5;
  for (int16_t i = 0; i < static_cast<int16_t>(sizeof figures / sizeof figures[0]); ++i) {
    if (!ParseNumber(field[FirstFigure + i], 0, HistoryFigureLimit, *figures[i])) return FALSE;
  }
  std::strcpy(row.title, field[4]);
  return ParseDate(field[0], row) && ParseLevel(field[1], row.level) &&
         ParseKind(field[2], row.kind) && ParseShort(field[3], 0, 999, row.number) &&
         row.errors <= row.keystrokes && row.accuracy <= 100 && row.completion <= 100;
}

void SetHistoryDate(HistoryRow& row, std::time_t when) {
  const std::tm* local = std::localtime(&when);
  row.year = static_cast<int16_t>(local->tm_year + 1900);
  row.month = static_cast<int16_t>(local->tm_mon + 1);
  row.day = static_cast<int16_t>(local->tm_mday);
  row.hour = static_cast<int16_t>(local->tm_hour);
  row.minute = static_cast<int16_t>(local->tm_min);
  row.second = static_cast<int16_t>(local->tm_sec);
}

// ---- The file ----------------------------------------------------------------------------

void FormatHistoryFileName(LPSTR name, int16_t slot) {
  wsprintf(name, "%s%s%02i%s", static_cast<LPCSTR>(Settings.ModuleDir), "USER", slot, "HI.CSV");
}

BOOL AppendHistoryRowTo(int16_t slot, const HistoryRow& row) {
  char name[HistoryNameSize];
  FormatHistoryFileName(name, slot);
  // The cut-line closing, the header of a new file and the row, written at once.
  char text[sizeof CloseCutLine + HistoryLineSize * 2];
  int16_t used = 0;
  errno = 0;
  const HFILE file = OpenForAppend(name, text, used);
  if (file == HFILE_ERROR) return FALSE;
  used = static_cast<int16_t>(used + FormatHistoryRow(row, text + used));
  text[used++] = LineEnd;
  const bool written = _lwrite(file, text, static_cast<UINT>(used)) == static_cast<UINT>(used);
  _lclose(file);
  return written;
}

BOOL AppendHistoryRow(const HistoryRow& row) {
  if (AppendHistoryRowTo(User.CurUser, row)) {
    HistoryFile.writeFailureShown = false;
    return TRUE;
  }
  ReportHistoryWriteFailure(errno ? errno : EIO);
  return FALSE;
}

void DeleteHistoryFile(int16_t slot) {
  char name[HistoryNameSize];
  OFSTRUCT ofs;
  FormatHistoryFileName(name, slot);
  OpenFile(name, &ofs, OF_DELETE);
}

HistoryReadResult ReadHistoryFile(int16_t slot, HistoryRowFn take, void* context) {
  HistoryReadResult result = {0, 0, FALSE};
  char name[HistoryNameSize];
  OFSTRUCT ofs;
  FormatHistoryFileName(name, slot);
  const HFILE file = OpenFile(name, &ofs, OF_READ);
  if (file == HFILE_ERROR) return result;
  result.opened = TRUE;
  static char chunk[ReadChunkSize];
  static char line[HistoryLineSize];
  int16_t length = 0;
  bool tooLong = false;
  bool first = true;
  for (;;) {
    const UINT got = _lread(file, chunk, ReadChunkSize);
    if (got == 0 || got == static_cast<UINT>(-1)) break;
    for (UINT i = 0; i < got; ++i) {
      if (chunk[i] != LineEnd) {
        if (length < HistoryLineSize) {
          line[length++] = chunk[i];
        } else {
          tooLong = true;
        }
        continue;
      }
      if (tooLong) {
        ++result.skipped;
      } else {
        TakeLine(line, length, first, take, context, result);
      }
      first = false;
      length = 0;
      tooLong = false;
    }
  }
  _lclose(file);
  return result;  // a last line without its line end was cut short: it is no row
}
