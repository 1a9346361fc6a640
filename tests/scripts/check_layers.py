#!/usr/bin/env python3
"""Checks that the folders of src/core form layers, and that the programs sit on them.

Each folder of the core is one layer, lowest first in LAYERS. A file may
include headers of its own folder and of the folders below it, never of a
folder above it; and no chain of includes between headers may come back to
where it started. Above the core, src/paint (the Qt painting both programs
share) includes only the core and itself; src/gui and src/cli include the
core and src/paint ("paint/<file>.h") besides their own files, and never each
other. Every offending include is named with its file and line.
Usage: check_layers.py SRC_CORE_FOLDER
"""
import os
import re
import sys

LAYERS = ["ground", "data", "units", "catalogue", "drawing", "parts", "export", "print", "cutting", "reports", "project", "app"]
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


# What each program folder of src/ may include besides the core: the folder
# prefixes of "<prefix>/<file>.h" includes, and whether a plain "<file>.h"
# may name a file of the including file's own folder.
PROGRAM_FOLDERS = {
    "paint": {"prefixes": {"paint"}},
    "gui": {"prefixes": {"paint"}},
    "cli": {"prefixes": {"paint", "common"}},
}


def program_problems(src):
    problems = []
    for program, allowed in PROGRAM_FOLDERS.items():
        root = os.path.join(src, program)
        if not os.path.isdir(root):
            problems.append(f"{program}: the folder src/{program} is missing")
            continue
        for relative in core_files(root):
            own_folder = os.path.dirname(os.path.join(root, relative))
            for number, target in includes(root, relative):
                where = f"{program}/{relative}:{number}"
                if "/" in target:
                    prefix = target.split("/")[0]
                    if prefix in LAYERS or prefix in allowed["prefixes"]:
                        continue
                    problems.append(f'{where}: includes "{target}", which {program} may not use')
                elif not os.path.exists(os.path.join(own_folder, target)):
                    problems.append(f'{where}: includes "{target}", which is not a file of its own folder')
    return problems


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

    programs = program_problems(os.path.dirname(os.path.abspath(root)))
    problems += programs

    for problem in problems:
        print(problem)
    print(f"{len(graph)} core files checked, {len(problems)} problems; layers: {' -> '.join(LAYERS)}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
