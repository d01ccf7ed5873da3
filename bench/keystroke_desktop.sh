#!/usr/bin/env bash
# Instructions per keystroke on the desktop, the whole path inside the program: the X events
# through SDL, the lesson's logic and painting, and the copy into the desktop window. The
# desktop build runs under callgrind on a private Xvfb with Ann's workspace open and lesson 1
# started; xdotool types the keys of bench/keystroke.sh (the first line, the space that ends
# it, the rest of the lesson but its last key) at one key each 250 ms, after a phase as long
# as the line with no key. Callgrind writes its counts at each phase boundary
# (callgrind_control, taken at the program's next wake-up: the session timer's second at the
# latest); a phase's count minus the waiting phase's rate for its length is the cost of its
# keystrokes. The real clock makes these figures vary by a few per cent from run to run.
# bench/keystroke.sh's figures for the same keys without a display follow.
# Usage: bench/keystroke_desktop.sh [BIN_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bin=${1:-build/bin}
source "$here/lesson_keys.sh"
pace=250
source "$here/../tests/desktop/private_display.sh"
cp "$bin"/zembrapp "$bin"/zembrapp.dat "$bin"/libzempix.so "$dir"/
cp "$here/../tests/scripts/lesson_whole.ini" "$dir/zembrapp.ini"

valgrind --tool=callgrind --callgrind-out-file="$dir/out" "$dir/zembrapp" >/dev/null 2>&1 &
pid=$!
await() {
  for _ in $(seq 600); do "$@" && return 0; sleep 0.1; done
  echo "timed out waiting for: $*" >&2
  exit 1
}
titled() { xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }
await titled "Zembra for Windows"
sleep 2
# File > Ann (below New, Open, Update, Delete, Close and a line), then the first lesson.
xdotool key --delay 200 alt+f Down Down Down Down Down Return
await titled "Zembra for Windows - Ann"
xdotool key --delay 200 alt+l Return
sleep 3

# Each phase ends with a second of rest, so that its last key is done before the counts are
# written; the counts are written when the program next wakes.
phase_no=0
starts=()
dump() {
  callgrind_control -d "$pid" >/dev/null 2>&1
  phase_no=$((phase_no + 1))
  await test -s "$dir/out.$phase_no"
  starts+=("$(date +%s.%N)")
}
typing() { xdotool type --delay "$pace" "$1"; sleep 1; }
dump
sleep "$(awk -v n=${#line} -v p=$pace 'BEGIN { print n * p / 1000 + 1 }')"
dump
typing "$line"
dump
typing "$line_end"
dump
typing "$rest"
dump
# out.2: waiting; out.3: the line; out.4: its end; out.5: the rest.
count() { awk '/^totals:/ {print $2}' "$dir/out.$1"; }
seconds() { awk -v a="${starts[$(($1 - 2))]}" -v b="${starts[$(($1 - 1))]}" 'BEGIN { print b - a }'; }
rate=$(awk -v n="$(count 2)" -v s="$(seconds 2)" 'BEGIN { print n / s }')
# Instructions per key of phases FROM..TO typing KEYS keys, the idle rate taken out.
per_key() {
  local sum=0 time=0
  for p in $(seq "$1" "$2"); do
    sum=$((sum + $(count "$p")))
    time=$(awk -v t="$time" -v s="$(seconds "$p")" 'BEGIN { print t + s }')
  done
  awk -v n="$sum" -v t="$time" -v r="$rate" -v k="$3" 'BEGIN { printf "%d", (n - r * t) / k }'
}
all=$((${#line} + 1 + ${#rest}))
echo "desktop, instructions a second with no key: ${rate%.*}"
echo "desktop, instructions per keystroke: $(per_key 3 3 ${#line})"
echo "desktop, instructions per line end: $(per_key 4 4 1)"
echo "desktop, instructions per keystroke over the whole lesson ($all keys): $(per_key 3 5 $all)"
echo "logic and painting alone, on the headless screen (bench/keystroke.sh):"
"$here/keystroke.sh" "$bin"
