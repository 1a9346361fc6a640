#!/usr/bin/env python3
"""Checks that the folders of src/core form layers.

Each folder of the core is one layer, lowest first in LAYERS. A file may
include headers of its own folder and of the folders below it, never of a
folder above it; and no chain of includes between headers may come back to
where it started. Every offending include is named with its file and line.
Usage: check_layers.py SRC_CORE_FOLDER
"""
import os
import re
import sys

LAYERS = ["ground", "data", "units", "catalogue", "drawing", "parts", "export", "print", "reports", "app"]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def core_files(root):
    for folder, _, names in os.walk(root):
        for name in sorted(names):
            if name.endswith((".h", ".cpp")):
                yield os.path.relpath(os.path.join(folder, name), root)


def includes(root, relative):
    with open(os.path.join(root, relative), encoding="utf-8") as source:
        for number, line in enumerate(source, 1):
            match = INCLUDE.match(line)
            if match:
                yield number, match.group(1)


def main(root):
    problems = []
    graph = {}
    for relative in core_files(root):
        parts = relative.split(os.sep)
        if len(parts) != 2 or parts[0] not in LAYERS:
            problems.append(f"{relative}: not in a layer folder ({', '.join(LAYERS)})")
            continue
        own = LAYERS.index(parts[0])
        edges = []
        for number, target in includes(root, relative):
            folder = target.split("/")[0]
            if "/" not in target or folder not in LAYERS:
                problems.append(f"{relative}:{number}: includes \"{target}\", which is not a core header")
                continue
            if LAYERS.index(folder) > own:
                problems.append(f"{relative}:{number}: includes \"{target}\": {parts[0]} lies below {folder}")
            edges.append((number, target.replace("/", os.sep)))
        graph[relative] = edges

    # A circle of header includes, found by a depth-first walk.
    state = {}
    def walk(node, path):
        state[node] = "open"
        for number, target in graph.get(node, []):
            if state.get(target) == "open":
                chain = " -> ".join(path[path.index(target):] + [target]) if target in path else target
                problems.append(f"{node}:{number}: closes a circle of includes: {chain}")
            elif target not in state:
                walk(target, path + [target])
        state[node] = "done"
    for node in sorted(graph):
        if node not in state:
            walk(node, [node])

    for problem in problems:
        print(problem)
    print(f"{len(graph)} files checked, {len(problems)} problems; layers: {' -> '.join(LAYERS)}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
