#!/usr/bin/env bash
# Starts the desktop program from the program folder given as $1.
set -euo pipefail
program_dir=$1
if [ ! -x "$program_dir/korvath" ]; then
  echo "The desktop program is not built yet. The sample catalogue is in $program_dir/DATA."
  exit 0
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display is available, so Korvath cannot open its window here."
  echo "On a machine without a desktop, run it under a virtual display:"
  echo "  xvfb-run -a -s '-screen 0 1600x1000x24' $program_dir/korvath"
  exit 1
fi
exec "$program_dir/korvath"
