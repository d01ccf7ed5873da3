#!/usr/bin/env bash
# Configures and builds one configuration: scripts/build.sh [release|asan|fuzz]
# (fuzz: the fuzz targets alone, with clang, into build-fuzz/fuzz/)
# With ZEM_WERROR=ON in the environment (as scripts/test.sh sets it) a warning fails the build;
# ZEM_JOBS sets the number of parallel jobs (default: one per processor).
set -euo pipefail
cd "$(dirname "$0")/.."
config=${1:-release}
targets=()
case "$config" in
  release) dir=build; flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo) ;;
  asan) dir=build-asan; flags=(-DCMAKE_BUILD_TYPE=Debug -DZEM_SANITIZE=ON) ;;
  fuzz) dir=build-fuzz; targets=(--target fuzz_targets)
        flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEM_FUZZ=ON
               -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++) ;;
  *) echo "build.sh: unknown configuration $config" >&2; exit 2 ;;
esac
cmake -S . -B "$dir" "${flags[@]}" -DZEM_WERROR="${ZEM_WERROR:-OFF}" >/dev/null
cmake --build "$dir" -j "${ZEM_JOBS:-$(nproc)}" "${targets[@]}"
