#!/usr/bin/env python3
"""The desktop build as a person uses it: under Xvfb with a window manager (openbox), driven
by xdotool, checked with the X window tree and screenshots.

Usage: desktop_test.py BIN_DIR HEADLESS_REFERENCE_SCRIPT HEADLESS_REFERENCE_INI
                       GERMAN_REFERENCE_SCRIPT GERMAN_REFERENCE_INI

BIN_DIR holds zembrapp, zembrapp-headless and the files they need. The German reference is
a test typed on a German keyboard (the X server's keymap set with setxkbmap de). The program runs from a
copy in a temporary directory (its program directory), which keeps the screenshots
(desktop-*.xwd) when a check fails. Every wait polls the window tree with a timeout."""
import os
import re
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import zlib

TIMEOUT = 20.0
TITLE = "Zembra for Windows"
# The saved box of a first start and where the desktop window shows the menu bar and the
# client area inside it (the program's frame: 4 pixels, the caption 19 more at the top).
DEFAULT_BOX = "BOX=(0,20,20,570,460)"
DEFAULT_CONTENT = (24, 43, 542, 413)
# Where the desktop window's content (the menu bar) starts inside the program's frame.
CONTENT_INSET = (4, 23)
# A box the 512 x 384 that the screen shows at 200 % holds, and its content at 100 %.
ZOOM_BOX = "BOX=(0,10,10,500,370)"
ZOOM_CONTENT = (14, 33, 482, 333)


class Failure(Exception):
    pass


def wait_for(what, probe, timeout=TIMEOUT):
    """Polls `probe` until it returns something true; fails with `what` after the timeout."""
    end = time.monotonic() + timeout
    while True:
        got = probe()
        if got:
            return got
        if time.monotonic() > end:
            raise Failure(f"timed out waiting for {what}")
        time.sleep(0.05)


class Desktop:
    def __init__(self, work, window_manager=True):
        self.work = work
        self.env = dict(os.environ)
        self.procs = []
        try:
            self.start(window_manager)
        except BaseException:
            self.close()
            raise

    def start(self, window_manager):
        read_fd, write_fd = os.pipe()
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1024x768x24",
                                 "-nolisten", "tcp"], pass_fds=(write_fd,),
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.procs.append(xvfb)
        os.close(write_fd)
        with os.fdopen(read_fd) as f:
            number = f.readline().strip()
        if not number:
            raise Failure("Xvfb did not start")
        self.env["DISPLAY"] = ":" + number
        # A home of the test's own: its documents directory, an opener that notes what it is
        # given, and no print server, so that printing falls back to a file.
        home = os.path.join(self.work, "home")
        os.makedirs(os.path.join(home, ".config"), exist_ok=True)
        os.makedirs(os.path.join(home, "Documents"), exist_ok=True)
        with open(os.path.join(home, ".config", "user-dirs.dirs"), "w") as f:
            f.write('XDG_DOCUMENTS_DIR="$HOME/Documents"\n')
        bin_dir = os.path.join(self.work, "bin")
        os.makedirs(bin_dir, exist_ok=True)
        opener = os.path.join(bin_dir, "xdg-open")
        with open(opener, "w") as f:
            f.write(f'#!/bin/sh\necho "$1" >> "{os.path.join(self.work, "opened")}"\n')
        os.chmod(opener, 0o755)
        self.env["HOME"] = home
        self.env.pop("XDG_CONFIG_HOME", None)
        self.env["PATH"] = bin_dir + os.pathsep + self.env.get("PATH", "")
        self.env["CUPS_SERVER"] = os.path.join(self.work, "no-print-server")
        self.env.pop("GDK_SCALE", None)
        # An ASan build: the libraries' own leaks are not the program's.
        self.env["LSAN_OPTIONS"] = "print_suppressions=0:suppressions=" + os.path.join(os.path.dirname(
            os.path.abspath(__file__)), "lsan.supp")
        if not window_manager:
            return
        wm = subprocess.Popen(["openbox", "--sm-disable"], env=self.env,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.procs.append(wm)
        wait_for("the window manager", lambda: "_NET_SUPPORTING_WM_CHECK(WINDOW)" in
                 self.run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK"), timeout=60)

    def run(self, *args):
        # A window may go between listing the tree and asking about it: such errors are
        # the tools', not the program's.
        return subprocess.run(args, env=self.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                              text=True).stdout

    def xdotool(self, *args):
        subprocess.run(["xdotool", *map(str, args)], env=self.env, check=True,
                       stderr=subprocess.DEVNULL)

    def windows(self):
        """Mapped windows with a name: (id, name, x, y, w, h) in screen coordinates."""
        out = []
        for line in self.run("xwininfo", "-root", "-tree").splitlines():
            m = re.match(r'\s*(0x[0-9a-f]+) "(.*)": \(.*\)\s+(\d+)x(\d+)[+-]-?\d+[+-]-?\d+\s+\+(-?\d+)\+(-?\d+)', line)
            if m:
                wid, name, w, h, x, y = m.groups()
                if self.run("xwininfo", "-id", wid).find("IsViewable") >= 0:
                    out.append((wid, name, int(x), int(y), int(w), int(h)))
        return out

    def window(self, name):
        found = [w for w in self.windows() if w[1] == name]
        return found[0] if found else None

    def close(self):
        for p in reversed(self.procs):
            if p.poll() is None:
                p.terminate()
                try:
                    p.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    p.kill()


class Program:
    def __init__(self, desktop, *args):
        self.desktop = desktop
        self.proc = subprocess.Popen([os.path.join(desktop.work, "zembrapp"), *args],
                                     cwd=desktop.work, env=desktop.env)
        self.main = wait_for("the main window", lambda: desktop.window(TITLE) or
                             next((w for w in desktop.windows() if w[1].startswith(TITLE + " - ")), None))

    def quit(self):
        # File > Exit from the keyboard, as a person would.
        d = self.desktop
        d.xdotool("key", "F10")
        d.xdotool("key", "f")
        d.xdotool("key", "x")
        wait_for("the program to end", lambda: self.proc.poll() is not None)
        if self.proc.returncode != 0:
            raise Failure(f"the program ended with status {self.proc.returncode}")


def content(w):
    return w[2], w[3], w[4], w[5]


def box_of(work):
    with open(os.path.join(work, "zembrapp.ini"), encoding="cp1252") as f:
        return next((l.strip() for l in f if l.startswith("BOX=")), None)


# ---- Pictures -------------------------------------------------------------------------------

def read_xwd(path):
    """A 24- or 32-bit ZPixmap XWD file as (width, height, rows of 0xRRGGBB)."""
    data = open(path, "rb").read()
    header = struct.unpack(">25I", data[:100])
    header_size, width, height, bpp, line_bytes, ncolors = (header[0], header[4], header[5],
                                                           header[11], header[12], header[19])
    pixels = data[header_size + 12 * ncolors:]
    step = bpp // 8
    rows = []
    for y in range(height):
        row = pixels[y * line_bytes:y * line_bytes + width * step]
        rows.append([int.from_bytes(row[x * step:x * step + 3], "little") for x in range(width)])
    return width, height, rows


def read_png(path):
    """An 8-bit RGB or RGBA PNG as (width, height, rows of 0xRRGGBB)."""
    data = open(path, "rb").read()
    pos, idat = 8, b""
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            width, height, _, color = struct.unpack(">IIBB", body[:10])
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    bpp = 4 if color == 6 else 3
    raw = zlib.decompress(idat)
    stride = width * bpp
    prev = bytearray(stride)
    rows = []
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + b) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        rows.append([(line[x * bpp] << 16) | (line[x * bpp + 1] << 8) | line[x * bpp + 2]
                     for x in range(width)])
        prev = line
    return width, height, rows


def write_png(path, picture):
    width, height, rows = picture
    raw = b"".join(b"\0" + b"".join(p.to_bytes(3, "big") for p in row) for row in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def screenshot(desktop, name):
    path = os.path.join(desktop.work, f"desktop-{name}.xwd")
    subprocess.run(["xwd", "-root", "-silent", "-out", path], env=desktop.env, check=True)
    return read_xwd(path)


def intersect(a, b):
    """The common part of two (x, y, w, h) rectangles."""
    x, y = max(a[0], b[0]), max(a[1], b[1])
    return x, y, min(a[0] + a[2], b[0] + b[2]) - x, min(a[1] + a[3], b[1] + b[3]) - y


def region(picture, x, y, w, h):
    return [row[x:x + w] for row in picture[2][y:y + h]]


# ---- Checks ---------------------------------------------------------------------------------

def settled_place(desktop, program, want, what):
    """The main window's place once it is `want`; fails with where it stayed otherwise. A
    window manager may show a new window elsewhere for a moment before it is moved."""
    last = [program.main]

    def probe():
        now = next((v for v in desktop.windows() if v[0] == program.main[0]), None)
        last[0] = now or last[0]
        return now if now and content(now) == want else None
    try:
        program.main = wait_for(what, probe, timeout=5)
    except Failure:
        raise Failure(f"{what}: the main window shows at {content(last[0])}, not {want}")


def check_start_place(desktop, program):
    settled_place(desktop, program, DEFAULT_CONTENT, "first start")
    if "Icon" not in desktop.run("xprop", "-id", program.main[0], "_NET_WM_ICON"):
        raise Failure("the main window has no icon")


def check_help_drop_down(desktop, program):
    x, y, w, _ = content(program.main)
    before = {v[0] for v in desktop.windows()}
    desktop.xdotool("mousemove", x + w - 20, y + 10, "click", "1")
    popup = wait_for("the Help drop-down", lambda: next(
        (v for v in desktop.windows() if v[0] not in before), None))
    px, py, pw, ph = content(popup)
    if px + pw <= x + w or px + pw > 1024 or ph < 30:
        raise Failure(f"the Help drop-down at {content(popup)} is cut or off the screen")
    shot = screenshot(desktop, "help-drop-down")
    # Its black frame shows on all four sides: the whole drop-down is there.
    edges = [shot[2][py][px + pw // 2], shot[2][py + ph - 1][px + pw // 2],
             shot[2][py + ph // 2][px], shot[2][py + ph // 2][px + pw - 1]]
    if any(e != 0 for e in edges):
        raise Failure(f"the Help drop-down's frame is not whole: {[hex(e) for e in edges]}")
    desktop.xdotool("key", "Escape", "Escape")
    wait_for("the drop-down to close", lambda: popup[0] not in {v[0] for v in desktop.windows()})


def check_dialog_drag(desktop, program):
    x, y, w, _ = content(program.main)
    desktop.xdotool("key", "--clearmodifiers", "alt+h")
    desktop.xdotool("key", "a")
    about = wait_for("the About box", lambda: desktop.window("About " + TITLE))
    transient = desktop.run("xprop", "-id", about[0], "WM_TRANSIENT_FOR")
    if int(program.main[0], 16) != int(transient.split("#")[-1].strip() or "0", 16):
        raise Failure(f"the About box is not transient for the main window: {transient}")
    ax, ay, aw, ah = content(about)
    desktop.xdotool("mousemove", ax + aw // 2, ay + 8, "mousedown", "1")
    for step in range(1, 11):
        desktop.xdotool("mousemove", ax + aw // 2 + 15 * step, ay + 8 + 12 * step)
    desktop.xdotool("mouseup", "1")
    moved = wait_for("the About box to move", lambda: (lambda v: v if v and content(v)[:2] == (
        ax + 150, ay + 120) else None)(desktop.window("About " + TITLE)))
    if content(moved)[2:] != (aw, ah):
        raise Failure(f"the dragged About box changed its size: {content(moved)}")
    desktop.xdotool("key", "Return")
    wait_for("the About box to close", lambda: not desktop.window("About " + TITLE))


def check_minimize_cycles(desktop, program, cycles=10):
    wid, place = program.main[0], content(program.main)
    for i in range(cycles):
        desktop.xdotool("windowminimize", "--sync", wid)
        desktop.xdotool("windowactivate", "--sync", wid)
        settled_place(desktop, program, place, f"minimise/restore cycle {i + 1}")


# ---- A lesson with the menus used in between ---------------------------------------------

XDOTOOL_KEYS = {"Alt+F": "alt+f", "Alt+O": "alt+o", "Escape": "Escape", "F10": "F10", "Down": "Down"}
SUMMARY = "Lesson / Test Summary"


def reference_summary(reference, work):
    """Runs the lesson's script headless without its menu keys: the summary's keystroke counts
    as pixels of the screen, the rectangle they take and the typed texts and menu keys."""
    headless, script, ini = reference
    ref_dir = os.path.join(work, "reference")
    os.makedirs(ref_dir, exist_ok=True)
    for f in ["zembrapp.dat", "zembrapp.hlp", "libzempix.so"]:
        shutil.copy(os.path.join(work, f), ref_dir)
    shutil.copy(ini, os.path.join(ref_dir, "zembrapp.ini"))
    steps, lines = [], []
    for line in open(script).read().splitlines():
        if line.startswith("type "):
            steps.append(("type", line[5:].replace("\\s", " ")))
            lines.append(line)
        elif line.startswith("key "):
            steps.append(("key", XDOTOOL_KEYS[line[4:]]))
        elif line.startswith(("menu ", "pace ", "start", "keyboard-layout ")):
            lines.append(line)
    shot = os.path.join(ref_dir, "summary.png")
    lines += ["dump windows", "dump dialog", "screenshot-screen " + shot, "press OK", "quit"]
    out = subprocess.run([headless, "--dir", ref_dir], input="\n".join(lines) + "\n",
                         capture_output=True, text=True, timeout=120).stdout
    frames = [tuple(map(int, l.split("\t")[3].split(","))) for l in out.splitlines()
              if l.startswith("window\t")]
    dialog = next(f for l, f in zip([l for l in out.splitlines() if l.startswith("window\t")], frames)
                  if l.split("\t")[2] == SUMMARY)
    client_x = min(f[0] for f in frames[1:-1])
    client_y = min(f[1] for f in frames[1:-1])
    group = next(l for l in out.splitlines() if l.startswith("control\t130\t"))
    gx, gy, gw, gh = map(int, group.split("\t")[5].split(","))
    rect = (client_x + gx - dialog[0], client_y + gy - dialog[1], gw, gh)
    picture = read_png(shot)
    counts = region(picture, dialog[0] + rect[0], dialog[1] + rect[1], rect[2], rect[3])
    return steps, rect, counts


def check_alt_drag(desktop, program):
    """The window manager's Alt+drag moves the window and leaves the menu bar alone."""
    x, y, w, h = content(program.main)
    desktop.xdotool("mousemove", x + w // 2, y + h // 2)
    desktop.xdotool("keydown", "alt")
    desktop.xdotool("mousedown", "1")
    for step in range(1, 6):
        desktop.xdotool("mousemove", x + w // 2 + 8 * step, y + h // 2 + 6 * step)
    desktop.xdotool("mouseup", "1")
    desktop.xdotool("keyup", "alt")
    seen = [None]

    def settled_elsewhere():
        # Moved away, and where the last look found it.
        now = next((v for v in desktop.windows() if v[0] == program.main[0]), None)
        last, seen[0] = seen[0], now
        return now if now and content(now)[:2] != (x, y) and last == now else None
    moved = wait_for("the window to move", settled_elsewhere)
    program.main = moved
    # F10 then enters the menu bar, highlighting File; had the Alt left it in use, F10
    # would leave it instead.
    desktop.xdotool("mousemove", 1000, 740)
    desktop.xdotool("key", "F10")
    wait_for("F10 to highlight the File title", lambda: screenshot(desktop, "alt-drag")[2][
        moved[3] + 5][moved[2] + 12] == 0x000080)
    desktop.xdotool("key", "Escape")


def check_lesson(desktop, reference, lesson_keys=("alt+l", "Return"), drag=True):
    steps, rect, counts = reference_summary(reference, desktop.work)
    # The program at its first size, where the summary is larger than the main window.
    with open(reference[2], encoding="cp1252") as f:
        settings = re.sub(r"(?m)^BOX=.*$", DEFAULT_BOX, f.read())
    with open(os.path.join(desktop.work, "zembrapp.ini"), "w", encoding="cp1252") as f:
        f.write(settings)
    program = Program(desktop)
    desktop.xdotool("mousemove", 1000, 740)  # out of the way of the drop-downs
    # File > Ann (below New, Open, Update, Delete, Close and a line), then the first lesson.
    desktop.xdotool("key", "--clearmodifiers", "alt+f", "Down", "Down", "Down", "Down", "Down", "Return")
    wait_for("the user to open", lambda: desktop.window(TITLE + " - Ann"))
    desktop.xdotool("key", "--clearmodifiers", *lesson_keys)
    for kind, what in steps:
        if kind == "type":
            desktop.xdotool("type", "--delay", "15", what)
        else:
            desktop.xdotool("key", "--clearmodifiers", what)
    summary = wait_for("the lesson summary", lambda: desktop.window(SUMMARY))
    sx, sy, sw, sh = content(summary)
    if sx < 0 or sy < 0 or sx + sw > 1024 or sy + sh > 768:
        raise Failure(f"the summary at {content(summary)} is not whole on the screen")
    shot = screenshot(desktop, "summary")
    shown = region(shot, sx + rect[0], sy + rect[1], rect[2], rect[3])
    if shown != counts:
        raise Failure("the summary's keystroke counts differ from the lesson typed without menus")
    desktop.xdotool("key", "Return")
    wait_for("the summary to close", lambda: not desktop.window(SUMMARY))
    if drag:
        check_printing_to_a_file(desktop, program)
        check_alt_drag(desktop, program)
    size = content(program.main)[2:]
    if drag:
        check_history(desktop, program)
    program.quit()
    return size


def white_share(desktop, program, name, left):
    """The share of white pixels in the main window from `left` (a share of its width) to
    its right edge: the History window's chart panels are white, the workspace has little."""
    x, y, w, h = content(program.main)
    part = region(screenshot(desktop, name), x + int(w * left), y, w - int(w * left), h)
    return sum(p == 0xFFFFFF for row in part for p in row) / (len(part) * len(part[0]))


def check_history(desktop, program):
    """Progress > History from the keyboard after the lesson: its white chart covers the
    window and follows it through maximise and restore; Escape gives the workspace back."""
    wid = program.main[0]
    desktop.xdotool("key", "--clearmodifiers", "alt+p", "h")
    wait_for("the History window's chart", lambda: white_share(desktop, program, "history", 0) > 0.2)
    for state, wide in (("add", True), ("remove", False)):
        subprocess.run(["wmctrl", "-i", "-r", wid, "-b", state + ",maximized_vert,maximized_horz"],
                       env=desktop.env, check=True)
        program.main = wait_for("the window to " + ("fill the screen" if wide else "come back"),
                                lambda: next((v for v in desktop.windows()
                                              if v[0] == wid and (v[4] > 1000) == wide), None))
        wait_for("the chart across the " + ("maximised" if wide else "restored") + " window",
                 lambda: white_share(desktop, program, "history-" + state, 0.75) > 0.2)
    desktop.xdotool("key", "Escape")
    wait_for("the workspace back after Escape",
             lambda: white_share(desktop, program, "history-closed", 0) < 0.1)


def headless_layout_menu(headless, work, ini):
    """The Options > Layout drop-down of the headless run on a German keyboard, as pixels."""
    ref_dir = os.path.join(work, "reference-de")
    os.makedirs(ref_dir, exist_ok=True)
    for f in ["zembrapp.dat", "zembrapp.hlp", "libzempix.so"]:
        shutil.copy(os.path.join(work, f), ref_dir)
    shutil.copy(ini, os.path.join(ref_dir, "zembrapp.ini"))
    shot = os.path.join(ref_dir, "layout-menu.png")
    lines = ["keyboard-layout de", "start", "menu 111", "key Alt+O", "key L", "dump windows",
             "screenshot-screen " + shot, "key Escape", "key Escape", "quit"]
    out = subprocess.run([headless, "--dir", ref_dir], input="\n".join(lines) + "\n",
                         capture_output=True, text=True, timeout=120).stdout
    # The topmost drop-down is the submenu.
    popup = next(l for l in out.splitlines() if l.startswith("window\tMENUPOPUP"))
    x, y, w, h = map(int, popup.split("\t")[3].split(","))
    return region(read_png(shot), x, y, w, h)


def check_german_desk(desktop, reference):
    """With the X server's keymap German, Options > Layout offers Desktop (German), drawn as
    the headless run on a German keyboard draws it, and a test typed with xdotool on that
    keymap is judged as the headless run judges it: every key right."""
    headless, _, ini = reference
    subprocess.run(["setxkbmap", "de"], env=desktop.env, check=True)
    try:
        want = headless_layout_menu(headless, desktop.work, ini)
        with open(ini, encoding="cp1252") as f:
            settings = re.sub(r"(?m)^BOX=.*$", DEFAULT_BOX, f.read())
        with open(os.path.join(desktop.work, "zembrapp.ini"), "w", encoding="cp1252") as f:
            f.write(settings)
        program = Program(desktop)
        desktop.xdotool("mousemove", 1000, 740)
        desktop.xdotool("key", "--clearmodifiers", "alt+f", "Down", "Down", "Down", "Down", "Down",
                        "Return")
        wait_for("the user to open", lambda: desktop.window(TITLE + " - Ann"))
        before = {v[0] for v in desktop.windows()}
        desktop.xdotool("key", "--clearmodifiers", "alt+o", "l")
        popups = wait_for("the Layout drop-down", lambda: (lambda new: new if len(new) == 2 else None)(
            [v for v in desktop.windows() if v[0] not in before]))
        submenu = max(popups, key=lambda v: v[2])
        shown = region(screenshot(desktop, "layout-menu"), *content(submenu))
        # The submenu, the drop-down, then the menu bar itself.
        desktop.xdotool("key", "Escape", "Escape", "Escape")
        wait_for("the drop-downs to close", lambda: not any(
            v[0] in {p[0] for p in popups} for v in desktop.windows()))
        if shown != want:
            raise Failure("Options > Layout differs from the headless run on a German keyboard")
        program.quit()
        # Beginner test 12: Tests, then the twelfth item.
        check_lesson(desktop, reference, ("alt+t",) + ("Down",) * 11 + ("Return",), drag=False)
    finally:
        subprocess.run(["setxkbmap", "us"], env=desktop.env, check=True)


def headless_frames(reference, work, keys):
    """The screen and the windows' frames (name: x, y, w, h) of the headless program with
    the reference settings after the first lesson was started and `keys` typed."""
    headless, _, ini = reference
    ref_dir = os.path.join(work, "reference-typing")
    os.makedirs(ref_dir, exist_ok=True)
    for f in ["zembrapp.dat", "zembrapp.hlp", "libzempix.so"]:
        shutil.copy(os.path.join(work, f), ref_dir)
    shutil.copy(ini, os.path.join(ref_dir, "zembrapp.ini"))
    shot = os.path.join(ref_dir, "typing.png")
    lines = ["start", "menu 111", "menu 301", "pace 250", "type " + keys.replace(" ", "\\s"),
             "dump windows", "screenshot-screen " + shot, "quit"]
    out = subprocess.run([headless, "--dir", ref_dir], input="\n".join(lines) + "\n",
                         capture_output=True, text=True, timeout=120).stdout
    frames = {l.split("\t")[2]: tuple(map(int, l.split("\t")[3].split(",")))
              for l in out.splitlines() if l.startswith("window\t")}
    return read_png(shot), frames


def check_typing_shows_every_change(desktop, reference):
    """After keys of a lesson line, the desktop window shows what the headless screen does:
    the typing window (the text, the echo and the cursor) and the keyboard's highlight. Only
    the few rectangles a key changes reach the display, so a lost or misplaced one leaves
    stale pixels here. The statistics strip is left out: its times follow the real clock."""
    keys = "asdf jkl; as"
    picture, frames = headless_frames(reference, desktop.work, keys)
    main = frames[TITLE + " - Ann"]
    shutil.copy(reference[2], os.path.join(desktop.work, "zembrapp.ini"))
    program = Program(desktop)
    desktop.xdotool("mousemove", 1000, 740)
    desktop.xdotool("key", "--clearmodifiers", "alt+f", "Down", "Down", "Down", "Down", "Down", "Return")
    wait_for("the user to open", lambda: desktop.window(TITLE + " - Ann"))
    desktop.xdotool("key", "--clearmodifiers", "alt+l", "Return")
    desktop.xdotool("type", "--delay", "15", keys)
    x, y, w, h = content(desktop.window(TITLE + " - Ann"))
    dx, dy = x - main[0] - CONTENT_INSET[0], y - main[1] - CONTENT_INSET[1]
    # The children as far as the desktop window shows them (headless screen coordinates).
    parts = [intersect(frames[name], (x - dx, y - dy, w, h)) for name in ("Border", "Keyboard")]
    wanted = [region(picture, *f) for f in parts]
    last = [None]

    def same():
        last[0] = screenshot(desktop, "typing")
        return all(region(last[0], f[0] + dx, f[1] + dy, f[2], f[3]) == w for f, w in zip(parts, wanted))
    try:
        wait_for("the typed keys to show", same)
    except Failure:
        write_png(os.path.join(desktop.work, "desktop-typing.png"), last[0])
        raise Failure("after keys of a lesson the typing window or the keyboard differs from the "
                      "headless screen (desktop-typing.png, reference-typing/typing.png)")
    program.quit()


SPEECH_CONFIG = """LogLevel 5
AudioOutputMethod "alsa"
AudioALSADevice "null"
DefaultModule dummy
AddModule "dummy" "sd_dummy" ""
"""


def start_speech_service(desktop):
    """A speech-dispatcher of the test's own (its dummy module, sound to ALSA's null device,
    every text it gets written to its log at level 5), found by the program through
    XDG_RUNTIME_DIR. Returns the server and its log's path, or None and why it cannot run."""
    if not shutil.which("speech-dispatcher"):
        return None, "speech-dispatcher is not installed"
    base = os.path.join(desktop.work, "speech")
    conf, logs, run = (os.path.join(base, d) for d in ("conf", "log", "run"))
    for d in (conf, logs, run):
        os.makedirs(d, mode=0o700, exist_ok=True)
    with open(os.path.join(conf, "speechd.conf"), "w") as f:
        f.write(SPEECH_CONFIG)
    desktop.env["XDG_RUNTIME_DIR"] = run  # check_speech puts back the desktop's own
    server = subprocess.Popen(["speech-dispatcher", "-s", "-t", "0", "-C", conf, "-L", logs],
                              env=desktop.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    desktop.procs.append(server)
    socket = os.path.join(run, "speech-dispatcher", "speechd.sock")
    try:
        wait_for("the speech service", lambda: os.path.exists(socket) or server.poll() is not None,
                 timeout=10)
    except Failure:
        pass
    if not os.path.exists(socket):
        return None, "speech-dispatcher did not start"
    return server, os.path.join(logs, "speech-dispatcher.log")


def check_speech(desktop, reference):
    """With Speak on, a lesson's title, its words and the key expected after a wrong one reach
    the desktop's speech service while the user types."""
    runtime_dir = desktop.env.get("XDG_RUNTIME_DIR")
    try:
        speak_through_service(desktop, reference)
    finally:
        desktop.env.pop("XDG_RUNTIME_DIR", None)
        if runtime_dir:
            desktop.env["XDG_RUNTIME_DIR"] = runtime_dir


def speak_through_service(desktop, reference):
    server, log = start_speech_service(desktop)
    if not server:
        print(f"desktop test: speech skipped: {log}")
        return
    with open(reference[2], encoding="cp1252") as f:
        settings = f.read() + "ACCESS=(0,1)\n"
    with open(os.path.join(desktop.work, "zembrapp.ini"), "w", encoding="cp1252") as f:
        f.write(settings)
    program = Program(desktop)
    desktop.xdotool("mousemove", 1000, 740)
    desktop.xdotool("key", "--clearmodifiers", "alt+f", "Down", "Down", "Down", "Down", "Down", "Return")
    wait_for("the user to open", lambda: desktop.window(TITLE + " - Ann"))
    desktop.xdotool("key", "--clearmodifiers", "alt+l", "Return")
    desktop.xdotool("type", "--delay", "15", "asdf h")
    said = ["Home Row: asdf jkl;", "asdf", "jkl;", "expected j"]

    def heard():
        with open(log, errors="replace") as f:
            text = f.read()
        return all(f"Queueing message |{s}|" in text for s in said)
    wait_for("the lesson's speech in the speech service's log", heard)
    # Control > Cancel: typed in well under a second, the lesson ends without a summary.
    desktop.xdotool("key", "--clearmodifiers", "alt+c", "c")
    program.quit()
    server.terminate()
    server.wait(timeout=5)


# ---- Printing with no printer: the "Printing Results" dialog, then a file and a box -------

def client_top(shot, x, y):
    """The first row of the main window's client area: below the black line that ends the
    menu bar drawn from row y down."""
    row = y
    while shot[2][row][x + 2] != 0:
        row += 1
    return row + 1


def print_chart(desktop, program, docs, name):
    """Presses Print in the progress view: the "Printing Results" dialog must be seen, then a
    box says where the chart was saved. Returns the box's window."""
    main = wait_for("the maximised progress view", lambda: next(
        (v for v in desktop.windows() if v[0] == program.main[0] and v[4] > 1000), None))
    x, y, _, _ = content(main)
    top = client_top(screenshot(desktop, "progress"), x, y)
    desktop.xdotool("mousemove", x + 475, top + 387, "click", "1")
    dialog = wait_for("the Printing Results dialog", lambda: desktop.window("Printing Results"), timeout=5)
    shot = screenshot(desktop, "printing-dialog")
    dx, dy, dw, dh = content(dialog)
    if len({p for row in region(shot, dx, dy, dw, dh) for p in row}) < 3:
        raise Failure("the Printing Results dialog is on the screen but not drawn")
    box = wait_for("the box that names the saved file", lambda: desktop.window("Printing"))
    saved = os.path.join(docs, name)
    if not os.path.exists(saved):
        raise Failure(f"no {saved} after the box: {os.listdir(docs)}")
    return box


def check_printing_to_a_file(desktop, program):
    docs = os.path.join(desktop.work, "home", "Documents")
    opened = os.path.join(desktop.work, "opened")
    desktop.xdotool("key", "--clearmodifiers", "alt+p", "Return")
    wait_for("the maximised progress view", lambda: next(
        (v for v in desktop.windows() if v[0] == program.main[0] and v[4] > 1000), None))
    desktop.xdotool("key", "F1")
    wait_for("F1's help window", lambda: desktop.window("Help"))
    write_png(os.path.join(desktop.work, "desktop-help.png"), screenshot(desktop, "help"))
    desktop.xdotool("key", "Escape")
    wait_for("the help window to close", lambda: not desktop.window("Help"))
    box = print_chart(desktop, program, docs, "Redi Printing.pdf")
    shot = screenshot(desktop, "saved-box")
    write_png(os.path.join(desktop.work, "desktop-saved-box.png"), shot)
    desktop.xdotool("key", "o")
    wait_for("the box to close", lambda: not desktop.window("Printing"))
    wait_for("the file handed to the opener", lambda: os.path.exists(opened) and open(opened).read() ==
             os.path.join(docs, "Redi Printing.pdf") + "\n")
    print_chart(desktop, program, docs, "Redi Printing (2).pdf")
    desktop.xdotool("key", "Return")
    wait_for("the box to close", lambda: not desktop.window("Printing"))
    if open(opened).read().count("\n") != 1:
        raise Failure("OK handed the file to the opener")
    desktop.xdotool("key", "--clearmodifiers", "alt+c", "c")  # Control > Cancel
    wait_for("the progress view to close", lambda: next(
        (v for v in desktop.windows() if v[0] == program.main[0] and v[4] < 1000), None))


def check_maximize_cycles(desktop, program, cycles=2):
    wid, place = program.main[0], content(program.main)
    for i in range(cycles):
        subprocess.run(["wmctrl", "-i", "-r", wid, "-b", "add,maximized_vert,maximized_horz"],
                       env=desktop.env, check=True)
        wait_for("the window to fill the screen", lambda: next(
            (v for v in desktop.windows() if v[0] == wid and v[4] > 1000), None))
        subprocess.run(["wmctrl", "-i", "-r", wid, "-b", "remove,maximized_vert,maximized_horz"],
                       env=desktop.env, check=True)
        settled_place(desktop, program, place, f"maximise/restore cycle {i + 1}")


def check_maximized_restart(desktop, program):
    """Ended while maximised, the program starts maximised, and restoring it brings the window
    back exactly where it was before the maximise."""
    wid, place = program.main[0], content(program.main)
    subprocess.run(["wmctrl", "-i", "-r", wid, "-b", "add,maximized_vert,maximized_horz"],
                   env=desktop.env, check=True)
    wait_for("the window to fill the screen", lambda: next(
        (v for v in desktop.windows() if v[0] == wid and v[4] > 1000), None))
    program.quit()
    program = Program(desktop)
    wid = program.main[0]
    wait_for("a maximised start", lambda: next(
        (v for v in desktop.windows() if v[0] == wid and v[4] > 1000), None))
    subprocess.run(["wmctrl", "-i", "-r", wid, "-b", "remove,maximized_vert,maximized_horz"],
                   env=desktop.env, check=True)
    settled_place(desktop, program, place, "restored after a maximised start")
    return program


def check_high_density(desktop, normal_size):
    """A desktop that sets Xft.dpi to 192 gets every pixel doubled, and the box saved stays."""
    subprocess.run(["xrdb", "-merge"], input="Xft.dpi: 192\n", text=True, env=desktop.env, check=True)
    box = box_of(desktop.work)
    program = Program(desktop)
    width, height = 2 * normal_size[0], 2 * normal_size[1]
    try:
        wait_for("a doubled main window", lambda: (lambda v: v if v and v[4:] == (width, height) else None)(
            desktop.window(program.main[1])), timeout=5)
    except Failure:
        raise Failure(f"with Xft.dpi 192 the main window is {content(program.main)[2:]}, not {(width, height)}")
    program.quit()
    subprocess.run(["xrdb", "-remove"], env=desktop.env, check=True)
    if box_of(desktop.work) != box:
        raise Failure(f"a run at double density saved {box_of(desktop.work)}, not {box}")


def doubled(rows):
    return [[p for p in row for _ in range(2)] for row in rows for _ in range(2)]


def check_zoom(desktop, reference):
    """Started with --zoom 2, the program shows every pixel as a square of four and a lesson
    typed with xdotool ends in the summary the headless run shows, doubled; Options > Zoom >
    100 % from the keyboard then halves the window at once. The zoom of the command line is
    not kept, and the saved box stays in the program's units."""
    steps, rect, counts = reference_summary(reference, desktop.work)
    with open(reference[2], encoding="cp1252") as f:
        settings = re.sub(r"(?m)^BOX=.*$", ZOOM_BOX, f.read())
    with open(os.path.join(desktop.work, "zembrapp.ini"), "w", encoding="cp1252") as f:
        f.write(settings)
    program = Program(desktop, "--zoom", "2")
    zoomed = (2 * ZOOM_CONTENT[2], 2 * ZOOM_CONTENT[3])
    settled = lambda size: (lambda v: v if v and v[4:] == size else None)(
        next((v for v in desktop.windows() if v[0] == program.main[0]), None))
    try:
        program.main = wait_for("a doubled main window", lambda: settled(zoomed), timeout=5)
    except Failure:
        raise Failure(f"at --zoom 2 the main window is {content(desktop.window(program.main[1]))[2:]}, not {zoomed}")
    desktop.xdotool("mousemove", 1000, 740)
    desktop.xdotool("key", "--clearmodifiers", "alt+f", "Down", "Down", "Down", "Down", "Down", "Return")
    wait_for("the user to open", lambda: desktop.window(TITLE + " - Ann"))
    desktop.xdotool("key", "--clearmodifiers", "alt+l", "Return")
    for kind, what in steps:
        if kind == "type":
            desktop.xdotool("type", "--delay", "15", what)
        else:
            desktop.xdotool("key", "--clearmodifiers", what)
    summary = wait_for("the lesson summary", lambda: desktop.window(SUMMARY))
    sx, sy = content(summary)[:2]
    # Four times the pixels take a while to reach the display (the more so with ASan).
    want = doubled(counts)
    try:
        wait_for("the summary drawn", lambda: region(screenshot(desktop, "zoom-summary"),
                                                     sx + 2 * rect[0], sy + 2 * rect[1],
                                                     2 * rect[2], 2 * rect[3]) == want)
    except Failure:
        raise Failure("at 200 % the summary's keystroke counts are not the headless ones doubled")
    desktop.xdotool("key", "Return")
    wait_for("the summary to close", lambda: not desktop.window(SUMMARY))
    # Options > Zoom (its mnemonic) > 100 % (its first item).
    desktop.xdotool("key", "--clearmodifiers", "alt+o", "z", "Return")
    try:
        program.main = wait_for("the window at 100 %", lambda: settled(ZOOM_CONTENT[2:]), timeout=5)
    except Failure:
        raise Failure(f"at 100 % the main window is {content(desktop.window(program.main[1]))[2:]}, not {ZOOM_CONTENT[2:]}")
    program.quit()
    with open(os.path.join(desktop.work, "zembrapp.ini"), encoding="cp1252") as f:
        saved = f.read()
    if box_of(desktop.work) != ZOOM_BOX or "[DESKTOP]\nZOOM=(1)\n" not in saved:
        raise Failure(f"after the zoom the settings hold {box_of(desktop.work)} and\n{saved}")


def check_second_copy_without_window_manager(work):
    """Without a window manager: the window is where the settings say, and once a second
    copy's message has closed the keys reach the first copy again."""
    desktop = Desktop(work, window_manager=False)
    try:
        program = Program(desktop)
        settled_place(desktop, program, DEFAULT_CONTENT, "a start without a window manager")
        before = {v[0] for v in desktop.windows()}
        second = subprocess.Popen([os.path.join(work, "zembrapp")], cwd=work, env=desktop.env)
        wait_for("the second copy's message", lambda: next(
            (v for v in desktop.windows() if v[0] not in before), None))
        desktop.xdotool("key", "Return")
        wait_for("the second copy to end", lambda: second.poll() is not None)
        desktop.xdotool("mousemove", 1000, 740)
        desktop.xdotool("key", "--clearmodifiers", "alt+h")
        wait_for("the Help drop-down from the keyboard", lambda: next(
            (v for v in desktop.windows() if v[0] not in before), None))
        desktop.xdotool("key", "Escape", "Escape")
        program.quit()
    finally:
        desktop.close()


def run_checks(desktop, reference, german):
    program = Program(desktop)
    check_start_place(desktop, program)
    check_help_drop_down(desktop, program)
    check_dialog_drag(desktop, program)
    check_minimize_cycles(desktop, program)
    check_maximize_cycles(desktop, program)
    program = check_maximized_restart(desktop, program)
    program.quit()
    for restart in range(3):
        if box_of(desktop.work) != DEFAULT_BOX:
            raise Failure(f"after run {restart + 1} the settings hold {box_of(desktop.work)}")
        program = Program(desktop)
        settled_place(desktop, program, DEFAULT_CONTENT, f"restart {restart + 1}")
        program.quit()
    check_typing_shows_every_change(desktop, reference)
    check_high_density(desktop, check_lesson(desktop, reference))
    check_german_desk(desktop, german)
    check_speech(desktop, reference)
    check_zoom(desktop, reference)


def main():
    bin_dir, script, ini, german_script, german_ini = sys.argv[1:6]
    work = tempfile.mkdtemp(prefix="zembra-desktop-")
    for f in ["zembrapp", "zembrapp.dat", "zembrapp.hlp", "libzempix.so"]:
        shutil.copy(os.path.join(bin_dir, f), work)
    desktop = None
    try:
        desktop = Desktop(work)
        headless = os.path.join(bin_dir, "zembrapp-headless")
        run_checks(desktop, (headless, script, ini), (headless, german_script, german_ini))
        desktop.close()
        desktop = None
        os.remove(os.path.join(work, "zembrapp.ini"))
        check_second_copy_without_window_manager(work)
    except Failure as e:
        if desktop:
            write_png(os.path.join(work, "desktop-failure.png"), screenshot(desktop, "failure"))
        print(f"desktop test: {e} (screenshots in {work})", file=sys.stderr)
        sys.exit(1)
    finally:
        if desktop:
            desktop.close()
    shutil.rmtree(work)
    print("desktop test: passed")


if __name__ == "__main__":
    main()
