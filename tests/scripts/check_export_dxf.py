#!/usr/bin/python3
"""Checks exported drawings with ezdxf, a real CAD library.

  check_export_dxf.py BORDER-DXF MANIFEST
      MANIFEST (written by test_export_dxf.sh) names one exported drawing
      a line, with the title-block values it must show. Every drawing must
      load without a warning and audit with no errors and no fixes; hold every
      line of the border; show the border texts 3 units left of and 17 above
      their place in the border, with the title-block fields and the material
      table filled in; and keep no placeholder text or placeholder line.
Exit status 0 when everything passes; each fault is printed.
"""
import logging
import math
import re
import sys

import ezdxf

PLACEHOLDER = re.compile(r"^(DATA\d+|MAT\d+_\d+|BORDERDATA\d*)$|NUMBER_OFF|DRAWING_NO|SUPPORT_NO|DATE/TIME|CUSTOM_NOTE")
MATERIAL_CELL = re.compile(r"^MAT(\d+)_(\d+)$")
HEADINGS = ["ITEM", "ID", "SIZE", "DESCRIPTION", "MATERIAL STANDARD", "QTY", "UNITS"]


class WarningCollector(logging.Handler):
    def __init__(self):
        super().__init__(logging.WARNING)
        self.messages = []

    def emit(self, record):
        self.messages.append(record.getMessage())


def point_key(x, y):
    return (round(x, 3), round(y, 3))


def border_of(path):
    doc = ezdxf.readfile(path)
    msp = doc.modelspace()
    lines = [(point_key(l.dxf.start.x, l.dxf.start.y), point_key(l.dxf.end.x, l.dxf.end.y))
             for l in msp.query("LINE") if l.dxf.start.x > 0]
    texts = [(t.dxf.text, t.dxf.insert.x, t.dxf.insert.y) for t in msp.query("TEXT")]
    return lines, texts


def expected_border_text(text, fields):
    """What a border text must read in the export; None when any filled value will do."""
    cell = MATERIAL_CELL.match(text)
    if cell:
        row, column = int(cell.group(1)), int(cell.group(2))
        if row == 1:
            return HEADINGS[column - 1]
        if row == 2 and column == 1:
            return "1"
        return None
    return {"TITLE": fields["title"], "SUPPORT_NO": fields["number"], "NUMBER_OFF": fields["off"],
            "DRAWING_NO": fields["drawing"], "CUSTOM_NOTE": fields["note"]}.get(text, text)


def check(path, fields, border_lines, border_texts, collector):
    faults = []
    collector.messages.clear()
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    if auditor.has_errors:
        faults.append("audit errors: %s" % [str(e) for e in auditor.errors][:3])
    if auditor.fixes:
        faults.append("audit fixes: %s" % [f.message for f in auditor.fixes][:3])
    faults += ["ezdxf warning: " + m for m in collector.messages]

    msp = doc.modelspace()
    lines = set()
    for line in msp.query("LINE"):
        start, end = line.dxf.start, line.dxf.end
        if -201 < start.x < -199:
            faults.append("border placeholder line left at y %.3f" % start.y)
        lines.add((point_key(start.x, start.y), point_key(end.x, end.y)))
    missing = [l for l in border_lines if l not in lines]
    if missing:
        faults.append("%d of %d border lines missing, first %s" % (len(missing), len(border_lines), missing[0]))

    texts = {}
    for text in msp.query("TEXT"):
        value = text.dxf.text
        if PLACEHOLDER.search(value):
            faults.append("placeholder text left: %r" % value)
        texts.setdefault(point_key(text.dxf.insert.x, text.dxf.insert.y), []).append(value)
    for text, x, y in border_texts:
        shown = texts.get(point_key(x - 3, y + 17), [])
        expected = expected_border_text(text, fields)
        if text == "DATE/TIME":
            ok = any(v.strip() and v != text for v in shown)
        elif expected is None:
            ok = bool(shown)
        else:
            ok = expected in shown
        if not ok:
            faults.append("border text %r shows %r, expected %r" % (text, shown, expected))
    material = texts.get(point_key(*[(x - 3, y + 17) for t, x, y in border_texts if t == "MAT2_2"][0]), [""])
    if not any(v.strip() for v in material):
        faults.append("material table has no first material")
    return faults


def main(border_path, manifest):
    collector = WarningCollector()
    logging.getLogger("ezdxf").addHandler(collector)
    border_lines, border_texts = border_of(border_path)
    if len(border_lines) < 10 or len(border_texts) < 10:
        print("border too small to check against:", len(border_lines), "lines,", len(border_texts), "texts")
        return 1
    failed = checked = 0
    with open(manifest, encoding="cp1252") as f:
        for row in f:
            units, path, number, title, off, drawing, note = row.rstrip("\n").split("\t")
            fields = {"number": number, "title": title, "off": off, "drawing": drawing, "note": note}
            faults = check(path, fields, border_lines, border_texts, collector)
            checked += 1
            for fault in faults:
                print("%s %s: %s" % (units, number, fault))
            failed += 1 if faults else 0
    print("ezdxf checked %d exported drawings, %d with faults" % (checked, failed))
    return 1 if failed or checked == 0 else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
