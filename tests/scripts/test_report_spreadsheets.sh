#!/usr/bin/env bash
# The report lists against a real spreadsheet program: the summary, material
# list and drawing list of the sample report (and of a small report with inch
# marks and commas in its notes) each convert with LibreOffice to a workbook
# that openpyxl reads back with the expected rows and cells. And a report as
# the program quotes its own files, opened and saved again by LibreOffice
# Calc, and once more with a byte-order mark as "CSV UTF-8" is saved, loads
# back with the same rows: its lists are the same byte for byte.
# Argument 1: the program folder holding DATA and korvath-batch, which writes
# the lists as Load to Excel does.
# Exit status 77 (skipped) when korvath-batch was not built (a build without the Qt layer).
set -euo pipefail
program="$1"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/script_support.sh"

require_programs "$program" korvath-batch
command -v soffice >/dev/null || { echo "soffice missing: scripts/install-deps.sh --test installs libreoffice-calc-nogui"; exit 1; }
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

# The bundled sample report, and a small one whose notes hold inch marks
# (double quotes) and commas.
printf '%s\r\n' 'SUPPORT NUMBER,L=,H=,L1=,L2=,CUSTOM NOTE' 'PS-01-03-A,0,0,0,0,6" LINE' \
  'PS-01-03-A,0,0,0,0,"LINE 4, GRID C2"' > "$out/marks.csv"
"$program/korvath-batch" report "$program/DATA/GENSETS/Sample Report.csv" --out "$out/lists/sample" >/dev/null
"$program/korvath-batch" report "$out/marks.csv" --out "$out/lists/marks" >/dev/null

# One LibreOffice profile for every run, and one run a set of lists: a start
# with a new profile costs seconds of CPU.
export HOME="$out/home"
mkdir -p "$HOME"
failed=0
for set in sample marks; do
  mkdir -p "$out/xlsx/$set"
  if ! timeout 120 soffice --headless --convert-to xlsx --outdir "$out/xlsx/$set" \
      "$out/lists/$set/ReportSummaryFile.csv" "$out/lists/$set/ReportMaterialList.csv" \
      "$out/lists/$set/ReportDrawingList.csv" >/dev/null 2>&1; then
    echo "LibreOffice failed on the $set lists"
    failed=1
  fi
  /usr/bin/python3 "$here/check_report_spreadsheets.py" "$set" "$out/lists/$set" "$out/xlsx/$set" || failed=1
done

# Every value quoted, inner quotes doubled, as the program's list files are written.
mkdir -p "$out/roundtrip/calc"
printf '%s\r\n' '"SUPPORT NUMBER","L=","H=","L1=","L2=","CUSTOM NOTE"' \
  '"PS-01-03-A","0","0","0","0","A ""QUOTED"" WORD"' \
  '"PS-36-03-A","1200","900","0","0","PIPE 6"" NB, RACK GRID C2"' \
  '"PS-36-03-A","1200","900","0","0","PIPE 6"" NB, RACK GRID C3"' \
  '"PS-02-04-A","0","0","0","0","GR\xc3\x96SSE 0150"' > "$out/roundtrip/report.csv"
# Read as UTF-8 with every column text (as a person opening it would keep the notes), saved as UTF-8 CSV.
if ! timeout 120 soffice --headless --infilter="CSV:44,34,76,1,1/2/2/2/3/2/4/2/5/2/6/2" \
    --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false' \
    --outdir "$out/roundtrip/calc" "$out/roundtrip/report.csv" >/dev/null 2>&1; then
  echo "LibreOffice failed on the round trip"
  failed=1
fi
{ printf '\xef\xbb\xbf'; cat "$out/roundtrip/calc/report.csv"; } > "$out/roundtrip/bom.csv"
for version in report calc/report bom; do
  if ! "$program/korvath-batch" report "$out/roundtrip/$version.csv" --out "$out/roundtrip/lists-${version//\//-}" >/dev/null; then
    echo "$version.csv did not load as a report"
    failed=1
  fi
done
for list in ReportSummaryFile ReportMaterialList ReportDrawingList; do
  for version in calc-report bom; do
    cmp -s "$out/roundtrip/lists-report/$list.csv" "$out/roundtrip/lists-$version/$list.csv" ||
      { echo "$list of the report saved by LibreOffice ($version) differs from the original's"; failed=1; }
  done
done
grep -q '"A ""QUOTED"" WORD"' "$out/roundtrip/lists-report/ReportSummaryFile.csv" ||
  { echo "the doubled quotes of a note did not read as one"; failed=1; }
[[ "$(grep -c 'RACK GRID C' "$out/roundtrip/lists-report/ReportSummaryFile.csv")" == 2 ]] ||
  { echo "notes that differ only after 27 characters are no longer two summary rows"; failed=1; }
echo "round trip through LibreOffice Calc checked"
exit "$failed"
