#!/usr/bin/env bash
# Writes the README's picture of a project register (docs/register-cover.png):
# a small project issued once, then re-issued after its report was edited
# (a length changed, a row removed, one added), with the programs of a build
# on a linked copy of its sample tree; the cover of project.pdf at 80 dpi.
#
#   scripts/docs-register.sh [BUILD-FOLDER]     (default: build)
set -euo pipefail
build=${1:-build}
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -al "$build/bin/DATA" "$work/DATA"
rm "$work/DATA/GENSETS/DRAWING_NO.txt" && printf '"41"\r\n' > "$work/DATA/GENSETS/DRAWING_NO.txt"
header='SUPPORT NUMBER,L=,H=,L1=,L2=,CUSTOM NOTE'
printf '%s\r\n' "$header" \
  'PS-36-04-A,1800,1500,0,0,"PUMP P-101, GRADE"' 'PS-01-03-A,0,0,0,0,LINE 4-P-1003' 'PS-01-03-A,0,0,0,0,LINE 4-P-1003' \
  'PS-02-04-A,0,0,0,0,LINE 6-P-1001' 'PS-06-14-A,0,0,0,0,LINE 8-P-1002' > "$work/pumps.csv"
run() {
  env -u DISPLAY QT_QPA_PLATFORM=offscreen SOURCE_DATE_EPOCH="$1" \
    "$build/bin/korvath-batch" project "$work/pumps.csv" --out "$work/pumps" --data "$work/DATA" >/dev/null
}
run 1700000000
printf '%s\r\n' "$header" \
  'PS-36-04-A,2000,1500,0,0,"PUMP P-101, GRADE"' 'PS-01-03-A,0,0,0,0,LINE 4-P-1003' 'PS-01-03-A,0,0,0,0,LINE 4-P-1003' \
  'PS-06-14-A,0,0,0,0,LINE 8-P-1002' 'PS-04-10-A,0,0,0,0,LINE 6-P-1004' > "$work/pumps.csv"
run 1700600000
# The top of the cover, where the register stands.
pdftoppm -png -r 80 -f 1 -l 1 -x 40 -y 20 -W 860 -H 190 -singlefile "$work/pumps/project.pdf" docs/register-cover
