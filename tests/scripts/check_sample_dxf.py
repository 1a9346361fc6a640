#!/usr/bin/python3
"""Checks the bundled DXF drawings with ezdxf, a real CAD library.

  check_sample_dxf.py audit DATA-FOLDER
      Every *.dxf under the folder must load without a warning, audit with no
      errors and no fixes, and hold the structure an AutoCAD 2000 file needs
      (unique handles below $HANDSEED, owners that exist, the line types).
  check_sample_dxf.py compare DATA-FOLDER READER-VIEW
      The LINE, ARC and TEXT entities that ezdxf reads must be exactly the
      records that Korvath's own reader produced (the view file is written by
      the sample_drawings test).
Exit status 0 when everything passes; each fault is printed.
"""
import glob
import logging
import math
import os
import sys

import ezdxf

COLOUR_CODES = {1: 12, 2: 6, 3: 2, 4: 7, 5: 1, 6: 9, 7: 9, 10: 12, 131: 3}
LINE_TYPE_CODES = {"Continuous": "0", "DASHED": "2", "CENTER": "3"}


class WarningCollector(logging.Handler):
    def __init__(self):
        super().__init__(logging.WARNING)
        self.messages = []

    def emit(self, record):
        self.messages.append(record.getMessage())


def tag_pairs(path):
    with open(path, "rb") as f:
        lines = f.read().decode("cp1252").split("\r\n")
    if lines and lines[-1] == "":
        lines.pop()
    if len(lines) % 2:
        raise ValueError("odd number of lines")
    return [(int(lines[i]), lines[i + 1]) for i in range(0, len(lines), 2)]


def structure_faults(path):
    """What ezdxf would quietly repair: handles, owners, the handle seed, line types."""
    faults = []
    pairs = tag_pairs(path)
    handles, owners, seed = set(), [], None
    for i, (code, value) in enumerate(pairs):
        if code == 105 or (code == 5 and pairs[i - 1] != (9, "$HANDSEED")):
            if value in handles:
                faults.append("handle %s used twice" % value)
            handles.add(value)
        if code in (330, 340, 350) and value != "0":
            owners.append(value)
        if code == 9 and value == "$HANDSEED":
            seed = pairs[i + 1][1]
        if code == 9 and value == "$ACADVER" and pairs[i + 1][1] != "AC1015":
            faults.append("not AC1015")
    for owner in owners:
        if owner not in handles:
            faults.append("pointer %s leads nowhere" % owner)
    if seed is None:
        faults.append("no $HANDSEED")
    elif handles and int(seed, 16) <= max(int(h, 16) for h in handles):
        faults.append("$HANDSEED %s not above every handle" % seed)
    for i, (code, value) in enumerate(pairs):
        if code == 0 and value in ("LINE", "ARC", "TEXT", "CIRCLE", "BLOCK", "ENDBLK") and pairs[i + 1][0] != 5:
            faults.append("%s without a handle" % value)
    return faults


def audit(folder):
    collector = WarningCollector()
    logging.getLogger("ezdxf").addHandler(collector)
    files = sorted(glob.glob(os.path.join(folder, "**", "*.dxf"), recursive=True))
    if not files:
        print("no DXF files under", folder)
        return 1
    failed = 0
    for path in files:
        collector.messages.clear()
        faults = []
        try:
            doc = ezdxf.readfile(path)
            auditor = doc.audit()
            faults += ["audit error: " + e.message for e in auditor.errors]
            faults += ["audit fix: " + e.message for e in auditor.fixes]
            faults += ["load warning: " + m for m in collector.messages]
            for name in ("CONTINUOUS", "CENTER", "DASHED"):
                if name not in doc.linetypes:
                    faults.append("line type %s not defined" % name)
            faults += structure_faults(path)
        except Exception as error:  # a file ezdxf cannot read at all
            faults.append("unreadable: %s" % error)
        if faults:
            failed += 1
            print(path)
            for fault in faults[:10]:
                print("   ", fault)
    print("audited %d files, %d failed" % (len(files), failed))
    return 1 if failed else 0


def ezdxf_view(path):
    """The entities as ezdxf reads them, in the reader's record shapes."""
    lines, arcs, texts = [], [], []
    for e in ezdxf.readfile(path).modelspace():
        kind = e.dxftype()
        if kind == "LINE":
            lines.append((LINE_TYPE_CODES.get(e.dxf.linetype), e.dxf.start.x, e.dxf.start.y, e.dxf.end.x,
                          e.dxf.end.y, COLOUR_CODES.get(e.dxf.color)))
        elif kind == "ARC":
            arcs.append((LINE_TYPE_CODES.get(e.dxf.linetype), e.dxf.center.x, e.dxf.center.y, e.dxf.radius,
                         COLOUR_CODES.get(e.dxf.color), e.dxf.start_angle / 360 * 6.28, e.dxf.end_angle / 360 * 6.28))
        elif kind == "TEXT":
            texts.append((e.dxf.insert.x, e.dxf.insert.y, e.dxf.text))
        else:
            texts.append(("unexpected entity", kind))
    return lines, arcs, texts


def read_reader_view(path):
    """Blocks of 'FILE relative-path' followed by L, A and T records, tab separated."""
    view, current = {}, None
    with open(path, encoding="utf-8") as f:
        for raw in f:
            fields = raw.rstrip("\n").split("\t")
            if fields[0] == "FILE":
                current = view.setdefault(fields[1], ([], [], []))
            elif fields[0] == "L":
                current[0].append((fields[1], *map(float, fields[2:6]), int(fields[6])))
            elif fields[0] == "A":
                current[1].append((fields[1], *map(float, fields[2:5]), int(fields[5]), *map(float, fields[6:8])))
            elif fields[0] == "T":
                current[2].append((float(fields[1]), float(fields[2]), fields[3]))
    return view


def close(a, b, tolerance):
    return abs(a - b) <= tolerance


def compare(folder, view_path):
    reader = read_reader_view(view_path)
    files = sorted(glob.glob(os.path.join(folder, "**", "*.dxf"), recursive=True))
    if len(files) != len(reader):
        print("reader view holds %d files, the folder %d" % (len(reader), len(files)))
        return 1
    failed = 0
    for path in files:
        rel = os.path.relpath(path, folder).replace(os.sep, "/")
        if rel not in reader:
            print(rel, "missing from the reader view")
            failed += 1
            continue
        ours, theirs = ezdxf_view(path), reader[rel]
        faults = []
        for name, mine, other in zip(("lines", "arcs", "texts"), ours, theirs):
            if len(mine) != len(other):
                faults.append("%s: ezdxf %d, reader %d" % (name, len(mine), len(other)))
                continue
            for k, (m, o) in enumerate(zip(mine, other)):
                if name == "texts":
                    same = close(m[0], o[0], 1e-9) and close(m[1], o[1], 1e-9) and m[2] == o[2]
                elif name == "lines":
                    # The reader truncates to three decimals.
                    same = m[0] == o[0] and m[5] == o[5] and all(close(a, b, 1.001e-3) for a, b in zip(m[1:5], o[1:5]))
                else:
                    same = m[0] == o[0] and m[4] == o[4] and all(close(a, b, 1e-6) for a, b in zip(m[1:4] + m[5:], o[1:4] + o[5:]))
                if not same:
                    faults.append("%s %d: ezdxf %r, reader %r" % (name, k + 1, m, o))
                    break
        if faults:
            failed += 1
            print(rel)
            for fault in faults:
                print("   ", fault)
    print("compared %d files, %d differ" % (len(files), failed))
    return 1 if failed else 0


def main(argv):
    if len(argv) == 3 and argv[1] == "audit":
        return audit(argv[2])
    if len(argv) == 4 and argv[1] == "compare":
        return compare(argv[2], argv[3])
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
