#!/usr/bin/env python3
"""Runs one script in a headless test program and checks what it printed.

    run_harness.py PROGRAM SCRIPT EXPECTED LINT RUN_DIR

The program runs with RUN_DIR (made afresh) as its program and working directory. Its
output must equal EXPECTED line for line, keep to the harness's line grammar (LINT), and
the exit status must be the one a "# status N" line of the script names (0 without one).
A "# png FILE W H" line asks for FILE to be a PNG image of W x H pixels after the run; a
"# stdin" line has the script fed on standard input instead of named; a "# file NAME TEXT"
line puts TEXT (with \n for line breaks) into NAME in RUN_DIR before the run.

    run_harness.py --program PROGRAM BIN LINT RUN_DIR SCRIPT [SCRIPT...]

runs a script of the whole program, or a sequence of scripts one after the other in the
same program directory (a start that depends on what the previous one left behind), each
checked against its .expected twin as above. RUN_DIR starts with the lesson data file, the
help file and the picture library from BIN (no picture library for a run whose name holds
"no_pictures"), and with NAME.ini as the settings file when there is one, NAME being the
script's path without its sequence number and ".script"; after the last script the settings
file must equal NAME.ini.expected when there is one (an empty one: no settings file may be
written).

    run_harness.py --command-line PROGRAM

checks that bad command lines end with status 2 before anything runs."""

import os
import re
import shutil
import struct
import subprocess
import sys


def directives(script, word):
    with open(script, encoding="latin-1") as f:
        for line in f:
            parts = line.split()
            if len(parts) >= 2 and parts[0] == "#" and parts[1] == word:
                yield parts[2:]


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if len(head) < 24 or head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])


BAD_COMMAND_LINES = [
    ["--bogus"],
    ["--dir"],
    ["--dir", "/nonexistent/zembra-dir"],
    ["first.script", "second.script"],
    ["/nonexistent/zembra.script"],
]


def check_command_lines(program):
    bad = 0
    for args in BAD_COMMAND_LINES:
        run = subprocess.run([program] + args, stdin=subprocess.DEVNULL, capture_output=True,
                             timeout=60)
        if run.returncode != 2 or run.stdout:
            print(f"{args}: status {run.returncode}, output {run.stdout!r}; expected status 2, no output")
            bad += 1
        elif not run.stderr:
            print(f"{args}: no message on standard error")
            bad += 1
    return 1 if bad else 0


def run_script(program, script, expected_file, lint, run_dir):
    """Runs one script in RUN_DIR as it stands; returns the list of failures."""
    for name, *words in directives(script, "file"):
        with open(os.path.join(run_dir, name), "w", encoding="latin-1") as f:
            f.write(" ".join(words).replace("\\n", "\n"))
    on_stdin = any(True for _ in directives(script, "stdin"))
    with open(script, "rb") as f:
        run = subprocess.run([program, "--dir", run_dir] + ([] if on_stdin else [script]),
                             stdin=f if on_stdin else subprocess.DEVNULL, cwd=run_dir,
                             capture_output=True, timeout=120)
    actual = run.stdout.decode("latin-1")
    with open(os.path.join(run_dir, "actual.out"), "w", encoding="latin-1") as f:
        f.write(actual)
    with open(expected_file, encoding="latin-1") as f:
        expected = f.read()
    failures = []

    want_status = next((int(d[0]) for d in directives(script, "status")), 0)
    if run.returncode != want_status:
        failures.append(f"exit status {run.returncode}, expected {want_status}")

    got, want = actual.splitlines(), expected.splitlines()
    for no in range(max(len(got), len(want))):
        g = got[no] if no < len(got) else "<end of output>"
        w = want[no] if no < len(want) else "<end of output>"
        if g != w:
            failures.append(f"output line {no + 1} differs\n  expected: {w!r}\n  actual:   {g!r}")
            break

    lint_run = subprocess.run([sys.executable, lint, os.path.join(run_dir, "actual.out")],
                              capture_output=True, text=True)
    if lint_run.returncode != 0:
        failures.append("output breaks the line grammar:\n" + lint_run.stdout)

    for name, width, height in directives(script, "png"):
        size = png_size(os.path.join(run_dir, name)) if os.path.exists(os.path.join(run_dir, name)) else None
        if size != (int(width), int(height)):
            failures.append(f"{name}: expected a {width}x{height} PNG, found {size or 'none'}")

    if failures:
        failures.append(f"(whole output in {run_dir}/actual.out)")
        if run.stderr:
            failures.append("stderr:\n" + run.stderr.decode("latin-1"))
    return failures


def report(script, failures):
    if failures:
        print(f"{script}:")
        for f in failures:
            print("  " + f)
    return 1 if failures else 0


def fresh_dir(run_dir):
    shutil.rmtree(run_dir, ignore_errors=True)
    os.makedirs(run_dir)


def run_program(program, bin_dir, lint, run_dir, scripts):
    fresh_dir(run_dir)
    base = re.sub(r"(\.[0-9])?\.script$", "", scripts[0])
    for name in ("zembrapp.dat", "zembrapp.hlp"):
        shutil.copy(os.path.join(bin_dir, name), run_dir)
    if "no_pictures" not in os.path.basename(base):
        shutil.copy(os.path.join(bin_dir, "libzempix.so"), run_dir)
    settings = os.path.join(run_dir, "zembrapp.ini")
    if os.path.exists(base + ".ini"):
        shutil.copy(base + ".ini", settings)
    for script in scripts:
        expected = script[: -len(".script")] + ".expected"
        if report(script, run_script(program, script, expected, lint, run_dir)):
            return 1
    if os.path.exists(base + ".ini.expected"):
        with open(base + ".ini.expected", encoding="latin-1") as f:
            want = f.read()
        got = ""
        if os.path.exists(settings):
            with open(settings, encoding="latin-1") as f:
                got = f.read()
        if got != want:
            return report(base + ".ini.expected",
                          [f"settings file differs\n--- expected\n{want}--- actual\n{got}"])
    return 0


def main():
    if sys.argv[1] == "--command-line":
        return check_command_lines(sys.argv[2])
    if sys.argv[1] == "--program":
        program, bin_dir, lint, run_dir = sys.argv[2:6]
        return run_program(program, bin_dir, lint, run_dir, sorted(sys.argv[6:]))
    program, script, expected_file, lint, run_dir = sys.argv[1:6]
    fresh_dir(run_dir)
    return report(script, run_script(program, script, expected_file, lint, run_dir))


if __name__ == "__main__":
    sys.exit(main())
