#!/usr/bin/env bash
# The Debian package: cpack builds it from the build folder into a temporary
# folder; dpkg-deb shows its fields and contents (the programs, the sample
# DATA tree, the desktop entry and the icon under /usr), and the programs
# unpacked from it render a sheet on the packaged tree.
# Argument 1: the program folder (build/bin); argument 2: the build folder.
# Exit status 77 (skipped) when the programs were not built (no Qt layer).
set -euo pipefail
program="$1"
build="$2"

for name in korvath korvath-sheet korvath-batch; do
  if [[ ! -x "$program/$name" ]]; then
    echo "no $program/$name (built with the Qt layer only): skipped"
    exit 77
  fi
done

out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="$out/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

(cd "$build" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out/package") > "$out/cpack.log" 2>&1 \
  || { cat "$out/cpack.log"; exit 1; }
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
deb="$out/package/korvath_${version}_$(dpkg --print-architecture).deb"
[[ -f "$deb" ]] || { echo "no package $deb:"; ls "$out/package"; exit 1; }

failed=0
field() { dpkg-deb -f "$deb" "$1"; }
[[ "$(field Package)" == korvath ]] || { echo "package name: $(field Package)"; failed=1; }
[[ "$(field Version)" == "$version" && "$version" == 4.2.2 ]] || { echo "version: $(field Version)"; failed=1; }
[[ "$(field Maintainer)" == "Quillmere <support@quillmere.com>" ]] || { echo "maintainer: $(field Maintainer)"; failed=1; }
depends="$(field Depends)"
for dependency in libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 qt6-qpa-plugins libqt6svg6 libc6 libstdc++6; do
  [[ "$depends" == *"$dependency"* ]] || { echo "no dependency on $dependency: $depends"; failed=1; }
done

dpkg-deb -c "$deb" | sed -E 's/^([^ ]+ +){5}//; s|^\./|/|' > "$out/contents.txt"
for file in /usr/bin/korvath /usr/bin/korvath-sheet /usr/bin/korvath-batch \
    /usr/share/korvath/DATA/GENSETS/Configs.set /usr/share/korvath/DATA/GENSETS/ActiveBorder.dxf \
    "/usr/share/korvath/DATA/GENSETS/Sample Report.csv" \
    /usr/share/applications/korvath.desktop /usr/share/icons/hicolor/scalable/apps/korvath.svg; do
  grep -qx "$file" "$out/contents.txt" || { echo "not in the package: $file"; failed=1; }
done
built=$(cd "$program/DATA" && find . -type f | wc -l)
packaged=$(grep -c '^/usr/share/korvath/DATA/.*[^/]$' "$out/contents.txt" || true)
[[ "$built" -eq "$packaged" ]] || { echo "the package holds $packaged DATA files of $built"; failed=1; }
if grep -q '^/usr/bin/DATA' "$out/contents.txt"; then echo "a DATA tree lies in /usr/bin"; failed=1; fi

# The unpacked programs work on the packaged tree.
dpkg-deb -x "$deb" "$out/root"
if "$out/root/usr/bin/korvath-sheet" PS-06-01-A "$out/sheet.png" --dump "$out/sheet.tsv"; then
  grep -q $'^text\t.*PS-06-01-A' "$out/sheet.tsv" || { echo "the packaged sheet shows no drawing number"; failed=1; }
else
  echo "the packaged korvath-sheet failed"
  failed=1
fi
"$out/root/usr/bin/korvath-batch" --help > /dev/null || { echo "the packaged korvath-batch --help failed"; failed=1; }

[[ "$failed" -eq 0 ]] && echo "package $(basename "$deb"): fields, contents and programs as expected"
exit "$failed"
