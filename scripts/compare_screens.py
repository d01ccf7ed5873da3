#!/usr/bin/env python3
"""Shows that two builds of the whole program look the same to a person.

    compare_screens.py OLD_BIN NEW_BIN [SCRIPT...]

Runs each scripted run of the whole program (tests/scripts/*.script by default; a numbered
sequence NAME.1.script, NAME.2.script ... in one program directory, as the tests do) in
OLD_BIN's and in NEW_BIN's zembrapp-headless, with a `screenshot-screen` after `start` and
after every input command, and compares the two runs' output and every screenshot byte for
byte. Prints each difference (the script, the command after which the screens first differ)
and the count; exits 1 when any run differs. The runs are made in a scratch directory, which
is kept and named when something differs."""

import os
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCRIPTS = os.path.join(ROOT, "tests", "scripts")
# Commands after which the screen may have changed: the start and a person's input.
INPUT = {"start", "type", "pace", "key", "menu", "click", "clickwin", "press", "set", "choose",
         "check", "wait", "print-go", "resize", "move", "minimize", "maximize", "restore"}


def with_shots(script, shot_dir):
    """The script's lines with a screenshot after each input command, and what each shows."""
    lines, after = [], []
    with open(script, encoding="latin-1") as f:
        for no, line in enumerate(f, 1):
            lines.append(line if line.endswith("\n") else line + "\n")
            word = line.split(" ", 1)[0].strip()
            if word in INPUT:
                path = os.path.join(shot_dir, f"{len(after):04d}.png")
                lines.append(f"screenshot-screen {path}\n")
                after.append(f"line {no}: {line.strip()}")
    return "".join(lines), after


def setup_dir(bin_dir, run_dir, base):
    os.makedirs(run_dir)
    for name in ("zembrapp.dat", "zembrapp.hlp"):
        shutil.copy(os.path.join(bin_dir, name), run_dir)
    if "no_pictures" not in os.path.basename(base):
        shutil.copy(os.path.join(bin_dir, "libzempix.so"), run_dir)
    if os.path.exists(base + ".ini"):
        shutil.copy(base + ".ini", os.path.join(run_dir, "zembrapp.ini"))


def run_sequence(bin_dir, scripts, work):
    """Runs the sequence in a fresh directory; returns [(script, output, shots, after)]."""
    base = re.sub(r"(\.[0-9])?\.script$", "", scripts[0])
    run_dir = os.path.join(work, "run")
    setup_dir(bin_dir, run_dir, base)
    results = []
    for i, script in enumerate(scripts):
        shot_dir = os.path.join(work, f"shots{i}")
        os.makedirs(shot_dir)
        text, after = with_shots(script, shot_dir)
        for line in text.splitlines():
            parts = line.split()
            if len(parts) >= 3 and parts[:2] == ["#", "file"]:
                with open(os.path.join(run_dir, parts[2]), "w", encoding="latin-1") as f:
                    f.write(" ".join(parts[3:]).replace("\\n", "\n"))
        shadow = os.path.join(work, f"shadow{i}.script")
        with open(shadow, "w", encoding="latin-1") as f:
            f.write(text)
        with open(shadow, "rb") as f:
            run = subprocess.run([os.path.join(bin_dir, "zembrapp-headless"), "--dir", run_dir],
                                 stdin=f, cwd=run_dir, capture_output=True, timeout=300)
        shots = [os.path.join(shot_dir, n) for n in sorted(os.listdir(shot_dir))]
        results.append((script, run.stdout + b"status %d\n" % run.returncode, shots, after))
    return results


def first_difference(old, new):
    for (script, out_a, shots_a, after), (_, out_b, shots_b, _) in zip(old, new):
        for i in range(max(len(shots_a), len(shots_b))):
            a = open(shots_a[i], "rb").read() if i < len(shots_a) else b""
            b = open(shots_b[i], "rb").read() if i < len(shots_b) else b""
            if a != b:
                return f"{os.path.relpath(script, ROOT)}: screens differ after {after[i]}"
        if out_a != out_b:
            return f"{os.path.relpath(script, ROOT)}: output differs"
    return None


def sequences(names):
    groups = {}
    for name in sorted(names):
        groups.setdefault(re.sub(r"(\.[0-9])?\.script$", "", name), []).append(name)
    return list(groups.values())


def main():
    if len(sys.argv) < 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    old_bin, new_bin = sys.argv[1], sys.argv[2]
    names = sys.argv[3:] or [os.path.join(SCRIPTS, n) for n in os.listdir(SCRIPTS)
                             if n.endswith(".script")]
    work = tempfile.mkdtemp(prefix="compare-screens-")
    differ = 0
    shots = 0
    for i, group in enumerate(sequences(os.path.abspath(n) for n in names)):
        runs = []
        for side, bin_dir in (("old", old_bin), ("new", new_bin)):
            side_dir = os.path.join(work, f"{i:03d}-{side}")
            os.makedirs(side_dir)
            runs.append(run_sequence(os.path.abspath(bin_dir), group, side_dir))
        shots += sum(len(r[2]) for r in runs[0])
        problem = first_difference(*runs)
        if problem:
            print(problem)
            differ += 1
    print(f"{len(sequences(names))} runs, {shots} screens compared, {differ} runs differ")
    if differ:
        print(f"(the runs are kept in {work})")
        return 1
    shutil.rmtree(work)
    return 0


if __name__ == "__main__":
    sys.exit(main())
