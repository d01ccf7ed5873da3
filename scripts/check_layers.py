#!/usr/bin/env python3
"""Counts the cycles between the application's folders, read from their #include lines.

A folder depends on another when one of its files includes a header of the other. The
application's folders must form floors: a cycle (two folders that reach each other through
their includes) is reported with the include lines that make it, and fails the check.
The platform layer is below every folder and is not examined here.
Usage: scripts/check_layers.py [--graph]   (--graph also prints every folder edge)
"""
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent


def app_folders():
    """The folders the build makes the application from (its APP_SRC list)."""
    build = (ROOT / "CMakeLists.txt").read_text()
    match = re.search(r"zem_sources\(APP_SRC\s+([^)]*)\)", build)
    if not match:
        sys.exit("check_layers: no zem_sources(APP_SRC ...) in CMakeLists.txt")
    return match.group(1).split()


# The application's folders: everything the program is built from above the platform.
APP_FOLDERS = app_folders()
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"/]+)/[^"]+"')


def folder_edges():
    """{(from, to): [file:line, ...]} for every include of one folder's header by another."""
    edges = {}
    for folder in APP_FOLDERS:
        base = ROOT / folder
        if not base.is_dir():
            continue
        for path in sorted(base.rglob("*")):
            if path.suffix not in (".h", ".cpp"):
                continue
            for number, line in enumerate(path.read_text().splitlines(), 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = match.group(1)
                if target != folder and target in APP_FOLDERS:
                    where = f"{path.relative_to(ROOT)}:{number}"
                    edges.setdefault((folder, target), []).append(where)
    return edges


def reaches(edges):
    """{folder: set of folders it reaches through one or more edges}."""
    graph = {}
    for a, b in edges:
        graph.setdefault(a, set()).add(b)
    closure = {}
    for start in graph:
        seen, todo = set(), list(graph[start])
        while todo:
            node = todo.pop()
            if node in seen:
                continue
            seen.add(node)
            todo.extend(graph.get(node, ()))
        closure[start] = seen
    return closure


def main():
    edges = folder_edges()
    if "--graph" in sys.argv:
        for (a, b), places in sorted(edges.items()):
            print(f"{a} -> {b} ({len(places)})")
    closure = reaches(edges)
    # A pair of folders that reach each other is one cycle; each edge inside a cycle is shown.
    pairs = sorted({tuple(sorted((a, b))) for a in closure for b in closure[a]
                    if a != b and a in closure.get(b, ())})
    for a, b in pairs:
        print(f"cycle: {a} <-> {b}")
    for (a, b), places in sorted(edges.items()):
        if a in closure.get(b, ()):
            for where in places:
                print(f"  {a} -> {b}: {where}")
    print(f"folder cycles: {len(pairs)}")
    return 1 if pairs else 0


if __name__ == "__main__":
    sys.exit(main())
