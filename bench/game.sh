#!/usr/bin/env bash
# Processor use of the desktop program's typing game under a private Xvfb: the clock ticks of
# user and system time from /proc/PID/stat over the game's first SECONDS seconds (its whole
# game lasts 181 s), and how often it woke up, with a key typed every half second as a
# player would. When TuxType (Debian's tuxtype) is installed, its Fish Cascade (Easy, Short
# Words, windowed) is measured the same way in the same run, each on an Xvfb of its own, the
# two alternating which goes first over ROUNDS rounds; the ratio of their totals follows.
# Usage: bench/game.sh [BIN_DIR] [SECONDS] [ROUNDS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bin=${1:-build/bin}
seconds=${2:-60}
rounds=${3:-3}
settings=$here/../tests/scripts/gallery_game.ini
tuxtype=/usr/games/tuxtype
hz=$(getconf CLK_TCK)

# Types a key every half second for $seconds seconds into the program $pid on $DISPLAY;
# prints its processor ticks and voluntary context switches over that time.
measure() {
  local t0 w0 t1 w1
  ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
  wakeups() { awk '/^voluntary_ctxt_switches/ {print $2}' "/proc/$pid/status"; }
  t0=$(ticks) w0=$(wakeups)
  for _ in $(seq $((seconds * 2))); do
    xdotool key a
    sleep 0.5
  done
  t1=$(ticks) w1=$(wakeups)
  echo $((t1 - t0)) $((w1 - w0))
}

# Each round runs in a subshell of its own: the session's Xvfb and program end with it.
zembrapp() (
  source "$here/../tests/desktop/game_session.sh"
  measure
)

TuxType() (
  source "$here/../tests/desktop/private_display.sh"
  HOME=$dir "$tuxtype" -w >/dev/null 2>&1 &
  pid=$!
  for _ in $(seq 300); do xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1 && break; sleep 0.1; done
  sleep 3
  # Fish Cascade, Easy, Short Words: the first item of each menu.
  for _ in 1 2 3; do
    xdotool key Return
    sleep 2
  done
  measure
)

# Ticks over SECONDS as a share of one core.
percent() { awk -v t="$1" -v hz="$hz" -v s="$2" 'BEGIN { printf "%.2f", 100 * t / hz / s }'; }
[ -x "$tuxtype" ] && programs=(zembrapp TuxType) || programs=(zembrapp)
declare -A total_ticks total_wakeups
for round in $(seq "$rounds"); do
  order=("${programs[@]}")
  if ((round % 2 == 0)); then order=($(printf '%s\n' "${programs[@]}" | tac)); fi
  for which in "${order[@]}"; do
    read -r t w < <("$which")
    total_ticks[$which]=$((${total_ticks[$which]:-0} + t))
    total_wakeups[$which]=$((${total_wakeups[$which]:-0} + w))
    echo "round $round, $which: $(percent "$t" "$seconds") % of one core ($t ticks of $hz a second), $w wakeups"
  done
done
for which in "${programs[@]}"; do
  t=${total_ticks[$which]}
  echo "$which over $rounds x $seconds s: $(percent "$t" $((rounds * seconds))) % of one core, $((${total_wakeups[$which]} / rounds)) wakeups a round"
done
if [ -x "$tuxtype" ]; then
  echo "ratio (zembrapp / TuxType): $(awk -v a="${total_ticks[zembrapp]}" -v b="${total_ticks[TuxType]}" 'BEGIN { printf "%.2f", b ? a / b : 0 }')"
fi
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
