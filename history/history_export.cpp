// history_export.cpp: the history written out as CSV: from the command line, from the
// History window, and as the harness's report.
#include "history/history_export.h"

#include <cerrno>
#include <cstring>

#include "app/activity.h"
#include "app/app_state.h"
#include "app/report_text.h"
#include "history/history_file.h"
#include "settings/settings_file.h"
#include "settings/user_record.h"

namespace {

constexpr LPCSTR ExportOption = "--export-history";
constexpr LPCSTR AllUsersOption = "--all";
constexpr LPCSTR UserColumn = "user,";
constexpr LPCSTR ExportCaption = "Export History";
constexpr int16_t ArgumentSize = 256;
constexpr UINT OutBufferSize = 8192;

// Output gathered into large writes; failed is set by the first write that does not go
// through, after which nothing more is written.
struct CsvOut {
  HFILE file;
  UINT used;
  bool failed;
  char buffer[OutBufferSize];
};

void Flush(CsvOut& out) {
  if (out.used && !out.failed && _lwrite(out.file, out.buffer, out.used) != out.used) {
    out.failed = true;
  }
  out.used = 0;
}

void Put(CsvOut& out, LPCSTR text, UINT length) {
  if (out.used + length + 1 > OutBufferSize) Flush(out);
  if (length + 1 > OutBufferSize) return;  // no row is that long
  std::memcpy(out.buffer + out.used, text, length);
  out.used += length;
}

void PutLine(CsvOut& out, LPCSTR text, UINT length) {
  Put(out, text, length);
  Put(out, "\n", 1);
}

// A row's text, after the user's field when every user is written.
struct RowSink {
  CsvOut* out;
  char user[UserNameLength * 3 + 4];
  UINT userLength;
};

void WriteRow(const HistoryRow&, LPCSTR text, int16_t length, void* context) {
  RowSink& sink = *static_cast<RowSink*>(context);
  Put(*sink.out, sink.user, sink.userLength);
  PutLine(*sink.out, text, static_cast<UINT>(length));
}

void WriteSlotRows(CsvOut& out, int16_t slot, bool withUser) {
  RowSink sink = {&out, {}, 0};
  if (withUser) {
    LPSTR end = PutCsvText(sink.user, User.UserName);
    *end++ = ',';
    sink.userLength = static_cast<UINT>(end - sink.user);
  }
  ReadHistoryFile(slot, WriteRow, &sink);
}

void WriteHeader(CsvOut& out, bool withUser) {
  if (withUser) Put(out, UserColumn, static_cast<UINT>(std::strlen(UserColumn)));
  PutLine(out, HistoryHeader, static_cast<UINT>(std::strlen(HistoryHeader)));
}

// ---- The command line --------------------------------------------------------------------

// The next argument, bare or in double quotes with a quote inside doubled; FALSE at the end
// or for one longer than size - 1.
bool NextArgument(LPCSTR& p, LPSTR out, int16_t size) {
  while (*p == ' ') ++p;
  if (!*p) return false;
  int16_t n = 0;
  const bool quoted = *p == '"';
  if (quoted) ++p;
  for (; *p; ++p) {
    if (quoted && *p == '"') {
      if (p[1] != '"') {
        ++p;
        break;
      }
      ++p;
    } else if (!quoted && *p == ' ') {
      break;
    }
    if (n >= size - 1) return false;
    out[n++] = *p;
  }
  out[n] = '\0';
  return true;
}

bool SameName(LPCSTR a, LPCSTR b) {
  for (; *a && *b; ++a, ++b) {
    const char x = *a >= 'a' && *a <= 'z' ? static_cast<char>(*a - 32) : *a;
    const char y = *b >= 'a' && *b <= 'z' ? static_cast<char>(*b - 32) : *b;
    if (x != y) return false;
  }
  return *a == *b;
}

// Reads the name of each user in turn into User.UserName; the slot of the one named, or -1.
int16_t FindUser(LPCSTR name) {
  for (int16_t slot = 0; slot < MaxUsers; ++slot) {
    if (User.UsersInUse[slot] != 1) continue;
    User.CurUser = slot;
    ReadUserName();
    if (SameName(User.UserName, name)) return slot;
  }
  return -1;
}

void Complain(LPCSTR text, LPCSTR detail) {
  char message[ArgumentSize + 128];
  const int16_t n = wsprintf(message, "zembrapp: %s%s\n", text, detail);
  _lwrite(StandardErrorFile, message, static_cast<UINT>(n));
}

int16_t ExportTo(HFILE file, LPCSTR who) {
  static CsvOut out;
  out.file = file;
  out.used = 0;
  out.failed = false;
  const bool all = std::strcmp(who, AllUsersOption) == 0;
  WriteHeader(out, all);
  if (all) {
    for (int16_t slot = 0; slot < MaxUsers; ++slot) {
      if (User.UsersInUse[slot] != 1) continue;
      User.CurUser = slot;
      ReadUserName();
      WriteSlotRows(out, slot, true);
    }
  } else {
    WriteSlotRows(out, User.CurUser, false);
  }
  Flush(out);
  return out.failed ? ExportWriteFailed : ExportDone;
}

// The user file name part: letters, digits, '-', '_' and '.' as they are, anything else '_'.
void SafeFilePart(LPSTR out, LPCSTR name) {
  for (; *name; ++name) {
    const char c = *name;
    const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '_' || c == '.';
    *out++ = kept ? c : '_';
  }
  *out = '\0';
}

void ReportHistory(ReportLineFn line) {
  struct Lines {
    static void Row(const HistoryRow&, LPCSTR text, int16_t length, void* context) {
      char row[2 * HistoryLineSize + 8] = "row\t";
      PutReportField(row + 4, text, length);
      (*static_cast<ReportLineFn*>(context))(row);
    }
  };
  if (Modes.Activity == ActivityNoUser) {
    line("history\t0\t0");
    return;
  }
  // Counted first, so that the count line comes before the rows.
  const HistoryReadResult counts = ReadHistoryFile(User.CurUser, nullptr, nullptr);
  char head[48];
  wsprintf(head, "history\t%lu\t%lu", counts.rows, counts.skipped);
  line(head);
  ReadHistoryFile(User.CurUser, Lines::Row, &line);
}

}  // namespace

int16_t RunCommandLineJob(HINSTANCE instance, LPCSTR cmdLine) {
  char option[ArgumentSize], who[ArgumentSize], file[ArgumentSize];
  LPCSTR p = cmdLine;
  if (!NextArgument(p, option, ArgumentSize) || std::strcmp(option, ExportOption) != 0 ||
      !NextArgument(p, who, ArgumentSize)) {
    Complain("the command line asks for nothing this program does: ", cmdLine);
    return ExportBadCommand;
  }
  const bool toFile = NextArgument(p, file, ArgumentSize);
  App.AppInstance = instance;
  FormSettingsPath();
  ReadUserList();
  if (std::strcmp(who, AllUsersOption) != 0 && FindUser(who) < 0) {
    Complain("there is no user named ", who);
    return ExportBadCommand;
  }
  HFILE out = StandardOutputFile;
  if (toFile) {
    OFSTRUCT ofs;
    out = OpenFile(file, &ofs, OF_CREATE | OF_WRITE);
    if (out == HFILE_ERROR) {
      Complain("cannot write ", file);
      return ExportWriteFailed;
    }
  }
  const int16_t status = ExportTo(out, who);
  if (toFile && _lclose(out) != 0) return ExportWriteFailed;
  if (status != ExportDone) Complain("the history could not be written out", "");
  return status;
}

void ExportHistoryToDocuments(HWND owner) {
  char dir[OFS_MAXPATHNAME];
  char safe[UserNameLength + 1];
  char name[OFS_MAXPATHNAME + UserNameLength + 32];
  SafeFilePart(safe, User.UserName);
  if (GetDocumentsDirectory(dir, sizeof dir) == 0) {
    MessageBox(owner, "Your history could not be saved: there is no documents folder.",
               ExportCaption, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  wsprintf(name, "%s\\zembra-history-%s.csv", dir, safe);
  OFSTRUCT ofs;
  errno = 0;
  const HFILE file = OpenFile(name, &ofs, OF_CREATE | OF_WRITE);
  const int16_t status =
      file == HFILE_ERROR ? static_cast<int16_t>(ExportWriteFailed) : ExportTo(file, User.UserName);
  if (file != HFILE_ERROR) _lclose(file);
  char shown[OFS_MAXPATHNAME + UserNameLength + 32];
  if (GetDesktopPathName(name, shown, sizeof shown) == 0) std::strcpy(shown, name);
  char text[sizeof shown + 96];
  if (status == ExportDone) {
    wsprintf(text, "Your history was saved as\n%s", shown);
    MessageBox(owner, text, ExportCaption, MB_OK | MB_ICONASTERISK);
  } else {
    wsprintf(text, "Your history could not be saved as\n%s\n%s", shown,
             std::strerror(errno ? errno : EIO));
    MessageBox(owner, text, ExportCaption, MB_OK | MB_ICONEXCLAMATION);
  }
}

void RegisterHistoryReport() { RegisterReport("history", ReportHistory); }
