#!/usr/bin/env bash
# Instructions per keystroke in the program's logic and painting (the headless screen, no
# display): one headless run under callgrind opens Ann's workspace (statistics and keyboard
# shown) and starts lesson 1, then waits 49 x 250 ms of virtual time, then types the first 49
# keys of the lesson's first line, the space that ends the line, and the rest of the lesson
# but its last key, at one key each 250 ms. Callgrind writes its counts at each phase
# boundary (the `dump title` lines); a phase's count minus the waiting phase's share for as
# many keys is the cost of its keystrokes with the timers of that time taken out. All phases
# run in the same process after the same start, so the start's own variation (fontconfig's
# hashing) and the work of quitting do not enter the figures, and they repeat to the
# instruction. bench/keystroke_desktop.sh measures the same keys on the desktop.
# Usage: bench/keystroke.sh [BIN_DIR]
set -euo pipefail
bin=${1:-build/bin}
source "$(dirname "$0")/lesson_keys.sh"
count=${#line}
rest_count=${#rest}
pace=250
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

cp "$bin"/zembrapp-headless "$bin"/zembrapp.dat "$bin"/libzempix.so "$dir"/
cp "$(dirname "$0")/../tests/scripts/lesson_whole.ini" "$dir/zembrapp.ini"
typed() { echo "type ${1// /\\s}"; }
printf '%s\n' start 'menu 111' 'menu 301' 'dump title' "wait $((count * pace))" 'dump title' \
  "pace $pace" "$(typed "$line")" 'dump title' "$(typed "$line_end")" 'dump title' \
  "$(typed "$rest")" 'dump title' quit >"$dir/script"
valgrind --tool=callgrind --dump-before='plat::headless::ScriptRunner::carry_out_dump*' \
  --callgrind-out-file="$dir/out" "$dir/zembrapp-headless" --dir "$dir" "$dir/script" >/dev/null 2>&1
# out.1: the start; out.2: the waiting phase; out.3: the line; out.4: its end; out.5: the rest.
phase() { awk '/^totals:/ {print $2}' "$dir/out.$1"; }
waited=$(phase 2) typed=$(phase 3) ended=$(phase 4) rested=$(phase 5)
# A phase's keystrokes with the waiting phase's share for as many keys taken out.
per_key() { echo $((($1 - waited * $2 / count) / $2)); }
all=$((count + 1 + rest_count))
echo "instructions, waiting phase: $waited; typing phase ($count keys): $typed"
echo "instructions per keystroke: $(per_key "$typed" "$count")"
echo "instructions per line end: $(per_key "$ended" 1)"
echo "instructions per keystroke over the whole lesson ($all keys): $(per_key $((typed + ended + rested)) "$all")"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
