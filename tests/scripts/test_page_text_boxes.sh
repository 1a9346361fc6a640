#!/usr/bin/env bash
# The print page's texts stand where the exported DXF anchors them, and its
# border keeps the DXF border's proportions: a spread of drawings of every
# kind, in both unit systems, written by korvath-batch as a DXF file and as
# its print page, compared by check_page_text_boxes.py (ezdxf, pdftotext
# -bbox-layout, pdftoppm and ImageMagick).
# Argument 1: the program folder holding DATA and korvath-batch.
set -euo pipefail
program="$1"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/script_support.sh"

require_programs "$program" korvath-batch
for tool in pdftotext pdftoppm convert; do
  if ! command -v "$tool" >/dev/null; then
    echo "no $tool: skipped"
    exit 77
  fi
done
make_scratch_with_offscreen_qt
# The commands write the drawings' settings files in the tree: work on a copy.
cp -r "$program/DATA" "$out/DATA"

drawings=(PS-01-01-A PS-06-14-A PS-11-07-A PS-20-01-A PS-26-05-B PS-29-08-A PS-33-02-A
          PS-36-03-A PS-38-03-B PS-40-06-A PS-43-05-C PS-49-05-A PS-57-02-A PS-59-04-A)
mkdir "$out/pages"
for units in Metric Inches; do
  for drawing in "${drawings[@]}"; do
    name="$out/pages/$drawing-$units"
    "$program/korvath-batch" export "$drawing" --out "$name.dxf" --units "$units" --data "$out/DATA" >/dev/null
    "$program/korvath-batch" page "$drawing" --out "$name.pdf" --units "$units" --data "$out/DATA" >/dev/null
  done
done
/usr/bin/python3 "$here/check_page_text_boxes.py" "$out/pages"
