// How the tests answer the modal windows (message boxes, dialogs) the program opens, as a
// person at the screen would: whenever the loop is idle with a modal window up, the next
// queued answer is given to the topmost one. A window with no answer queued is pressed OK
// or counted a failure, as the test chose; a button that cannot be pressed is a failure too.
// Either failure closes the window, so that a failing test does not hang.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace testsupport {

class ModalAnswers {
 public:
  enum class Unasked { PressOk, Fail };
  explicit ModalAnswers(Unasked unasked) : unasked_(unasked) {}

  // Queues pressing the button of this label at the next modal window.
  void Press(const std::string& label);
  // Queues any action for the next modal window.
  void Answer(std::function<void()> action);
  // For an idle moment: answers the topmost modal window; false when none is up.
  bool AnswerTopmost();
  void Clear();

  size_t Waiting() const { return answers_.size(); }
  // The dump of each modal window answered, in order.
  const std::vector<std::string>& Seen() const { return seen_; }

 private:
  Unasked unasked_;
  std::deque<std::function<void()>> answers_;
  std::vector<std::string> seen_;
};

}  // namespace testsupport
