#!/usr/bin/env bash
# Instructions per keystroke inside a line, in the whole program: callgrind counts two
# headless runs that open Ann's workspace (statistics and keyboard shown) and start lesson 1;
# one then types the first 49 keys of its first line at four keys a second, the other waits
# the same virtual time. The difference over 49 is the cost of a keystroke, with the timers
# of that time taken out. Takes some twenty seconds.
# Usage: bench/keystroke.sh [BIN_DIR]
set -euo pipefail
bin=${1:-build/bin}
keys='asdf\sjkl;\sasdf\sjkl;\sfdsa\s;lkj\sfdsa\s;lkj\sasdf\sjkl;'
count=49
pace=250
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

# Prints the instructions that callgrind counts over one run of the given script lines, in a
# directory of its own named LABEL.
instructions() {
  local run=$dir/$1
  shift
  mkdir "$run"
  cp "$bin"/zembrapp-headless "$bin"/zembrapp.dat "$bin"/libzempix.so "$run"/
  cat >"$run/zembrapp.ini" <<'EOF'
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
  printf '%s\n' start 'menu 111' 'menu 301' "$@" quit >"$run/script"
  valgrind --tool=callgrind --callgrind-out-file="$run/out" \
    "$run/zembrapp-headless" --dir "$run" "$run/script" >/dev/null 2>&1
  awk '/^totals:/ {print $2}' "$run/out"
}

# The counts move by some ten thousand from run to run (the comparisons of file names in the
# program's random directory): each is the median of three runs.
median3() {
  local label=$1 runs=()
  shift
  for i in 1 2 3; do runs+=("$(instructions "$label$i" "$@")"); done
  printf '%s\n' "${runs[@]}" | sort -n | sed -n 2p
}
typed=$(median3 typed "pace $pace" "type $keys")
waited=$(median3 waited "wait $((count * pace))")
echo "instructions, typed run: $typed; waiting run: $waited"
echo "instructions per keystroke: $(((typed - waited) / count))"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
