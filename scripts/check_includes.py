#!/usr/bin/python3
"""Holds the program's includes to the arrows of its floors.

The layout below is the whole rule. Every folder that holds sources is a row
of it, with the folders its files may include besides their own; the shared
header (or folder of headers) may be included by every floor and itself
includes nothing of the project; an exception lets one file include a few
more folders; free folders (tests, testbed, benchmarks) may include any
floor. An include counts when it names a project file, against the
including file's folder or against the source root, whatever its spelling
("...", <...> or relative); everything else is a system header.

Besides the arrows: no two components (a header with its source, x.h with
x.cpp) may include each other, directly or round about, nor two folders;
and the check fails rather than pass on nothing: on zero files, on a floor
without files, and on a folder of sources that the table does not place.

Usage: check_includes.py [--layout house] [SOURCE_ROOT]; prints one line
a problem (the file and its include), and exits 1 when there is one.
"""

import argparse
import collections
import os
import re
import sys

Layout = collections.namedtuple("Layout", "shared floors exceptions free")

# The house: the record in session/ at the bottom beside the platform, ui/
# and astro/ side by side (astro/ what both engines use, astro/sky/ the sky
# engine of instants above it, astro/fixed/ the tables' fixed formulas and the
# day step above both), then tips, report, app (the menus, the run plan and
# the run's output in the command line's formats) over app/places/ (a run's
# place), the command line in app/command/ and the programs' entry points in
# programs/. No file needs an exception.
HOUSE = Layout(
    shared="session",
    floors={
        # folder             the folders its files may include
        "session":           [],
        "platform":          [],
        "platform/pdf":      ["platform"],
        "platform/cups":     ["platform", "platform/pdf"],
        "platform/zones":    ["platform"],
        "platform/geonames": ["platform"],
        "platform/icu":      ["platform"],
        "platform/http":     ["platform"],
        "platform/tcd":      ["platform"],
        "platform/terminal": ["platform", "platform/pdf", "platform/cups"],
        "astro":             ["platform"],
        "astro/sky":         ["platform", "astro"],
        "astro/fixed":       ["platform", "astro", "astro/sky"],
        "tides":             ["platform"],
        "ui":                ["platform"],
        "tips":              ["platform", "ui"],
        "report":            ["platform", "astro", "astro/sky", "astro/fixed", "tides", "ui", "tips", "platform/icu"],
        "report/chart":      ["platform", "astro", "astro/sky", "astro/fixed", "tides", "ui", "tips", "report",
                              "platform/pdf"],
        "app/places":        ["platform"],
        "app":               ["platform", "astro", "astro/sky", "astro/fixed", "tides", "ui", "tips", "report",
                              "platform/pdf", "report/chart", "app/places"],
        "app/serve":         ["platform", "astro", "astro/sky", "astro/fixed", "tides", "ui", "tips", "report", "app",
                              "app/places", "report/chart", "platform/pdf"],
        "app/command":       ["platform", "astro", "astro/sky", "astro/fixed", "tides", "ui", "tips", "report", "app",
                              "app/places", "report/chart", "app/serve"],
        "programs":          ["platform", "platform/terminal", "platform/zones", "platform/geonames", "platform/icu",
                              "platform/http", "platform/tcd", "astro", "astro/sky", "astro/fixed", "tides", "ui",
                              "tips", "report", "app", "app/places", "app/serve", "app/command"],
        "data":              ["platform"],
    },
    exceptions={},
    free=["tests", "testbed", "bench"],
)

LAYOUTS = {"house": HOUSE}
LAYOUT = "house"

INCLUDE = re.compile(r'^\s*#\s*include\s*(<[^>]+>|"[^"]+")')
HEADER = (".h", ".hh", ".hpp")
SOURCE = HEADER + (".c", ".cc", ".cpp", ".cxx")


def source_files(root):
    """Every source below root as its path from root, with '/' between folders."""
    files = []
    for directory, folders, names in os.walk(root):
        top = directory == root
        folders[:] = [f for f in folders if not f.startswith(".") and not (top and f.startswith("build"))]
        rel = os.path.relpath(directory, root).replace(os.sep, "/")
        files += [n if rel == "." else f"{rel}/{n}" for n in names if n.endswith(SOURCE)]
    return sorted(files)


def includes_of(root, path, files):
    """(spelling, project file) for each include of path that names a project file."""
    found = []
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as source:
        for match in map(INCLUDE.match, source):
            if not match:
                continue
            spelling = match.group(1)
            for base in (os.path.dirname(path), ""):
                candidate = os.path.normpath(os.path.join(base, spelling[1:-1])).replace(os.sep, "/")
                if candidate in files:
                    found.append((spelling, candidate))
                    break
    return found


def folder_of(path):
    return os.path.dirname(path)


def is_free(layout, path):
    return path.split("/")[0] in layout.free


def is_shared(layout, path):
    return path == layout.shared or path.startswith(layout.shared + "/")


def named(spelling, target):
    """An include as written, with the file it names where the spelling differs."""
    return spelling if spelling[1:-1] == target else f"{spelling} ({target})"


def table_problems(layout, files):
    """Names in the table that stand for nothing, which would let the check pass on nothing."""
    problems = []
    for folder, allowed in list(layout.floors.items()) + list(layout.exceptions.items()):
        problems += [f'table: {folder} may include {a}/, which is no floor of the table'
                     for a in allowed if a not in layout.floors]
    problems += [f"table: an exception for {path}, which is no file"
                 for path in layout.exceptions if path not in files]
    if not any(is_shared(layout, path) for path in files):
        problems.append(f"table: the shared {layout.shared} holds no file")
    return problems


def placement_problems(layout, files):
    """Folders of sources that the table does not place, and floors without files."""
    placed = [p for p in files if not is_free(layout, p)]
    unplaced = sorted({folder_of(p) for p in placed if folder_of(p) not in layout.floors})
    problems = [f"{folder or '.'}/: sources in a folder that the table does not place" for folder in unplaced]
    used = {folder_of(p) for p in placed}
    problems += [f"{floor}/: a floor of the table without files" for floor in layout.floors if floor not in used]
    return problems


def arrow_problems(layout, graph):
    problems = []
    for path, included in sorted(graph.items()):
        if is_free(layout, path) or folder_of(path) not in layout.floors:
            continue
        folder = folder_of(path)
        allowed = set(layout.floors[folder]) | set(layout.exceptions.get(path, ())) | {folder}
        for spelling, target in included:
            if is_shared(layout, path):
                if not is_shared(layout, target):
                    problems.append(f"{path}: includes {named(spelling, target)}, "
                                    "but the shared header includes standard headers only")
            elif not is_shared(layout, target) and folder_of(target) not in allowed:
                problems.append(f"{path}: includes {named(spelling, target)}, against the arrows")
    return problems


def cycles(edges):
    """Cycles of a graph {node: {next: witness}}, one per edge that closes a loop
    in a depth-first walk, each as the witnesses of its edges."""
    found, state, path = [], {}, []  # state: 1 on the walk's path, 2 done

    def walk(node):
        state[node] = 1
        path.append(node)
        for nxt in sorted(edges.get(node, {})):
            if state.get(nxt) == 1:
                loop = path[path.index(nxt):] + [nxt]
                found.append([edges[a][b] for a, b in zip(loop, loop[1:])])
            elif nxt not in state:
                walk(nxt)
        path.pop()
        state[node] = 2

    for node in sorted(edges):
        if node not in state:
            walk(node)
    return found


def cycle_line(kind, witnesses):
    return f"{kind}: " + ", ".join(f"{path} includes {named(s, t)}" for path, s, t in witnesses)


def cycle_problems(layout, graph):
    """Loops between components (x.h with x.cpp), and between folders of the floors."""
    components, folders = {}, {}
    # Headers first, so that a loop of headers is shown through the headers.
    for path in sorted(graph, key=lambda p: (not p.endswith(HEADER), p)):
        for spelling, target in graph[path]:
            witness = (path, spelling, target)
            a, b = os.path.splitext(path)[0], os.path.splitext(target)[0]
            if a != b:
                components.setdefault(a, {}).setdefault(b, witness)
            if not is_free(layout, path) and not is_shared(layout, target) and folder_of(path) != folder_of(target):
                folders.setdefault(folder_of(path), {}).setdefault(folder_of(target), witness)
    problems = []
    for loop in cycles(components):
        # A loop of files when each include names the file whose include comes next.
        of_files = all(w[2] == n[0] for w, n in zip(loop, loop[1:] + loop[:1]))
        problems.append(cycle_line("include cycle" if of_files else "component cycle", loop))
    problems += [cycle_line("folder cycle", loop) for loop in cycles(folders)]
    return problems


def check(root, layout):
    """Every problem of the tree at root, one line each, and the number of files read."""
    files = source_files(root)
    if not files:
        return [f"no source files under {root}"], 0
    known = set(files)
    graph = {path: includes_of(root, path, known) for path in files}
    problems = table_problems(layout, known) + placement_problems(layout, files)
    problems += arrow_problems(layout, graph) + cycle_problems(layout, graph)
    return problems, len(files)


def main():
    parser = argparse.ArgumentParser(description="Holds the includes to the arrows of the floors.")
    parser.add_argument("root", nargs="?", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    parser.add_argument("--layout", choices=sorted(LAYOUTS), default=LAYOUT)
    args = parser.parse_args()
    problems, count = check(os.path.normpath(args.root), LAYOUTS[args.layout])
    for problem in problems:
        print(problem)
    print(f"{count} files checked against the {args.layout} layout, {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
