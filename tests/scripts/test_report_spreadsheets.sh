#!/usr/bin/env bash
# The report lists against a real spreadsheet program: the summary, material
# list and drawing list of the sample report (and of a small report with inch
# marks and commas in its notes) each convert with LibreOffice to a workbook
# that openpyxl reads back with the expected rows and cells.
# Argument 1: the program folder holding DATA and korvath-report-samples.
set -euo pipefail
program="$1"
here="$(cd "$(dirname "$0")" && pwd)"

out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
if [[ ! -x "$program/korvath-report-samples" ]]; then
  echo "missing $program/korvath-report-samples: build that target first"
  exit 1
fi
command -v soffice >/dev/null || { echo "soffice missing: scripts/install-deps.sh --test installs libreoffice-calc-nogui"; exit 1; }
"$program/korvath-report-samples" "$program/DATA" "$out/lists"

failed=0
for set in sample marks; do
  for name in ReportSummaryFile ReportMaterialList ReportDrawingList; do
    csv="$out/lists/$set/$name.csv"
    mkdir -p "$out/xlsx/$set"
    if ! HOME="$(mktemp -d -p "$out")" timeout 120 soffice --headless --convert-to xlsx "$csv" --outdir "$out/xlsx/$set" >/dev/null 2>&1; then
      echo "LibreOffice failed on $set/$name.csv"
      failed=1
    fi
  done
  /usr/bin/python3 "$here/check_report_spreadsheets.py" "$set" "$out/lists/$set" "$out/xlsx/$set" || failed=1
done
exit "$failed"
