#!/usr/bin/env bash
# Start-up of the desktop program against its floor, measured in the same rounds: the time
# from exec to the first frame on the display of zembrapp and of a bare SDL2 program that
# opens a window of the same size and shows one frame (bench/bare_window.c, built here),
# started alternately, ROUNDS times each, under a private Xvfb; and the peak resident memory
# of each at its first screen. Prints the medians and the ratio of the medians.
# Usage: bench/startup.sh [BIN_DIR] [ROUNDS]
# Run as root, the programs run as BENCH_USER (default nobody) with a home of their own:
# libX11 keeps its parsed compose table only for a user who is not root.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bin=${1:-build/bin}
rounds=${2:-9}
dir=$(mktemp -d)
xvfb=
trap '[ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; rm -rf "$dir"' EXIT
cp "$bin"/zembrapp "$bin"/zembrapp.dat "$bin"/libzempix.so "$dir"/
# shellcheck disable=SC2046  # sdl2-config prints several words on purpose
cc -O2 -o "$dir/bare_window" "$here/bare_window.c" $(sdl2-config --cflags --libs)
mkdir "$dir/home"

as_user=()
if [ "$(id -u)" = 0 ]; then
  user=${BENCH_USER:-nobody}
  chown -R "$user:$(id -gn "$user")" "$dir"
  as_user=(setpriv --reuid="$(id -u "$user")" --regid="$(id -g "$user")" --clear-groups)
fi

mkfifo "$dir/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 3>"$dir/display" >/dev/null 2>&1 &
xvfb=$!
read -r number <"$dir/display"
display=:$number

# Runs a program as the person would start it: a clean environment and a home of its own.
# Called in the background only: the program replaces the shell there, so that $! is its id.
run() {
  exec env -i PATH="$PATH" HOME="$dir/home" LANG="${LANG:-C.UTF-8}" DISPLAY="$display" \
    ZEMBRA_FIRST_FRAME_FILE="$dir/frame" "${as_user[@]}" "$@"
}

# Starts one program; prints the milliseconds to its first frame and its peak resident KiB.
measure() {
  rm -f "$dir/frame"
  local start pid
  start=$(date +%s.%N)
  run "$@" &
  pid=$!
  for _ in $(seq 500); do [ -s "$dir/frame" ] && break; sleep 0.01; done
  sleep 0.5
  local peak
  peak=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  awk -v s="$start" -v peak="$peak" '{printf "%.1f %s\n", ($1 - s) * 1000, peak}' "$dir/frame"
}

# The main window's size, from a first start that also makes the program's files and caches
# and brings both programs into the page cache; it is not counted.
run "$dir/zembrapp" &
pid=$!
sleep 1.5
window=$(DISPLAY=$display xdotool search --pid "$pid" | head -1)
size=$(DISPLAY=$display xdotool getwindowgeometry "$window" | awk '/Geometry:/ {sub("x", " ", $2); print $2}')
kill "$pid"
wait "$pid" 2>/dev/null || true
read -r width height <<<"$size"
measure "$dir/bare_window" "$width" "$height" >/dev/null

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
ours=() floor=() our_peak=() floor_peak=()
for round in $(seq "$rounds"); do
  # Alternate which goes first, so that neither always follows the other.
  for which in $(if ((round % 2)); then echo floor ours; else echo ours floor; fi); do
    if [ "$which" = ours ]; then
      read -r ms kib < <(measure "$dir/zembrapp")
      ours+=("$ms") our_peak+=("$kib")
    else
      read -r ms kib < <(measure "$dir/bare_window" "$width" "$height")
      floor+=("$ms") floor_peak+=("$kib")
    fi
  done
done
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
m_ours=$(median "${ours[@]}") m_floor=$(median "${floor[@]}")
echo "window: ${width} x ${height}, ${rounds} rounds"
echo "first frame, zembrapp: $m_ours ms (runs: ${ours[*]})"
echo "first frame, bare SDL2 window: $m_floor ms (runs: ${floor[*]})"
echo "first frame ratio (zembrapp / bare window): $(awk -v a="$m_ours" -v b="$m_floor" 'BEGIN {printf "%.2f", a / b}')"
echo "peak resident, zembrapp: $(median "${our_peak[@]}") KiB (runs: ${our_peak[*]})"
echo "peak resident, bare SDL2 window: $(median "${floor_peak[@]}") KiB"
# Other work on the machine delays a start by whole scheduling slices: say how busy it was.
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
