#!/usr/bin/env bash
# Start-up time to the first frame on the display, and peak memory, of the desktop program:
# median of RUNS starts under a private Xvfb. Usage: bench/startup.sh [BIN_DIR] [RUNS]
set -euo pipefail
bin=${1:-build/bin}
runs=${2:-5}
dir=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$dir"' EXIT
cp "$bin"/zembrapp "$bin"/zembrapp.dat "$bin"/libzempix.so "$dir"/
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1024x768x24 >/dev/null 2>&1 &
xvfb=$!
sleep 1

frames=() peaks=()
for _ in $(seq "$runs"); do
  rm -f "$dir/frame" "$dir/zembrapp.lck"
  start=$(date +%s.%N)
  DISPLAY=$display ZEMBRA_FIRST_FRAME_FILE="$dir/frame" "$dir/zembrapp" &
  pid=$!
  for _ in $(seq 200); do [ -s "$dir/frame" ] && break; sleep 0.01; done
  sleep 0.5
  peaks+=("$(awk '/VmHWM/ {print $2}' /proc/$pid/status)")
  kill "$pid"; wait "$pid" 2>/dev/null || true
  frames+=("$(awk -v s="$start" '{printf "%.1f", ($1 - s) * 1000}' "$dir/frame")")
done
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
echo "first frame: $(median "${frames[@]}") ms (runs: ${frames[*]})"
echo "peak resident: $(median "${peaks[@]}") KiB (runs: ${peaks[*]})"
# Other work on the machine delays the start by whole scheduling slices: say how busy it was.
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
