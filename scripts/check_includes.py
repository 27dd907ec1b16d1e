#!/usr/bin/python3
"""Holds the program's includes to the arrows of its floors.

    app -> report -> tips -> ui -> astro -> platform

Each floor includes only its own files and those of the floors below it;
app/session.h, the program-wide record, may be included everywhere. Below
platform/ proper stand its backends: platform/terminal (which chooses the
PDF and print server destinations too), platform/pdf, platform/cups
(which draws its jobs with platform/pdf), platform/zones (the time-zone
database), platform/geonames (the town gazetteer) and platform/icu (the
transliteration). app/terminal_program.cpp alone takes the terminal
platform, which the programs start through it, and the time-zone database,
with which it reads the settings. data/ (the
packer) uses the platform's code page only. Tests, their testbed and
benchmarks may include any floor. No file may include itself round about,
and no two folders may include each other. A new top-level folder of
sources must be given its place here.

Usage: check_includes.py [SOURCE_ROOT]; prints every wrong include and every
cycle, and exits 1 when there is one.
"""

import os
import re
import sys

FLOORS = ["platform", "astro", "ui", "tips", "report", "app"]
SESSION_HEADER = "app/session.h"

# What each folder may include besides its own files and app/session.h.
ALLOWED = {floor: set(FLOORS[: FLOORS.index(floor)]) for floor in FLOORS}
ALLOWED["platform/pdf"] = {"platform"}
# The chart draws day records (report) with cairo in the PDF pages' face.
ALLOWED["report/chart"] = ALLOWED["report"] | {"report", "platform/pdf"}
ALLOWED["platform/cups"] = {"platform", "platform/pdf"}
ALLOWED["platform/terminal"] = {"platform", "platform/pdf", "platform/cups"}
ALLOWED["platform/zones"] = {"platform"}
ALLOWED["platform/geonames"] = {"platform"}
ALLOWED["platform/icu"] = {"platform"}
ALLOWED["data"] = {"platform"}
# The one file that assembles the real platform and the programs, and the
# command line's table of formats, which writes the printed pages as PDF and
# as text through the PDF backend's reader of the printer's bytes.
EXCEPTIONS = {"app/terminal_program.cpp": {"platform/terminal", "platform/zones"}, "app/output_formats.cpp": {"platform/pdf", "report/chart"}}
# Folders whose files are checked for cycles but may include any floor.
FREE = ("tests", "testbed", "bench")

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCE = (".h", ".cpp")


def unplaced_folders(root):
    """Top-level folders holding sources that are neither a floor nor free."""
    known = set(FLOORS) | {"data"} | set(FREE)
    unplaced = []
    for name in sorted(os.listdir(root)):
        top = os.path.join(root, name)
        if name in known or name.startswith((".", "build")) or not os.path.isdir(top):
            continue
        if any(n.endswith(SOURCE) for _, _, names in os.walk(top) for n in names):
            unplaced.append(name)
    return unplaced


def folder_of(path):
    return os.path.dirname(path)


def project_files(root):
    files = {}
    for top in FLOORS + ["data"] + list(FREE):
        for directory, _, names in os.walk(os.path.join(root, top)):
            for name in names:
                if name.endswith(SOURCE):
                    full = os.path.join(directory, name)
                    files[os.path.relpath(full, root)] = full
    return files


def includes_of(full):
    with open(full, encoding="utf-8", errors="replace") as source:
        return [m.group(1) for m in map(INCLUDE.match, source) if m]


def wrong_includes(files, graph):
    problems = []
    for path in sorted(files):
        folder = folder_of(path)
        if folder.split("/")[0] in FREE:
            continue
        allowed = ALLOWED.get(folder, set()) | EXCEPTIONS.get(path, set()) | {folder}
        for included in graph[path]:
            if included == SESSION_HEADER or included not in files:
                continue
            if folder_of(included) not in allowed:
                problems.append(f"{path}: includes {included}, against the arrows")
    return problems


def cycles(graph):
    """Every cycle found by a depth-first walk, each as its chain of nodes."""
    found = []
    state = {}  # node -> 1 on the walk's path, 2 done

    def walk(node, path):
        state[node] = 1
        path.append(node)
        for nxt in sorted(graph.get(node, ())):
            if state.get(nxt) == 1:
                found.append(path[path.index(nxt):] + [nxt])
            elif nxt not in state:
                walk(nxt, path)
        path.pop()
        state[node] = 2

    for node in sorted(graph):
        if node not in state:
            walk(node, [])
    return found


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    files = project_files(root)
    graph = {path: [i for i in includes_of(full) if i in files] for path, full in files.items()}

    problems = [f"{name}/: sources in a folder that has no place among the floors"
                for name in unplaced_folders(root)]
    problems += wrong_includes(files, graph)
    problems += ["include cycle: " + " -> ".join(c) for c in cycles(graph)]

    folders = {}
    for path, included in graph.items():
        if path.split("/")[0] in FREE:
            continue
        for i in included:
            if folder_of(i) != folder_of(path) and i != SESSION_HEADER:
                folders.setdefault(folder_of(path), set()).add(folder_of(i))
    problems += ["folder cycle: " + " -> ".join(c) for c in cycles(folders)]

    for problem in problems:
        print(problem)
    print(f"{len(files)} files checked, {len(problems)} wrong includes or cycles")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
