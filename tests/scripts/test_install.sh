#!/usr/bin/env bash
# The installed layout: `cmake --install` into a temporary prefix puts the
# programs in bin/, the sample catalogue in share/korvath/DATA, the desktop
# entry and the icon in share/applications and share/icons; the installed
# programs then work from there on the installed DATA tree, with no build
# tree in reach.
# Argument 1: the program folder (build/bin); argument 2: the build folder.
# Exit status 77 (skipped) when the programs were not built (no Qt layer).
set -euo pipefail
program="$1"
build="$2"
source "$(dirname "$0")/script_support.sh"

require_programs "$program" korvath korvath-sheet korvath-batch
desktop_pid=""
cleanup_extra() {
  if [[ -n "$desktop_pid" ]]; then kill "$desktop_pid" 2>/dev/null || true; fi
}
make_scratch_with_offscreen_qt
prefix="$out/prefix"

cmake --install "$build" --prefix "$prefix" > "$out/install.log"

failed=0
expect_file() {
  if [[ ! -f "$prefix/$1" ]]; then
    echo "not installed: $1"
    failed=1
  fi
}
for name in korvath korvath-sheet korvath-batch; do
  expect_file "bin/$name"
  [[ -x "$prefix/bin/$name" ]] || { echo "bin/$name is not executable"; failed=1; }
done
expect_file share/korvath/DATA/GENSETS/Configs.set
expect_file share/applications/korvath.desktop
expect_file share/icons/hicolor/scalable/apps/korvath.svg
# No DATA tree lands beside the programs.
[[ ! -e "$prefix/bin/DATA" ]] || { echo "a DATA tree was installed in bin/"; failed=1; }
built=$(cd "$program/DATA" && find . -type f | sort)
installed=$(cd "$prefix/share/korvath/DATA" && find . -type f | sort)
[[ "$built" == "$installed" ]] || { echo "the installed DATA tree differs from the built one"; failed=1; }
grep -qx 'Exec=korvath' "$prefix/share/applications/korvath.desktop" || { echo "desktop entry runs no korvath"; failed=1; }
grep -qx 'Icon=korvath' "$prefix/share/applications/korvath.desktop" || { echo "desktop entry names no icon"; failed=1; }
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/korvath.desktop" || failed=1
fi
/usr/bin/python3 -c 'import sys, xml.etree.ElementTree as t; r = t.parse(sys.argv[1]).getroot(); sys.exit(r.tag != "{http://www.w3.org/2000/svg}svg")' \
  "$prefix/share/icons/hicolor/scalable/apps/korvath.svg" || { echo "the icon is not an SVG document"; failed=1; }

# The installed korvath-sheet renders sheets from a working copy of the installed tree.
for units in Metric Inches; do
  png="$out/sheet-$units.png"
  dump="$out/sheet-$units.tsv"
  if ! "$prefix/bin/korvath-sheet" PS-06-01-A "$png" --units "$units" --dump "$dump"; then
    echo "installed korvath-sheet failed ($units)"
    failed=1
    continue
  fi
  [[ -s "$png" ]] || { echo "installed korvath-sheet wrote no picture ($units)"; failed=1; }
  grep -q $'^text\t.*PS-06-01-A' "$dump" || { echo "the $units sheet shows no drawing number"; failed=1; }
  lines=$(grep -c $'^line\t' "$dump" || true)
  [[ "$lines" -gt 20 ]] || { echo "the $units sheet has only $lines lines"; failed=1; }
done

# korvath-batch: its help, and an export from the installed tree.
"$prefix/bin/korvath-batch" --help > "$out/batch-help.txt" || { echo "korvath-batch --help failed"; failed=1; }
grep -q "export" "$out/batch-help.txt" || { echo "korvath-batch --help names no export command"; failed=1; }
if "$prefix/bin/korvath-batch" export PS-06-01-A --out "$out/PS-06-01-A.dxf" > /dev/null; then
  grep -q "ENTITIES" "$out/PS-06-01-A.dxf" || { echo "the exported file has no ENTITIES section"; failed=1; }
else
  echo "installed korvath-batch export failed"
  failed=1
fi
# The installed tree is read, never written.
after=$(cd "$prefix/share/korvath/DATA" && find . -type f | sort)
[[ "$after" == "$installed" ]] || { echo "the programs changed the installed DATA tree"; failed=1; }

# The desktop program's first start copies the installed tree to the user's folder.
export XDG_DATA_HOME="$out/desktop-user-data" XDG_CONFIG_HOME="$out/config" HOME="$out/home"
mkdir -p "$HOME"
"$prefix/bin/korvath" > "$out/korvath.log" 2>&1 &
desktop_pid=$!
copy="$XDG_DATA_HOME/Korvath42/DATA"
expected=$(echo "$installed" | wc -l)
copied=0
for _ in $(seq 1 240); do
  copied=$( [[ -d "$copy" ]] && (cd "$copy" && find . -type f | wc -l) || echo 0)
  [[ "$copied" -ge "$expected" ]] && break
  kill -0 "$desktop_pid" 2>/dev/null || break
  sleep 0.5
done
if [[ "$copied" -ge "$expected" ]]; then
  sleep 1
  kill -0 "$desktop_pid" 2>/dev/null || { echo "installed korvath ended after its first start:"; cat "$out/korvath.log"; failed=1; }
else
  echo "installed korvath's first start copied $copied of $expected files:"
  cat "$out/korvath.log"
  failed=1
fi
kill "$desktop_pid" 2>/dev/null || true
wait "$desktop_pid" 2>/dev/null || true
desktop_pid=""

# korvath-batch works on the desktop program's copy: its counter moves there,
# and the copy is not made again over the designer's edits.
counter_before=$(cat "$copy/GENSETS/DRAWING_NO.txt")
echo "EDITED BY THE DESIGNER" >> "$copy/GENSETS/Disclaimer.txt"
if "$prefix/bin/korvath-batch" export PS-06-01-A --out "$out/shared.dxf" --drawing-no next > /dev/null 2> "$out/shared.err"; then
  counter_after=$(cat "$copy/GENSETS/DRAWING_NO.txt")
  [[ "$counter_before" != "$counter_after" ]] || { echo "korvath-batch left the desktop's counter at $counter_after"; failed=1; }
  grep -q "EDITED BY THE DESIGNER" "$copy/GENSETS/Disclaimer.txt" || { echo "korvath-batch copied the tree again"; failed=1; }
else
  echo "installed korvath-batch export on the desktop's copy failed: $(cat "$out/shared.err")"
  failed=1
fi

# Without its installed tree, korvath-sheet says so rather than finding another.
mv "$prefix/share/korvath" "$prefix/share/korvath-moved"
if "$prefix/bin/korvath-sheet" PS-06-01-A "$out/none.png" 2> "$out/none.err"; then
  echo "korvath-sheet rendered without an installed DATA tree"
  failed=1
fi
grep -q "no bundled DATA folder" "$out/none.err" || { echo "unexpected message: $(cat "$out/none.err")"; failed=1; }

[[ "$failed" -eq 0 ]] && echo "installed into $prefix: programs, DATA, desktop entry and icon work"
exit "$failed"
