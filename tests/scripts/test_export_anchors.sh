#!/usr/bin/env bash
# Exported drawings keep their labels on their geometry in a CAD program:
# korvath-export-drawings exports every main drawing of the sample catalogue
# in both unit systems in one run, and ezdxf reads them all in one run.
# Argument 1: the program folder holding DATA and korvath-export-drawings.
set -euo pipefail
program="$1"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/script_support.sh"

require_programs "$program" korvath-export-drawings
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

# The dispatches write their settings files in the tree: work on a copy.
mkdir -p "$out/tree"
cp -r "$program/DATA" "$out/tree/DATA"
exported="$("$program/korvath-export-drawings" "$out/tree" "$out/export")"
echo "korvath-export-drawings wrote $exported drawings"
/usr/bin/python3 "$here/check_dxf_anchors.py" "$out/export"
