#!/usr/bin/env bash
# The report lists against a real spreadsheet program: the summary, material
# list and drawing list of the sample report (and of a small report with inch
# marks and commas in its notes) each convert with LibreOffice to a workbook
# that openpyxl reads back with the expected rows and cells.
# Argument 1: the program folder holding DATA and korvath-batch, which writes
# the lists as Load to Excel does.
# Exit status 77 (skipped) when korvath-batch was not built (a build without the Qt layer).
set -euo pipefail
program="$1"
here="$(cd "$(dirname "$0")" && pwd)"

if [[ ! -x "$program/korvath-batch" ]]; then
  echo "no $program/korvath-batch (built with the Qt layer only): skipped"
  exit 77
fi
command -v soffice >/dev/null || { echo "soffice missing: scripts/install-deps.sh --test installs libreoffice-calc-nogui"; exit 1; }
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

# The bundled sample report, and a small one whose notes hold inch marks
# (double quotes) and commas.
printf '%s\r\n' 'SUPPORT NUMBER,L=,H=,L1=,L2=,CUSTOM NOTE' 'PS-01-03-A,0,0,0,0,6" LINE' \
  'PS-01-03-A,0,0,0,0,"LINE 4, GRID C2"' > "$out/marks.csv"
"$program/korvath-batch" report "$program/DATA/GENSETS/Sample Report.csv" --out "$out/lists/sample" >/dev/null
"$program/korvath-batch" report "$out/marks.csv" --out "$out/lists/marks" >/dev/null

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
