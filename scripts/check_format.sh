#!/usr/bin/env bash
# Fails, naming the files, when a C++ source of the tree differs from what clang-format makes
# of it with the tree's .clang-format.
set -euo pipefail
cd "$(dirname "$0")/.."
bad=$(git ls-files '*.cpp' '*.h' | while read -r f; do
  clang-format --dry-run "$f" 2>&1 | grep -q . && echo "$f"
done || true)
if [ -n "$bad" ]; then
  echo "check_format: not formatted with clang-format (run clang-format -i on them):" >&2
  echo "$bad" >&2
  exit 1
fi
echo "check_format: every source formatted"
