#!/usr/bin/env bash
# Runs every fuzz target of build-fuzz/fuzz (scripts/build.sh fuzz), four at a time:
#   scripts/fuzz.sh [SECONDS]    each target for SECONDS (default 600), growing its corpus in
#                                build-fuzz/corpus/NAME
#   scripts/fuzz.sh --runs N     each target for N runs after its seeds (the short runs of
#                                scripts/test.sh), in a scratch corpus
# Seeds are tests/fuzz/corpus/NAME; a finding is written to build-fuzz/findings/NAME and the
# script exits 1. Each target's output (executions, coverage) goes to build-fuzz/logs/NAME.log.
# FUZZ_BUILD names another build directory, for example a copy that a long run keeps using
# while the tree is rebuilt.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${FUZZ_BUILD:-build-fuzz}
bin=$build/fuzz
[ -d "$bin" ] || { echo "fuzz.sh: build the targets first: scripts/build.sh fuzz" >&2; exit 2; }

limit=(-max_total_time="${1:-600}")
scratch=""
if [ "${1:-}" = "--runs" ]; then
  limit=(-runs="${2:?--runs needs a number}")
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
fi

# The largest input each target is given: the biggest seed and some room.
declare -A max_len=([bmp]=40000 [help]=40000 [lesson_data]=70000 [profile]=4096
                    [script]=8192 [settings]=4096 [text_layout]=10002 [history]=8192)

# fontconfig keeps what it read of its configuration for the life of the process.
export LSAN_OPTIONS=suppressions=$PWD/tests/fuzz/lsan.supp

run_one() {
  local name=$1 corpus
  corpus=${scratch:-$build}/corpus/$name
  mkdir -p "$corpus" "$build/findings/$name" "$build/logs"
  if "$bin/fuzz_$name" "${limit[@]}" -max_len="${max_len[$name]}" -timeout=20 -rss_limit_mb=2048 \
       -print_final_stats=1 -artifact_prefix="$build/findings/$name/" \
       "$corpus" "tests/fuzz/corpus/$name" >"$build/logs/$name.log" 2>&1; then
    echo "fuzz $name: $(grep -o 'stat::number_of_executed_units: [0-9]*' "$build/logs/$name.log" | grep -o '[0-9]*$') runs," \
         "$(grep -o 'cov: [0-9]* ft: [0-9]*' "$build/logs/$name.log" | tail -1)"
  else
    echo "fuzz $name: FOUND something, see $build/logs/$name.log and $build/findings/$name" >&2
    return 1
  fi
}
status=0
running=0
for target in "$bin"/fuzz_*; do
  name=${target##*/fuzz_}
  run_one "$name" &
  running=$((running + 1))
  if [ "$running" -ge 4 ]; then
    wait -n || status=1
    running=$((running - 1))
  fi
done
while [ "$running" -gt 0 ]; do
  wait -n || status=1
  running=$((running - 1))
done
exit $status
