#!/usr/bin/env bash
# The typing game on the desktop build, as a person plays it: the middle lane's first word
# is typed with real key events, Control > Cancel ends the game, a nick name is typed into
# the entry dialog, and Enter closes it and then the table. The settings file must then
# hold the score with the nick name.
# Usage: tests/desktop/gallery_game.sh BIN_DIR SETTINGS_FILE
set -euo pipefail
bin=$1
settings=$2
source "$(dirname "$0")/game_session.sh"

xdotool type --delay 100 dad
xdotool key alt+c c  # Control > Cancel ends the game: the score qualifies
await focused "Hall of Fame Entry"
xdotool type --delay 50 "Player One"
xdotool key Return
await focused "Divaro Vuzevid - Hall of Fame"
xdotool key Return
# The program takes the events in their order, however slowly: wait for the table's save.
stored() {
  grep -qxF "HOFF=(1)" "$dir/zembrapp.ini" && grep -qxF "NICK(0)=Player One" "$dir/zembrapp.ini" &&
    grep -qE '^VALS\(0\)=\(150,[0-9]{4},[0-9]+,[0-9]+,3\)$' "$dir/zembrapp.ini"
}
for _ in $(seq 200); do
  if stored; then
    echo "a game played, its score stored with the nick name"
    exit 0
  fi
  sleep 0.1
done
echo "the settings file lacks the score 150 with the nick name Player One:" >&2
cat "$dir/zembrapp.ini" >&2
exit 1
