#!/usr/bin/env bash
# Wake-ups of the desktop program around a beep, under a private Xvfb with SDL's dummy audio
# driver standing in for a sound server (an open device plays silence and wakes the program):
# a game is started and a key no word starts beeps; the program's wake-ups a second (all its
# threads) and its thread count are printed at once after the beep and three seconds later,
# when the device should be closed again and only the game's own ticks remain.
# Usage: bench/beep_wakeups.sh [BIN_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bin=${1:-build/bin}
settings=$here/../tests/scripts/gallery_game.ini
export SDL_AUDIODRIVER=dummy
source "$here/../tests/desktop/game_session.sh"

wakeups() {
  local total=0 f
  for f in /proc/"$pid"/task/*/status; do
    total=$((total + $(awk '/^voluntary_ctxt_switches/ {print $2}' "$f")))
  done
  echo "$total"
}
measure() {
  local before after
  before=$(wakeups)
  sleep 1
  after=$(wakeups)
  echo "$1: $((after - before)) wake-ups a second, $(ls /proc/"$pid"/task | wc -l) threads"
}
xdotool key z  # no word starts with it: a beep
sleep 0.2
measure "just after the beep"
sleep 3
measure "three seconds later"
