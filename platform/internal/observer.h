// What the layer tells whoever watches the run: a message box or dialog opened or closed,
// help asked for, a print job's course. The headless backend writes these as the harness's
// event lines; the desktop build has nobody watching, and every event costs it a call.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win16.h"

namespace plat {

enum class PrintOutcome { Done, Aborted, Failed };

class Observer {
 public:
  virtual ~Observer() = default;

  // A message box opened: its caption and text, its buttons' labels in order (without the
  // mnemonic's '&'), and its icon's name ("hand", "question", "exclamation", "asterisk"),
  // null when it has none.
  virtual void box_opened(std::string_view /*caption*/, std::string_view /*text*/,
                          const std::vector<std::string>& /*buttons*/, const char* /*icon*/) {}
  // A dialog box was shown; it was destroyed with the value given to EndDialog (0 when it
  // was not ended), or, a modeless one, with no result.
  virtual void dialog_opened(std::string_view /*caption*/) {}
  virtual void dialog_closed(std::string_view /*caption*/, std::optional<int> /*result*/) {}
  // The program asked the help viewer for a file with a help command (WinHelp).
  virtual void help_asked(std::string_view /*file*/, WORD /*command*/) {}
  // A print job started; a band of its page was drawn and the job's abort procedure is
  // about to be asked whether to go on; the job ended.
  virtual void print_started(std::string_view /*document*/) {}
  virtual void print_band_drawn() {}
  virtual void print_ended(std::string_view /*document*/, PrintOutcome /*outcome*/) {}
};

// The backend's observer (Backend::observer).
Observer& observer();

}  // namespace plat
