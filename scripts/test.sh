#!/usr/bin/env bash
# Sets up the machine, builds both configurations with warnings as errors and runs every
# test in each, then builds the fuzz targets and runs each briefly over its seeds.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
echo "== format"
scripts/check_format.sh
echo "== layers"
python3 scripts/check_layers.py
for config in release asan; do
  ZEM_WERROR=ON scripts/build.sh "$config"
  dir=build; [ "$config" = asan ] && dir=build-asan
  echo "== tests: $config"
  ctest --test-dir "$dir" --output-on-failure -j "${ZEM_JOBS:-$(nproc)}"
  echo "== desktop test: $config"
  python3 tests/desktop/desktop_test.py "$dir/bin" tests/scripts/lesson_menu_keys.script \
    tests/scripts/lesson_menu_keys.ini tests/scripts/layout_german_test.script \
    tests/scripts/layout_german_test.ini
done

# ---- The installed program and its Debian package, from the release build ----
echo "== tests: install and package"
scripts/test_install.sh build

# ---- The fuzz targets, each run briefly over its seeds ----
echo "== fuzz targets: short runs"
scripts/build.sh fuzz
scripts/fuzz.sh --runs 2000
