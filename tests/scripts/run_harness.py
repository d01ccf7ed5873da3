#!/usr/bin/env python3
"""Runs one script in a headless test program and checks what it printed.

    run_harness.py PROGRAM SCRIPT EXPECTED LINT RUN_DIR

The program runs with RUN_DIR (made afresh) as its program and working directory. Its
output must equal EXPECTED line for line, keep to the harness's line grammar (LINT), and
the exit status must be the one a "# status N" line of the script names (0 without one).
A "# png FILE W H" line asks for FILE to be a PNG image of W x H pixels after the run."""

import os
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


def main():
    program, script, expected_file, lint, run_dir = sys.argv[1:6]
    shutil.rmtree(run_dir, ignore_errors=True)
    os.makedirs(run_dir)
    run = subprocess.run([program, "--dir", run_dir, script], cwd=run_dir,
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
        print(f"{script}:")
        for f in failures:
            print("  " + f)
        print(f"  (whole output in {run_dir}/actual.out)")
        if run.stderr:
            print("  stderr:\n" + run.stderr.decode("latin-1"))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
