#!/usr/bin/env bash
# Processor use of the desktop program over one whole game (181 s) under a private Xvfb:
# the clock ticks of user and system time from /proc/PID/stat, and how often it woke up.
# A key is typed every half second, as a player would.
# Usage: bench/game.sh [BIN_DIR]
set -euo pipefail
bin=${1:-build/bin}
settings=$(dirname "$0")/../tests/scripts/gallery_game.ini
source "$(dirname "$0")/../tests/desktop/game_session.sh"

ticks() { awk '{print $14 + $15}' /proc/$pid/stat; }
wakeups() { awk '/^voluntary_ctxt_switches/ {print $2}' /proc/$pid/status; }
t0=$(ticks) w0=$(wakeups) s0=$(date +%s.%N)
for _ in $(seq 360); do
  xdotool key a
  sleep 0.5
done
t1=$(ticks) w1=$(wakeups) s1=$(date +%s.%N)
hz=$(getconf CLK_TCK)
awk -v t=$((t1 - t0)) -v hz="$hz" -v s0="$s0" -v s1="$s1" -v w=$((w1 - w0)) \
  'BEGIN { printf "game over %.1f s: %.2f %% of one core (%d ticks of %d a second), %d wakeups\n", s1 - s0, 100 * t / hz / (s1 - s0), t, hz, w }'
