#!/usr/bin/env bash
# Exported drawings against real CAD programs: the first standard of every
# series in both unit systems opens in ezdxf with a clean audit, the border,
# the filled title block and the material table, and LibreCAD turns each
# into a PDF file.
# Argument 1: the program folder holding DATA and korvath-export-samples;
# argument 2: the build folder.
set -euo pipefail
program="$1"
here="$(cd "$(dirname "$0")" && pwd)"

out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="$out/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

if [[ ! -x "$program/korvath-export-samples" ]]; then
  echo "missing $program/korvath-export-samples: build that target first"
  exit 1
fi
"$program/korvath-export-samples" "$program/DATA" "$out/export"

failed=0
/usr/bin/python3 "$here/check_export_dxf.py" "$program/DATA/GENSETS/ActiveBorder.dxf" "$out/export/exports.tsv" || failed=1

count=0
while IFS=$'\t' read -r units file _; do
  name="$(basename "$file" .dxf)"
  pdfs="$out/pdf/$units"
  mkdir -p "$pdfs"
  if ! timeout 20 librecad dxf2pdf -a -t "$pdfs" "$file" >/dev/null 2>&1; then
    echo "LibreCAD failed or hung on $units $name"
    failed=1
  elif [[ ! -s "$pdfs/$name.pdf" ]]; then
    echo "LibreCAD wrote no PDF for $units $name"
    failed=1
  fi
  count=$((count + 1))
done < "$out/export/exports.tsv"
echo "LibreCAD converted $count exported drawings"
[[ "$count" -eq 124 ]] || { echo "expected 124 exported drawings (62 series, two unit systems)"; failed=1; }
exit "$failed"
