#!/usr/bin/env bash
# Exported drawings against real CAD programs: korvath-batch exports the first
# standard of every series in both unit systems, each then opens in ezdxf
# with a clean audit, the border, the filled title block and the material
# table, and LibreCAD turns each into a PDF file.
# Argument 1: the program folder holding DATA and korvath-batch;
# argument 2: the build folder.
# Exit status 77 (skipped) when korvath-batch was not built (a build without the Qt layer).
set -euo pipefail
program="$1"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/script_support.sh"

require_programs "$program" korvath-batch
make_scratch_with_offscreen_qt

# One tree for every export: the dispatches write their settings files in it.
mkdir -p "$out/tree"
cp -r "$program/DATA" "$out/tree/DATA"

# The first standard of every series with the title its title block must
# show: the description of the standard's last entry in the support list,
# its height in inches where it ends in one of the metric heights.
/usr/bin/python3 - "$out/tree/DATA/GENSETS/SupportList.csv" > "$out/drawings.tsv" <<'PY'
import sys
HEIGHTS = {"100 HIGH": "4", "150 HIGH": "6", "200 HIGH": "8", "250 HIGH": "10", "300 HIGH": "12"}
descriptions, first = {}, {}
with open(sys.argv[1], encoding="cp1252") as f:
    for line in f:
        number, description = line.rstrip("\r\n").split(",", 1)
        number = number.strip('"')
        if len(description) >= 2 and description[0] == description[-1] == '"':
            description = description[1:-1]
        descriptions[number[:8]] = description
        first.setdefault(number[:5], number)
for number in first.values():
    title = descriptions[number[:8]]
    for ending, inches in HEIGHTS.items():
        if title.endswith(ending):
            title = title[: -len(ending)] + inches + '" HIGH'
    sys.stdout.buffer.write(("%s\t%s\n" % (number, title)).encode("cp1252"))
PY

failed=0
manifest="$out/exports.tsv"
: > "$manifest"
note="CHECKED AGAINST THE CAD PROGRAMS"
n=0
for units in Metric Inches; do
  mkdir -p "$out/export/$units"
  # Metric keeps the proposed number off; inches asks for three.
  qty=()
  off=1
  if [[ "$units" == Inches ]]; then qty=(--qty 3); off=3; fi
  while IFS=$'\t' read -r number title; do
    n=$((n + 1))
    file="$out/export/$units/$number.dxf"
    if ! printed="$("$program/korvath-batch" export "$number" --out "$file" --units "$units" --data "$out/tree/DATA" \
        --drawing-no "D-$n" --note "$note" "${qty[@]}")"; then
      echo "korvath-batch failed on $units $number"
      failed=1
      continue
    fi
    [[ "$printed" == "$file" ]] || { echo "korvath-batch printed '$printed' for $file"; failed=1; }
    printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$units" "$file" "$number" "$title" "$off" "D-$n" "CUSTOM NOTE: $note" \
      >> "$manifest"
  done < "$out/drawings.tsv"
done

/usr/bin/python3 "$here/check_export_dxf.py" "$program/DATA/GENSETS/ActiveBorder.dxf" "$manifest" || failed=1

# One LibreCAD start converts every drawing of a unit system; each must come out as a PDF.
count=0
for units in Metric Inches; do
  pdfs="$out/pdf/$units"
  mkdir -p "$pdfs"
  files=()
  while IFS=$'\t' read -r fileUnits file _; do
    [[ "$fileUnits" == "$units" ]] && files+=("$file")
  done < "$manifest"
  if ! timeout 300 librecad dxf2pdf -a -t "$pdfs" "${files[@]}" >/dev/null 2>&1; then
    echo "LibreCAD failed or hung on the $units drawings"
    failed=1
  fi
  for file in "${files[@]}"; do
    name="$(basename "$file" .dxf)"
    [[ -s "$pdfs/$name.pdf" ]] || { echo "LibreCAD wrote no PDF for $units $name"; failed=1; }
    count=$((count + 1))
  done
done
echo "LibreCAD converted $count exported drawings"
[[ "$count" -eq 124 ]] || { echo "expected 124 exported drawings (62 series, two unit systems)"; failed=1; }
exit "$failed"
