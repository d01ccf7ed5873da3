#include "modal_answers.h"

#include <gtest/gtest.h>

#include <utility>

#include "platform/backend/headless/dumps.h"
#include "platform/internal/inspect.h"

namespace testsupport {

namespace {

// Ends the topmost modal window through OK or Cancel, whichever it has.
void CloseTopmost() {
  HWND box = plat::inspect::topmost_modal();
  SendMessage(box, WM_COMMAND, IDOK, 0);
  // Cancel is sent only if OK left this same window topmost, so a window beneath it is not
  // cancelled by mistake.
  if (plat::inspect::topmost_modal() == box) SendMessage(box, WM_COMMAND, IDCANCEL, 0);
}

void PressOrClose(const std::string& label) {
  std::string why;
  if (plat::inspect::press(label, why)) return;
  ADD_FAILURE() << "cannot press " << label << ": " << why;
  CloseTopmost();
}

}  // namespace

void ModalAnswers::Press(const std::string& label) {
  answers_.push_back([label] { PressOrClose(label); });
}

void ModalAnswers::Answer(std::function<void()> action) { answers_.push_back(std::move(action)); }

bool ModalAnswers::AnswerTopmost() {
  if (!plat::inspect::topmost_modal()) return false;
  std::string dump, why;
  plat::headless::dump_dialog(dump, why);
  seen_.push_back(dump);
  if (!answers_.empty()) {
    auto action = std::move(answers_.front());
    answers_.pop_front();
    action();
  } else if (unasked_ == Unasked::PressOk) {
    PressOrClose("OK");
  } else {
    ADD_FAILURE() << "a modal window nobody expected:\n" << dump;
    CloseTopmost();
  }
  return true;
}

void ModalAnswers::Clear() {
  answers_.clear();
  seen_.clear();
}

}  // namespace testsupport
