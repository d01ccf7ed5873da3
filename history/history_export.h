// history_export.h: the history as CSV for others to read: a user's rows, or every user's
// with a first column `user`, written from the command line (`--export-history NAME|--all
// [FILE]`) or by the History window's Export... button into the documents folder; and the
// open user's rows as the harness's `dump history` report.
#pragma once

#include "platform/win16.h"

// The exit status of a command-line job.
enum ExportStatus : int16_t {
  ExportDone = 0,
  ExportWriteFailed = 1,
  ExportBadCommand = 2,  // a bad command line or an unknown user
};

// WinMain's job of the command line (cmdLine not empty): the export it names. A message on
// standard error for each failure.
int16_t RunCommandLineJob(HINSTANCE instance, LPCSTR cmdLine);

// Writes the open user's history to zembra-history-NAME.csv in the documents folder and
// says in a box where, or why it could not.
void ExportHistoryToDocuments(HWND owner);

// Registers `dump history` with the harness.
void RegisterHistoryReport();
