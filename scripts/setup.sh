#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build, run and test the program.
# Idempotent: does nothing (and needs no network) when everything is there.
set -euo pipefail

packages=(
  g++ cmake make pkg-config
  libsdl2-dev libfreetype-dev libfontconfig-dev libcairo2-dev libcups2-dev libpng-dev
  libxkbcommon-dev libxkbcommon-x11-dev xkb-data libx11-data
  libgtest-dev libgmock-dev libbenchmark-dev libspeechd-dev
  speech-dispatcher speech-dispatcher-espeak-ng
  fonts-liberation fonts-liberation2 fonts-dejavu-core fonts-urw-base35
  poppler-utils xvfb xdotool valgrind x11-xkb-utils cups-daemon cups-client
  openbox x11-utils x11-apps x11-xserver-utils wmctrl
  desktop-file-utils appstream dpkg-dev file strace lintian xdg-user-dirs
  clang libclang-rt-14-dev clang-format
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "setup: installing ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
