#!/usr/bin/env bash
# Builds the release configuration and its Debian package: build/packages/zembra_*.deb.
# Install it with: apt-get install ./build/packages/zembra_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh release
(cd build && cpack -G DEB)
