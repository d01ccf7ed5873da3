#!/usr/bin/env bash
# Instructions per keystroke inside a line, in the whole program: one headless run under
# callgrind opens Ann's workspace (statistics and keyboard shown) and starts lesson 1, then
# waits 49 x 250 ms of virtual time, then types the first 49 keys of the lesson's first line
# at one key each 250 ms. Callgrind writes its counts at each phase boundary (the `dump title`
# lines); the typing phase minus the waiting phase, over 49, is the cost of a keystroke with
# the timers of that time taken out. Both phases run in the same process after the same
# start, so the start's own variation (fontconfig's hashing) and the work of quitting do
# not enter the figure, and it repeats to the instruction.
# Usage: bench/keystroke.sh [BIN_DIR]
set -euo pipefail
bin=${1:-build/bin}
keys='asdf\sjkl;\sasdf\sjkl;\sfdsa\s;lkj\sfdsa\s;lkj\sasdf\sjkl;'
count=49
pace=250
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

cp "$bin"/zembrapp-headless "$bin"/zembrapp.dat "$bin"/libzempix.so "$dir"/
cat >"$dir/zembrapp.ini" <<'EOF'
[CONFIG]
BOX=(0,20,20,660,520)
USERS=(0)
MRU=(0)
[USER(0)]
NAME=Ann
GOAL=(0)
LEVEL=(3)
FONT=(1)
OPTS=(1,1,0,0)
MAXS=(0,0)
COLORS=(10,11,0,14,15,0)
EOF
printf '%s\n' start 'menu 111' 'menu 301' 'dump title' "wait $((count * pace))" 'dump title' \
  "pace $pace" "type $keys" 'dump title' quit >"$dir/script"
valgrind --tool=callgrind --dump-before='plat::headless::ScriptRunner::carry_out_dump*' \
  --callgrind-out-file="$dir/out" "$dir/zembrapp-headless" --dir "$dir" "$dir/script" >/dev/null 2>&1
# out.1: the start; out.2: the waiting phase; out.3: the typing phase.
phase() { awk '/^totals:/ {print $2}' "$dir/out.$1"; }
waited=$(phase 2) typed=$(phase 3)
echo "instructions, waiting phase: $waited; typing phase ($count keys): $typed"
echo "instructions per keystroke: $(((typed - waited) / count))"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
