#include "platform/backend/headless/virtual_clock.h"

namespace plat::headless {

void VirtualClock::reset(uint32_t start_tick, std::time_t start_date) {
  start_tick_ = start_tick;
  start_date_ = start_date;
  elapsed_ms_ = 0;
}

uint32_t next_stop(uint32_t now, uint32_t target, bool has_due, uint32_t due) {
  const uint32_t rest = target - now;
  const uint32_t until_due = due - now;
  // A timer due now (or overdue) is the loop's to deliver; it does not hold the wait.
  if (has_due && until_due != 0 && until_due <= rest) return due;
  return target;
}

}  // namespace plat::headless
