#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Korvath need,
# skipping what is already there. Works as root or through sudo.
set -euo pipefail

packages=(
  build-essential cmake g++ make pkg-config
  qt6-base-dev libgl-dev libqt6svg6
  libxlsxwriter-dev coinor-libclp-dev
  libgtest-dev googletest libbenchmark-dev
  fonts-dejavu-core
  python3-ezdxf librecad
  xvfb xauth
)
if [ "${1:-}" = "--test" ]; then
  packages+=(poppler-utils qpdf imagemagick xdotool libreoffice-calc-nogui python3-openpyxl cups printer-driver-cups-pdf)
  # make fuzz: clang 14 with libFuzzer and the sanitizer runtimes (a
  # recommendation of clang only, so named here).
  packages+=(clang libfuzzer-14-dev libclang-rt-14-dev)
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "Installing ${missing[*]} needs root or sudo." >&2; exit 1; }
  as_root=(sudo)
fi
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
