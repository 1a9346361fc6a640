#!/usr/bin/env bash
# Fills a fresh seed corpus for one harness: the hand-made seeds of
# fuzz/seeds/<harness>/, then a few real files of the sample catalogue chosen
# by fuzz/seeds/<harness>.list. Each line of the list is
#   COUNT PATTERN [LINES]
# the COUNT smallest files whose path under DATA matches PATTERN (a find -path
# pattern), each cut to its first LINES lines when given. A harness without a
# list starts from its hand-made seeds alone.
# Usage: fuzz-seeds.sh HARNESS DATA_FOLDER CORPUS_FOLDER
set -euo pipefail
harness=$1
data=$2
corpus=$3
seeds="$(cd "$(dirname "$0")/.." && pwd)/fuzz/seeds"

mkdir -p "$corpus"
if [ -d "$seeds/$harness" ]; then
  cp "$seeds/$harness"/* "$corpus"/ 2>/dev/null || true
fi
list="$seeds/$harness.list"
[ -f "$list" ] || exit 0
if [ ! -d "$data" ]; then
  echo "fuzz-seeds: no sample catalogue at $data, $harness starts from its hand-made seeds" >&2
  exit 0
fi

n=0
while read -r count pattern lines; do
  case "$count" in ''|'#'*) continue ;; esac
  while IFS= read -r file; do
    n=$((n + 1))
    target="$corpus/data-$n-$(basename "$file")"
    if [ -n "${lines:-}" ]; then
      head -n "$lines" "$data/$file" > "$target"
    else
      cp "$data/$file" "$target"
    fi
  done < <(cd "$data" && find . -type f -path "./$pattern" -printf '%s %P\n' | sort -n -k1,1 -k2 | head -n "$count" | cut -d' ' -f2-)
done < "$list"
