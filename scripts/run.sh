#!/usr/bin/env bash
# Sets up the machine, builds the program and starts it on the desktop.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh release
exec build/bin/zembrapp "$@"
