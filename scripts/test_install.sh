#!/usr/bin/env bash
# The installed program: installs a build into a staging directory and checks the layout,
# the desktop entry, the AppStream data, the icons, the command lines and the course
# builder; builds the Debian package and lists it; and starts the installed program under
# Xvfb with a fresh home directory until its first frame, to see where its files go.
# Usage: scripts/test_install.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
work=$(mktemp -d)
xvfb="" program=""
# The program, started under strace when it can trace ($program is then the tracer).
tracing=1
traced() {
  if [ -n "$tracing" ]; then cat "/proc/$program/task/$program/children" 2>/dev/null
  else echo "$program"; fi
}
cleanup() {
  if [ -n "$program" ]; then kill $(traced) "$program" 2>/dev/null || true; fi
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "install test: $*" >&2; exit 1; }

# ---- The staged install and its layout -------------------------------------------------------
stage=$work/stage
DESTDIR=$stage cmake --install "$build" --prefix /usr >/dev/null
usr=$stage/usr
icon_sizes=(16 32 48 64 128 256)
library=lib/$(gcc -print-multiarch)/zembra/libzempix.so
expected=(
  bin/zembrapp bin/zembrapp-make-course "$library"
  share/zembra/zembrapp.dat share/zembra/zembrapp.hlp
  share/zembra/course/beginner.txt share/zembra/course/intermediate.txt
  share/zembra/course/advanced.txt
  share/applications/org.zembra.zembrapp.desktop
  share/metainfo/org.zembra.zembrapp.metainfo.xml
  share/man/man1/zembrapp.1.gz share/man/man1/zembrapp-make-course.1.gz
  share/doc/zembra/copyright share/doc/zembra/changelog.gz
)
for size in "${icon_sizes[@]}"; do
  expected+=("share/icons/hicolor/${size}x${size}/apps/zembrapp.png")
done
diff <(printf '%s\n' "${expected[@]}" | sort) \
     <(cd "$usr" && find . -type f | sed 's|^\./||' | sort) ||
  fail "the installed files differ from the layout (< expected, > installed)"

for size in "${icon_sizes[@]}"; do
  file "$usr/share/icons/hicolor/${size}x${size}/apps/zembrapp.png" |
    grep -q "PNG image data, $size x $size, 8-bit/color RGBA" ||
    fail "the ${size}-pixel icon is not a $size x $size PNG"
done
desktop=$usr/share/applications/org.zembra.zembrapp.desktop
desktop-file-validate "$desktop" || fail "the desktop entry does not validate"
grep -qx 'Icon=zembrapp' "$desktop" && grep -qx 'Exec=zembrapp' "$desktop" ||
  fail "the desktop entry does not name the installed program and icon"
appstreamcli validate --no-net "$usr/share/metainfo/org.zembra.zembrapp.metainfo.xml" >/dev/null ||
  fail "the AppStream data does not validate"
zcat "$usr/share/man/man1/zembrapp.1.gz" | grep -q '^\.SH FILES' ||
  fail "the manual page has no FILES section"

# ---- Command lines ---------------------------------------------------------------------------
[ "$("$usr/bin/zembrapp" --version)" = "Zembra for Windows 1.3" ] || fail "--version"
"$usr/bin/zembrapp" --help | grep -q -- '--dir DIR' || fail "--help"
"$usr/bin/zembrapp" --help | grep -q -- '--zoom N' || fail "--help of --zoom"
for args in "--bogus" "--dir" "--dir $work --dir $work" "$work" "--zoom" "--zoom 0" "--zoom 4" \
  "--zoom 2x" "--zoom 2 --zoom 2"; do
  status=0
  "$usr/bin/zembrapp" $args >"$work/out" 2>"$work/err" || status=$?
  [ "$status" = 2 ] && [ ! -s "$work/out" ] && grep -q '^usage: zembrapp' "$work/err" ||
    fail "the bad command line '$args' ends with status $status, not 2 and its usage"
done
status=0; "$usr/bin/zembrapp" --dir "$work/missing" 2>"$work/err" || status=$?
[ "$status" = 1 ] && grep -q "$work/missing" "$work/err" ||
  fail "a missing --dir directory is not reported"

# The installed builder makes the installed course from the installed sources.
"$usr/bin/zembrapp-make-course" --help | grep -q '^usage: zembrapp-make-course OUT' ||
  fail "builder --help"
course=$usr/share/zembra/course
"$usr/bin/zembrapp-make-course" "$work/own.dat" "$course/beginner.txt" "$course/intermediate.txt" \
  "$course/advanced.txt"
cmp -s "$work/own.dat" "$usr/share/zembra/zembrapp.dat" ||
  fail "the builder does not remake the installed course"

# ---- The Debian package ----------------------------------------------------------------------
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/packages/zembra_*_"$(dpkg --print-architecture)".deb)
echo "== package $deb"
dpkg-deb --info "$deb" | sed -n '/Package:/,/Description:/p'
dpkg-deb --contents "$deb"
diff <(printf '%s\n' "${expected[@]}" | sort) \
     <(dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./usr/||' | sort) ||
  fail "the package's files differ from the layout"
dpkg-deb --field "$deb" Depends | grep -q 'libsdl2-2.0-0' ||
  fail "the package's dependencies were not worked out"
[ -z "$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | grep -E 'postinst|postrm|preinst|prerm')" ] ||
  fail "the package has maintainer scripts"
[ "$(zcat "$usr/share/doc/zembra/changelog.gz" | dpkg-parsechangelog -l - -S Version)" = \
  "$(dpkg-deb --field "$deb" Version)" ] ||
  fail "the changelog's latest entry is not the package's version"
# Debian's own checks of a package: no error and no warning.
status=0; lintian --fail-on error,warning "$deb" >"$work/lintian" 2>&1 || status=$?
grep -v '^running with root privileges' "$work/lintian" || true
[ "$status" = 0 ] || fail "lintian finds errors or warnings in the package"

# ---- The installed program on a display ------------------------------------------------------
if ! strace -qq -o /dev/null true 2>/dev/null; then
  tracing=""
  echo "install test: strace cannot trace here, so the files the program opens go unchecked"
fi
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
display=:$(cat "$work/display")

# Polls until a condition holds, for at most 30 seconds; the program runs on a real clock.
await() {
  for _ in $(seq 300); do "$@" && return 0; sleep 0.1; done
  return 1
}

# Starts the installed program with HOME, XDG_DATA_HOME (empty: unset) and the options that
# follow, its file opens traced, and waits for its first frame.
start_program() {
  local home=$1 xdg=$2
  shift 2
  rm -f "$work/frame" "$work/trace"
  mkdir -p "$home"
  env -u XDG_DATA_HOME HOME="$home" ${xdg:+XDG_DATA_HOME="$xdg"} DISPLAY="$display" \
    ZEMBRA_FIRST_FRAME_FILE="$work/frame" \
    ${tracing:+strace -f -qq -e trace=openat -e signal=none -o "$work/trace"} \
    "$usr/bin/zembrapp" "$@" &
  program=$!
  await test -s "$work/frame" || fail "no first frame"
}

# Makes a new user NAME as a person would, with the keyboard: File > New, the name, Enter.
new_user() {
  local name=$1 user_dir=$2 window
  window=$(DISPLAY=$display xdotool search --name "^Zembra for Windows" | head -1)
  DISPLAY=$display xdotool windowfocus --sync "$window" key --delay 100 alt+f n
  DISPLAY=$display xdotool type --delay 50 "$name"
  DISPLAY=$display xdotool key Return
  await grep -q "^NAME=$name" "$user_dir/zembrapp.ini" ||
    fail "the new user $name was not saved in $user_dir"
}

# Ends the program as the desktop's session would, with SIGTERM, and expects a clean exit.
# The signal goes to the program itself: the tracer only passes on its exit status.
stop_program() {
  kill -TERM $(traced)
  local status=0
  wait "$program" || status=$?
  program=""
  [ "$status" = 0 ] || fail "the program ended with status $status"
}

# The files of a name (zembrapp.dat, zembrapp.hlp) the program opened.
opened() { grep -o "\"[^\"]*$1\"" "$work/trace" | sort -u | tr -d '"'; }
opened_course() { opened zembrapp.dat; }
# Waits until the program has opened a file of NAME, and says whether it was only FILE.
read_file() {
  local name=$1 file=$2
  [ -n "$tracing" ] || return 0
  await grep -q "$name\"" "$work/trace" && [ "$(opened "$name")" = "$file" ]
}
read_course() { read_file zembrapp.dat "$1"; }

# A first start: the user's directory is made, private, with only the settings file in it; the installed picture library is in use.
check_first_start() {
  local user_dir=$1
  [ "$(stat -c %a "$user_dir")" = 700 ] || fail "$user_dir was not made private to the user"
  grep -q '^BOX=' "$user_dir/zembrapp.ini" || fail "no settings file in $user_dir"
  [ "$(ls "$user_dir" | tr '\n' ' ')" = "zembrapp.ini " ] ||
    fail "$user_dir holds more than the program wrote: $(ls "$user_dir")"
  [ -z "$tracing" ] || grep -q "\"$usr/$library\"" "$work/trace" ||
    fail "the installed picture library was not loaded"
}

user_dir=$work/home/.local/share/zembra
start_program "$work/home" ""
check_first_start "$user_dir"
new_user Ada "$user_dir"  # opening the user reads the lesson index
read_course "$usr/share/zembra/zembrapp.dat" ||
  fail "the installed course was not read: $(opened_course)"
DISPLAY=$display xdotool key --delay 100 alt+h h  # Help > Help opens the help file
read_file zembrapp.hlp "$usr/share/zembra/zembrapp.hlp" ||
  fail "the installed help file was not read: $(opened zembrapp.hlp)"
stop_program

# The user's own course and help file win over the installed ones.
cp "$work/own.dat" "$user_dir/zembrapp.dat"
printf '# Contents\nMy own help.\n' >"$user_dir/zembrapp.hlp"
start_program "$work/home" ""
new_user Bob "$user_dir"
read_course "$user_dir/zembrapp.dat" || fail "the user's own course was not read: $(opened_course)"
DISPLAY=$display xdotool key --delay 100 alt+h h
read_file zembrapp.hlp "$user_dir/zembrapp.hlp" ||
  fail "the user's own help file was not read: $(opened zembrapp.hlp)"
stop_program

start_program "$work/home2" "$work/xdg"
check_first_start "$work/xdg/zembra"
stop_program
[ ! -e "$work/home2/.local" ] || fail "with XDG_DATA_HOME set, files went to the home directory"

# --dir names the directory of files; the installed course is still read behind it.
mkdir "$work/mine"
start_program "$work/home3" "" --dir "$work/mine"
new_user Cy "$work/mine"
read_course "$usr/share/zembra/zembrapp.dat" ||
  fail "with --dir, the installed course was not read: $(opened_course)"
stop_program
[ ! -e "$work/home3/.local" ] || fail "with --dir, files went to the home directory"
echo "== install test: passed"
