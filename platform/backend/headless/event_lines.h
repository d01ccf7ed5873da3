// The harness's event lines for what the layer does (docs/harness.md): `box`,
// `dialog-open`, `dialog-close`, `help`, `print-start` and `print-end`. Each line goes to
// report() without its newline; the headless backend writes it out, test backends keep it.
#pragma once

#include <string_view>

#include "platform/internal/observer.h"

namespace plat::headless {

class EventLines : public Observer {
 public:
  virtual void report(std::string_view line) = 0;

  void box_opened(std::string_view caption, std::string_view text,
                  const std::vector<std::string>& buttons, const char* icon) override;
  void dialog_opened(std::string_view caption) override;
  void dialog_closed(std::string_view caption, std::optional<int> result) override;
  void help_asked(std::string_view file, WORD command) override;
  void print_started(std::string_view document) override;
  void print_ended(std::string_view document, PrintOutcome outcome) override;
};

}  // namespace plat::headless
