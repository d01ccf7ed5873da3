# Sourced by the desktop game test and the game benchmark: copies the desktop program from
# $bin with the settings file $settings into a fresh directory, starts it on a private Xvfb,
# opens the recent user with the mouse (its item's place in the File menu at the main
# window's default size) and starts a game with the menu keys. Sets dir, pid and DISPLAY;
# everything is stopped and removed at exit (private_display.sh).
source "$(dirname "${BASH_SOURCE[0]}")/private_display.sh"
cp "$bin"/zembrapp "$bin"/zembrapp.dat "$bin"/libzempix.so "$dir"/
cp "$settings" "$dir"/zembrapp.ini

"$dir/zembrapp" 2>/dev/null &
pid=$!
# Polls a condition for at most 30 seconds: the program runs on the real clock of a machine
# that may be busy, so every step waits for what it leads to rather than for a fixed time.
await() {
  for _ in $(seq 300); do "$@" && return 0; sleep 0.1; done
  echo "timed out waiting for: $*" >&2
  return 1
}
# A click given before the program takes input is lost: it is given again until what it
# leads to shows (UNTIL), for at most 30 seconds.
click_until() {
  local x=$1 y=$2
  shift 2
  for _ in $(seq 15); do
    xdotool mousemove --window "$window" "$x" "$y" click 1
    for _ in $(seq 20); do "$@" && return 0; sleep 0.1; done
  done
  echo "timed out waiting for: $*" >&2
  return 1
}
shown() { xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }
# The window of this name has the keyboard: keys typed before the program gives a new
# window the focus would go to the one behind it.
focused() {
  local shown_window
  shown_window=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1) &&
    [ -n "$shown_window" ] && [ "$(xdotool getwindowfocus 2>/dev/null)" = "$shown_window" ]
}
main_window() { window=$(xdotool search --onlyvisible --pid "$pid" --name "^Zembra for Windows" 2>/dev/null | head -1) && [ -n "$window" ]; }
maximised() {
  local width
  width=$(xdotool getwindowgeometry "$window" | awk '/Geometry/ {split($2, g, "x"); print g[1]}')
  [ "$width" -ge 1000 ]
}
await main_window
# The File menu's drop-down is a window of its own: the recent user's item is clicked once it
# is up (its place at the main window's default size).
dropped_down() { [ "$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l)" -ge 2 ]; }
click_until 11 11 dropped_down
xdotool mousemove --window "$window" 33 142 click 1
await shown "Zembra for Windows - Ann"
xdotool key alt+g d  # Games > Divaro Vuzevid, which maximises the main window
await maximised
