#!/usr/bin/env bash
# The typing game on the desktop build, as a person plays it: under a private Xvfb the
# recent user is opened with the mouse, Games > Divaro Vuzevid is chosen with the menu
# keys, the middle lane's first word is typed with real key events, Control > Cancel ends
# the game, a nick name is typed into the entry dialog, and Enter closes it and then the
# table. The settings file must then hold the score with the nick name.
# Usage: tests/desktop/gallery_game.sh BIN_DIR SETTINGS_FILE
set -euo pipefail
bin=$1
settings=$2
dir=$(mktemp -d)
pid= xvfb=
finish() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; fi
  rm -rf "$dir"
}
trap finish EXIT
cp "$bin"/zembrapp "$bin"/zembrapp.dat "$bin"/libzempix.so "$dir"/
cp "$settings" "$dir"/zembrapp.ini
exec 3< <(Xvfb -displayfd 1 -screen 0 1024x768x24 2>/dev/null)
xvfb=$!
read -r number <&3
export DISPLAY=:$number

"$dir/zembrapp" 2>/dev/null &
pid=$!
for _ in $(seq 50); do
  window=$(xdotool search --pid "$pid" 2>/dev/null | head -1) && [ -n "$window" ] && break
  sleep 0.1
done
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep 0.5; }
click 11 11    # File
click 33 142   # the recent user, Ann
xdotool key alt+g  # Games
sleep 0.3
xdotool key d      # Divaro Vuzevid
sleep 1
xdotool type --delay 100 dad
sleep 0.5
xdotool key alt+c  # Control
sleep 0.3
xdotool key c      # Cancel
sleep 1
xdotool type --delay 50 "Player One"
xdotool key Return
sleep 1
xdotool key Return
sleep 1
for line in "HOFF=(1)" "NICK(0)=Player One"; do
  if ! grep -qxF "$line" "$dir/zembrapp.ini"; then
    echo "the settings file lacks $line:" >&2
    cat "$dir/zembrapp.ini" >&2
    exit 1
  fi
done
grep -qE '^VALS\(0\)=\(150,[0-9]{4},[0-9]+,[0-9]+,3\)$' "$dir/zembrapp.ini" || {
  echo "the settings file lacks the score 150:" >&2
  cat "$dir/zembrapp.ini" >&2
  exit 1
}
echo "a game played, its score stored with the nick name"
