#!/usr/bin/env bash
# Processor use of the idle desktop program over SECONDS seconds under a private Xvfb: the
# clock ticks of user and system time from /proc/PID/stat, and how often it woke up.
# Usage: bench/idle.sh [BIN_DIR] [SETTINGS_FILE] [SECONDS]
# With a settings file (tests/scripts/*.ini), the first recent user of the File menu is
# opened first, so that the session's one-second timer runs; that takes xdotool and the
# menu's places in the main window at its default size.
set -euo pipefail
bin=${1:-build/bin}
settings=${2:-}
seconds=${3:-10}
dir=$(mktemp -d)
pid=
finish() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$dir"
}
trap finish EXIT
cp "$bin"/zembrapp "$bin"/zembrapp.dat "$bin"/libzempix.so "$dir"/
[ -n "$settings" ] && cp "$settings" "$dir"/zembrapp.ini
mkfifo "$dir/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 3>"$dir/display" >/dev/null 2>&1 &
xvfb=$!
read -r number <"$dir/display"
display=:$number

DISPLAY=$display "$dir/zembrapp" &
pid=$!
sleep 1.5
if [ -n "$settings" ]; then
  window=$(DISPLAY=$display xdotool search --pid "$pid" | head -1)
  DISPLAY=$display xdotool mousemove --window "$window" 11 11 click 1
  sleep 0.5
  DISPLAY=$display xdotool mousemove --window "$window" 33 142 click 1
  sleep 1
fi
ticks() { awk '{print $14 + $15}' /proc/$pid/stat; }
wakeups() { awk '/^voluntary_ctxt_switches/ {print $2}' /proc/$pid/status; }
t0=$(ticks) w0=$(wakeups)
sleep "$seconds"
t1=$(ticks) w1=$(wakeups)
echo "idle over ${seconds} s: $((t1 - t0)) ticks of $(getconf CLK_TCK) a second, $((w1 - w0)) wakeups"
