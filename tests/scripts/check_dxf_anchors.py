#!/usr/bin/python3
"""Checks with ezdxf that exported drawings keep their labels on their geometry.

  check_dxf_anchors.py FOLDER...
      Reads every .dxf file under the folders. A CAD program draws a text
      from its anchor (its alignment point when it names an alignment, else
      its insertion point) in a font of its own, so only the anchor stays
      where the drawing put it:
      - every value text (layer VALUES, or hanging from its point as the
        export writes marker values) that holds a value has its anchor within
        two text heights of the shelf or dimension line it labels, the
        nearest of them; beside a shelf it runs away from the shelf, anchored
        at its near end;
      - every leader's shelf has a text anchored within two text heights of
        its free end, running away from the shelf.
      Shelves and dimension lines are found by their arrowheads: a slim
      closed triangle of three lines sits on each end of a dimension line and
      on the start of a leader, whose other end (its knee) starts the shelf.
Exit status 0 when every drawing passes; each fault is printed.
"""
import math
import os
import sys

from ezdxf.addons import iterdxf

LEFT, CENTER, RIGHT = 0, 1, 2
TOP = 3


def key(x, y):
    return (round(x * 64), round(y * 64))


def distance_to_segment(p, a, b):
    dx, dy = b[0] - a[0], b[1] - a[1]
    length2 = dx * dx + dy * dy
    t = 0 if length2 == 0 else max(0.0, min(1.0, ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / length2))
    return math.hypot(p[0] - a[0] - t * dx, p[1] - a[1] - t * dy)


def arrow_of(p, q, r):
    """(tip, middle of base) of a slim isosceles triangle, else None."""
    corners = [p, q, r]
    for apex in range(3):
        tip, b1, b2 = corners[apex], corners[(apex + 1) % 3], corners[(apex + 2) % 3]
        side1, side2, base = math.dist(tip, b1), math.dist(tip, b2), math.dist(b1, b2)
        if base > 0 and side1 <= 30 and abs(side1 - side2) <= 0.02 * side1 and side1 >= 1.8 * base:
            return tip, ((b1[0] + b2[0]) / 2, (b1[1] + b2[1]) / 2)
    return None


def labelled_geometry(segments):
    """Shelves as (knee, free end) and dimension lines as (end, end)."""
    at = {}
    for i, (a, b) in enumerate(segments):
        at.setdefault(key(*a), []).append(i)
        at.setdefault(key(*b), []).append(i)

    def other_end(i, end):
        a, b = segments[i]
        return b if key(*a) == key(*end) else a

    arrows = []
    for first, (p, q) in enumerate(segments):
        for second in at[key(*q)]:
            if second <= first:
                continue
            r = other_end(second, q)
            if key(*r) == key(*p):
                continue
            if any(third > first and third != second and key(*other_end(third, r)) == key(*p) for third in at[key(*r)]):
                arrow = arrow_of(p, q, r)
                if arrow:
                    arrows.append(arrow)
    by_tip = {}
    for tip, base in arrows:
        by_tip.setdefault(key(*tip), []).append(base)

    shelves, dimension_lines = [], []
    for i, (a, b) in enumerate(segments):
        length = math.dist(a, b)

        def arrow_at(end):
            return any(distance_to_segment(base, a, b) < 0.5 and math.dist(base, end) < length
                       for base in by_tip.get(key(*end), []))

        at_a, at_b = arrow_at(a), arrow_at(b)
        if at_a and at_b:
            dimension_lines.append((a, b))
        elif at_a or at_b:
            knee = b if at_a else a
            for j in at[key(*knee)]:
                free = other_end(j, knee)
                if j != i and abs(free[1] - knee[1]) < 0.01:
                    shelves.append((knee, free))
    return shelves, dimension_lines


def anchor_of(text):
    if text.dxf.halign or text.dxf.valign:
        p = text.dxf.align_point
    else:
        p = text.dxf.insert
    return (p.x, p.y)


def runs_away_from(text, knee, free):
    """Whether the text is anchored at its near end beyond the shelf's free end."""
    anchor = anchor_of(text)
    if free[0] > knee[0]:
        return text.dxf.halign == LEFT and anchor[0] >= free[0] - 0.5
    return text.dxf.halign == RIGHT and anchor[0] <= free[0] + 0.5


def check(path):
    segments, texts = [], []
    for entity in iterdxf.modelspace(path, types=["LINE", "TEXT"]):
        if entity.dxftype() == "LINE":
            a, b = entity.dxf.start, entity.dxf.end
            if (a.x, a.y) != (b.x, b.y):
                segments.append(((a.x, a.y), (b.x, b.y)))
        else:
            texts.append(entity)
    shelves, dimension_lines = labelled_geometry(segments)
    faults = []
    values = 0
    for text in texts:
        if not (text.dxf.layer == "VALUES" or text.dxf.valign == TOP) or not text.dxf.text.strip():
            continue
        values += 1
        anchor, reach = anchor_of(text), 2 * text.dxf.height
        labelled = [(distance_to_segment(anchor, knee, free), "shelf", (knee, free)) for knee, free in shelves]
        labelled += [(distance_to_segment(anchor, a, b), "dimension line", (a, b)) for a, b in dimension_lines]
        if not labelled:
            faults.append("value %r at (%.1f, %.1f) labels no shelf or dimension line" % (text.dxf.text, *anchor))
            continue
        nearest, kind, (a, b) = min(labelled, key=lambda found: found[0])
        if nearest > reach:
            faults.append("value %r anchored at (%.1f, %.1f), %.1f from the nearest %s (%.1f, %.1f)-(%.1f, %.1f)"
                          % (text.dxf.text, *anchor, nearest, kind, *a, *b))
        elif kind == "shelf" and not runs_away_from(text, a, b):
            faults.append("value %r (alignment %d) anchored at (%.1f, %.1f) does not start at its shelf's end (%.1f, %.1f)"
                          % (text.dxf.text, text.dxf.halign, *anchor, *b))
    for knee, free in shelves:
        if not any(math.dist(anchor_of(t), free) <= 2 * t.dxf.height and runs_away_from(t, knee, free) for t in texts):
            faults.append("shelf ending at (%.1f, %.1f) has no label anchored there" % free)
    return faults, values, len(shelves), len(dimension_lines)


def main(folders):
    paths = sorted(os.path.join(root, name) for folder in folders for root, _, names in os.walk(folder)
                   for name in names if name.endswith(".dxf"))
    failed = totals = 0
    counts = [0, 0, 0]
    for path in paths:
        faults, *found = check(path)
        counts = [c + f for c, f in zip(counts, found)]
        for fault in faults:
            print("%s: %s" % (os.path.relpath(path, os.path.commonpath(folders)), fault))
        failed += 1 if faults else 0
        totals += 1
    print("ezdxf checked %d exported drawings (%d values, %d shelves, %d dimension lines), %d with faults"
          % (totals, *counts, failed))
    return 1 if failed or totals == 0 or counts[0] == 0 else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
