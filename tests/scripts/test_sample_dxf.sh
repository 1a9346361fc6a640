#!/usr/bin/env bash
# The bundled drawings against real CAD programs: every DXF file loads and
# audits clean in ezdxf, and LibreCAD turns a sample of them into PDF files.
# Argument 1: the program folder holding DATA; argument 2: the build folder.
set -euo pipefail
program="$1"
data="$program/DATA"
here="$(cd "$(dirname "$0")" && pwd)"

/usr/bin/python3 "$here/check_sample_dxf.py" audit "$data"

out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="$out/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# The border, one pick list and one main drawing of every support family.
samples=(GENSETS/ActiveBorder.dxf)
for path in \
  PS-01/PS-01-03/PS-01-03-A PS-06/PS-06-01/PS-06-01 PS-06/PS-06-04/PS-06-04-A PS-13/PS-13-04/PS-13-04-A \
  PS-19/PS-19-01/PS-19-01-A PS-20/PS-20-01/PS-20-01-B PS-26/PS-26-01/PS-26-01-C PS-29/PS-29-01/PS-29-01-A \
  PS-33/PS-33-01/PS-33-01-A PS-35/PS-35-01/PS-35-01-B PS-37/PS-35-07/PS-35-07-A PS-39/PS-39-06/PS-39-06-C \
  PS-41/PS-41-03/PS-41-03-D PS-43/PS-43-05/PS-43-05 PS-46/PS-46-01/PS-46-01-B PS-47/PS-47-01/PS-47-01-E \
  PS-50/PS-50-01/PS-50-01-A PS-52/PS-52-01/PS-52-01-B PS-53/PS-53-01/PS-53-01-B PS-57/PS-57-01/PS-57-01-A \
  PS-58/PS-55-05/PS-55-05-A PS-59/PS-59-01/PS-59-01-A PS-61/PS-61-01/PS-61-01-A PS-62/PS-62-01/PS-62-01-A; do
  samples+=("DATA_Metric/$path.dxf")
done
samples+=(DATA_Inches/PS-06/PS-06-01/PS-06-01-A.dxf)

failed=0
files=()
for sample in "${samples[@]}"; do
  if [[ -f "$data/$sample" ]]; then files+=("$data/$sample"); else echo "missing: $sample"; failed=1; fi
done
# One LibreCAD start for every sample (each name is unique); each must come out as a PDF.
if ! timeout 120 librecad dxf2pdf -a -t "$out" "${files[@]}" >/dev/null 2>&1; then
  echo "LibreCAD failed or hung on the samples"
  failed=1
fi
for file in "${files[@]}"; do
  name="$(basename "$file" .dxf)"
  [[ -s "$out/$name.pdf" ]] || { echo "LibreCAD wrote no PDF for ${file#"$data/"}"; failed=1; }
done
echo "LibreCAD converted ${#samples[@]} samples"
exit "$failed"
