#!/usr/bin/env bash
# Processor use of the desktop program over one whole game (181 s) under a private Xvfb:
# the clock ticks of user and system time from /proc/PID/stat, and how often it woke up.
# A key is typed every half second, as a player would. Takes xdotool and the place of the
# recent user's item in the File menu of the main window at its default size.
# Usage: bench/game.sh [BIN_DIR]
set -euo pipefail
bin=${1:-build/bin}
dir=$(mktemp -d)
pid= xvfb=
finish() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; fi
  rm -rf "$dir"
}
trap finish EXIT
cp "$bin"/zembrapp "$bin"/zembrapp.dat "$bin"/libzempix.so "$dir"/
cp "$(dirname "$0")/../tests/scripts/gallery_game.ini" "$dir"/zembrapp.ini
exec 3< <(Xvfb -displayfd 1 -screen 0 1024x768x24 2>/dev/null)
xvfb=$!
read -r number <&3
export DISPLAY=:$number

"$dir/zembrapp" &
pid=$!
sleep 1.5
window=$(xdotool search --pid "$pid" | head -1)
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep 0.5; }
click 11 11    # File
click 33 142   # the recent user
xdotool key alt+g  # Games
sleep 0.3
xdotool key d      # Divaro Vuzevid
sleep 0.5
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
