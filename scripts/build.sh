#!/usr/bin/env bash
# Configures and builds one configuration: scripts/build.sh [release|asan]
# With ZEM_WERROR=ON in the environment (as scripts/test.sh sets it) a warning fails the build.
set -euo pipefail
cd "$(dirname "$0")/.."
config=${1:-release}
case "$config" in
  release) dir=build; flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo) ;;
  asan) dir=build-asan; flags=(-DCMAKE_BUILD_TYPE=Debug -DZEM_SANITIZE=ON) ;;
  *) echo "build.sh: unknown configuration $config" >&2; exit 2 ;;
esac
cmake -S . -B "$dir" "${flags[@]}" -DZEM_WERROR="${ZEM_WERROR:-OFF}" >/dev/null
cmake --build "$dir" -j "$(nproc)"
