# Sourced by the desktop test scripts and benchmarks: a fresh directory $dir and a private
# Xvfb as $DISPLAY. At exit the program started as $pid is killed outright (a message box
# still open keeps it from ending on SIGTERM), the Xvfb stopped and the directory removed.
dir=$(mktemp -d)
pid= xvfb=
finish() {
  if [ -n "$pid" ]; then kill -KILL "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; fi
  rm -rf "$dir"
}
trap finish EXIT
exec 3< <(Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp 2>/dev/null)
xvfb=$!
read -r number <&3
export DISPLAY=:$number
