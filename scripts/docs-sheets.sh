#!/usr/bin/env bash
# Writes the README's sample sheets (docs/sheets) with korvath-sheet, at
# 1600 x 1000 pixels, from the programs of a build:
#
#   scripts/docs-sheets.sh [BUILD-FOLDER]     (default: build)
set -euo pipefail
build=${1:-build}
cd "$(dirname "$0")/.."
out=docs/sheets
mkdir -p "$out"
# The pictures show the bundled sample catalogue, not the working copy of
# whoever runs this: korvath-sheet makes a fresh one in a folder of its own.
XDG_DATA_HOME="$(mktemp -d)"
export XDG_DATA_HOME
trap 'rm -rf "$XDG_DATA_HOME"' EXIT
while read -r number units steel; do
  name="$number-${units,,}"
  "$build/bin/korvath-sheet" "$number" "$out/$name.png" --units "$units" --steel "$steel" --size 1600x1000
done <<'LIST'
PS-06-14-A Metric UK
PS-26-05-B Inches UK
PS-43-05-F Metric UK
PS-36-03-A Inches US
PS-28-06-A Inches UK
PS-46-20-B Metric UK
LIST
