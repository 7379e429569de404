#!/usr/bin/env bash
# Builds the drawing tool and redraws the demo service's banner and hot-line pictures in this folder.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
g++ -std=c++20 -fPIC "$here/draw_banners.cpp" -o "$out/draw_banners" $(pkg-config --cflags --libs Qt6Gui)
QT_QPA_PLATFORM=offscreen "$out/draw_banners" "$here"
