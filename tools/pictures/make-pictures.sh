#!/usr/bin/env bash
# Builds the picture tool and redraws the kit's pictures under resources/.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
repo="$(cd "$here/../.." && pwd)"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
g++ -std=c++20 -fPIC "$here/draw_pictures.cpp" -o "$out/draw_pictures" $(pkg-config --cflags --libs Qt6Gui)
"$out/draw_pictures" "$repo/resources"
