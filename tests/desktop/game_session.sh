# Sourced by the desktop game test and the game benchmark: copies the desktop program from
# $bin with the settings file $settings into a fresh directory, starts it on a private Xvfb,
# opens the recent user with the mouse (its item's place in the File menu at the main
# window's default size) and starts a game with the menu keys. Sets dir, pid and DISPLAY;
# everything is stopped and removed at exit. The program is killed outright: a message box
# still open (the refusal after a game that scored nothing) keeps it from ending on SIGTERM.
dir=$(mktemp -d)
pid= xvfb=
finish() {
  if [ -n "$pid" ]; then kill -KILL "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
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
window=
for _ in $(seq 50); do
  window=$(xdotool search --pid "$pid" 2>/dev/null | head -1) && [ -n "$window" ] && break
  sleep 0.1
done
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep 0.5; }
click 11 11    # File
click 33 142   # the recent user
xdotool key alt+g
sleep 0.3
xdotool key d  # Games > Divaro Vuzevid
sleep 1
