#!/usr/bin/env bash
# Keys and clicks from a real X server: korvath-real-keys runs the program on
# the xcb platform of a private Xvfb, and xdotool types into its widgets
# through XTEST, so each key reaches the widget that has the keyboard's
# focus, as a user's key does.
# Argument 1: the program folder holding korvath-real-keys.
# Exit status 77 (skipped) without the program (no Qt layer), Xvfb or xdotool.
set -euo pipefail
program="$1"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/script_support.sh"

require_programs "$program" korvath-real-keys
for tool in Xvfb xdotool; do
  if ! command -v "$tool" >/dev/null; then
    echo "no $tool (apt-get install xvfb xdotool): skipped"
    exit 77
  fi
done

make_scratch_with_offscreen_qt
# Xvfb picks a free display itself and writes its number once it is ready.
cleanup_extra() { if [[ -n "${xvfb:-}" ]]; then kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; fi; }
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$out/display" >"$out/xvfb.log" 2>&1 &
xvfb=$!
number=""
for _ in $(seq 100); do
  number="$(head -n 1 "$out/display")"
  [[ -n "$number" ]] && break
  sleep 0.1
done
if [[ -z "$number" ]]; then
  echo "Xvfb did not start:"
  cat "$out/xvfb.log"
  exit 1
fi

DISPLAY=":$number" QT_QPA_PLATFORM=xcb "$program/korvath-real-keys"
