"""The print page's texts stand where the exported drawing anchors them.

For each pair NAME.dxf (korvath-batch export) and NAME.pdf (korvath-batch
page) in the folder given: the DXF's border, read with ezdxf, is found on the
page as its outermost ink (pdftoppm, then ImageMagick's trim), which must keep
the DXF border's width-to-height ratio within 1 %; through that border every
value text of the DXF (anchored at the top, at its start, centre or end) is
mapped onto the page and compared with the box poppler reads for the same
text (pdftotext -bbox-layout): the anchored end within half a text height of
its anchor, the top within one text height.
"""
import html
import re
import subprocess
import sys
import tempfile
from pathlib import Path

import ezdxf

RASTER_DPI = 150
WORD = re.compile(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">(.*?)</word>')


def border_of(doc):
    """The DXF border: the box of the lines on the drawing's side of the placeholders (x > 0)."""
    xs, ys = [], []
    for line in doc.modelspace().query("LINE"):
        start, end = line.dxf.start, line.dxf.end
        if start.x > 0 and end.x > 0:
            xs += [start.x, end.x]
            ys += [start.y, end.y]
    return min(xs), min(ys), max(xs), max(ys)


def ink_box(pdf, scratch):
    """The page's outermost ink in points: left, top, width, height."""
    png = Path(scratch) / "page"
    subprocess.run(["pdftoppm", "-r", str(RASTER_DPI), "-png", "-singlefile", str(pdf), str(png)], check=True)
    info = subprocess.run(["convert", str(png) + ".png", "-threshold", "80%", "-negate", "-trim",
                           "-format", "%w %h %X %Y", "info:"], check=True, capture_output=True, text=True).stdout
    w, h, x, y = (float(v) for v in info.replace("+", " ").split())
    points = 72.0 / RASTER_DPI
    return x * points, y * points, w * points, h * points


def page_lines(pdf, scratch):
    """Each line poppler reads, as its words: (text, xMin, yMin, xMax, yMax)."""
    out = Path(scratch) / "boxes.html"
    subprocess.run(["pdftotext", "-bbox-layout", str(pdf), str(out)], check=True)
    lines = []
    for block in out.read_text(encoding="utf-8").split("<line ")[1:]:
        lines.append([(html.unescape(m[4]), float(m[0]), float(m[1]), float(m[2]), float(m[3]))
                      for m in WORD.findall(block)])
    return lines


def bare(word):
    """A word without its inch marks: the inch page marks every value, the DXF its lengths only."""
    return word.rstrip('"')


def runs_of(lines, text):
    """The boxes of every run of consecutive words that reads `text`."""
    tokens = [bare(t) for t in text.split()]
    found = []
    for words in lines:
        for i in range(len(words) - len(tokens) + 1):
            run = words[i:i + len(tokens)]
            if [bare(w[0]) for w in run] == tokens:
                found.append((min(w[1] for w in run), min(w[2] for w in run),
                              max(w[3] for w in run), max(w[4] for w in run)))
    return found


def check(dxf, pdf, problems):
    doc = ezdxf.readfile(str(dxf))
    left, bottom, right, top = border_of(doc)
    with tempfile.TemporaryDirectory() as scratch:
        ink_left, ink_top, ink_width, ink_height = ink_box(pdf, scratch)
        lines = page_lines(pdf, scratch)
    ratio = (right - left) / (top - bottom)
    page_ratio = ink_width / ink_height
    if abs(page_ratio / ratio - 1) > 0.01:
        problems.append(f"{pdf.name}: the border's width to height is {page_ratio:.4f} on the page, "
                        f"{ratio:.4f} in the DXF")
    across = ink_width / (right - left)
    down = ink_height / (top - bottom)

    compared = 0
    for text in doc.modelspace().query("TEXT"):
        value = text.dxf.text.strip()
        if not value or text.dxf.get("valign", 0) != 3 or not text.dxf.hasattr("align_point"):
            continue
        anchor = text.dxf.align_point
        if anchor.x < left or anchor.x > right:
            continue  # a placeholder kept off the drawing
        ax = ink_left + (anchor.x - left) * across
        ay = ink_top + (top - anchor.y) * down
        boxes = runs_of(lines, value)
        if not boxes:
            problems.append(f"{pdf.name}: \"{value}\" is not on the page")
            continue
        halign = text.dxf.get("halign", 0)

        def anchored_x(box):
            return box[0] if halign == 0 else box[2] if halign == 2 else (box[0] + box[2]) / 2

        box = min(boxes, key=lambda b: abs(anchored_x(b) - ax) + abs(b[1] - ay))
        height = box[3] - box[1]
        compared += 1
        end = ("start", "centre", "end")[halign] if halign in (0, 1, 2) else str(halign)
        if abs(anchored_x(box) - ax) > height / 2:
            problems.append(f"{pdf.name}: \"{value}\" has its {end} at {anchored_x(box):.1f} pt across, "
                            f"its DXF anchor at {ax:.1f} (text {height:.1f} pt high)")
        if abs(box[1] - ay) > height:
            problems.append(f"{pdf.name}: \"{value}\" has its top at {box[1]:.1f} pt down, "
                            f"its DXF anchor at {ay:.1f} (text {height:.1f} pt high)")
    return compared


def main():
    folder = Path(sys.argv[1])
    problems = []
    pages = sorted(folder.glob("*.pdf"))
    compared = sum(check(pdf.with_suffix(".dxf"), pdf, problems) for pdf in pages)
    print(f"{len(pages)} pages, {compared} values compared with their DXF anchors")
    if len(pages) < 10 or compared < 5 * len(pages):
        problems.append("too few pages or values compared")
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
