#!/usr/bin/env bash
# Installs the Debian packages the program needs to build, run and test, when any is missing.
set -euo pipefail

# librsvg2-bin renders the icon's sizes; appstream and desktop-file-utils validate the desktop files in the tests.
# libqt6svg6 draws the program's own SVG icons; adwaita-icon-theme (CC BY-SA / LGPL) gives the theme icons.
packages=(cmake ninja-build g++ qt6-base-dev libqt6sql6-sqlite libsqlite3-dev libgl-dev fonts-dejavu-core libbenchmark-dev libkainjow-mustache-dev
          librsvg2-bin appstream desktop-file-utils libqt6svg6 adwaita-icon-theme)
packages+=(libgumbo-dev) # an HTML parser for the recipes of web pages
packages+=(poppler-utils) # the tests read printed reports back from their PDF files
packages+=(mdbtools-dev libmdb3) # reading the Jet 4.0 data files of the legacy diet calculator (libmdb)
packages+=(libglpk-dev) # the menu planner solves its mixed-integer programmes with GLPK
packages+=(clang libclang-rt-14-dev) # the fuzz targets: clang with its sanitizers and libFuzzer
packages+=(libqt6sql6-psql) # the Qt driver of a household on a PostgreSQL server
packages+=(postgresql) # the server binaries for the tests' throwaway servers (scripts/pg-cluster.sh)
if [ "${1:-}" = "--with-display" ]; then
    packages+=(qt6-qpa-plugins)
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
