// The headless run's time: a tick count that moves only when the script lets time pass,
// and a local date and time that moves with it.
#pragma once

#include <cstdint>
#include <ctime>

namespace plat::headless {

class VirtualClock {
 public:
  // `start_tick` is what the tick count reads at start; `start_date` the local time then.
  void reset(uint32_t start_tick, std::time_t start_date);

  uint32_t tick() const { return static_cast<uint32_t>(start_tick_ + elapsed_ms_); }
  std::time_t local_time() const {
    return start_date_ + static_cast<std::time_t>(elapsed_ms_ / 1000);
  }
  // Moves the clock forward to `tick` (modulo 2^32, so a wrap is a step forward).
  void advance_to(uint32_t tick) { elapsed_ms_ += static_cast<uint32_t>(tick - this->tick()); }

 private:
  uint32_t start_tick_ = 0;
  std::time_t start_date_ = 0;
  uint64_t elapsed_ms_ = 0;  // can pass 2^32: the date keeps counting after the tick wraps
};

// Where a wait from `now` to `target` stops next: at the next timer due inside
// (now, target], else at `target`. Ticks compare modulo 2^32, as `target - now` is the
// rest of the wait.
uint32_t next_stop(uint32_t now, uint32_t target, bool has_due, uint32_t due);

}  // namespace plat::headless
