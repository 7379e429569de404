#!/usr/bin/env bash
# Redraws the program's pictures under resources/: the kit's buttons and bars, and every picture of pictures.txt
# (icons of the Tabler icon set, from the npm registry, and our own drawings). A picture whose pixels are unchanged
# keeps its committed file; a new or changed one is written, PNGs through optipng.
#   tools/pictures/make-pictures.sh [--sheet FILE.png]   (--sheet: also a contact sheet of every picture)
# Needs the network for apt-get and npm. The build does not run this; the pictures are committed.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
repo="$(cd "$here/../.." && pwd)"
sheet=""
if [[ "${1:-}" == "--sheet" ]]; then
    sheet="$(realpath -m "${2:?--sheet needs a file}")"
fi

# Debian packages: the compiler, Qt's Gui and Svg development files, the QR library, the PNG optimiser, the font
# of the wordmark, and npm where no npm is on the path.
needs=(g++ pkg-config qt6-base-dev qt6-svg-dev libqrencode-dev optipng fonts-dejavu-core)
missing=()
for pkg in "${needs[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
done
command -v npm >/dev/null || missing+=(npm)
if ((${#missing[@]})); then
    sudo=""
    [[ $(id -u) -eq 0 ]] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 install -y -qq "${missing[@]}"
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The icon set, at the version pinned in package.json, installed as tools/place-data installs its packages.
mkdir "$work/npm"
cp "$here/package.json" "$work/npm/"
(cd "$work/npm" && npm install --ignore-scripts --no-audit --no-fund --loglevel=error)
icons="$work/npm/node_modules/@tabler/icons/icons"

# The program's table of settings comes along: a text "$NAME" in pictures.txt is that setting's built-in value.
g++ -std=c++20 -O1 -fPIC -I "$repo/src" "$here/draw_pictures.cpp" "$repo/src/platform/foundation/Settings.cpp" \
    -o "$work/draw_pictures" \
    $(pkg-config --cflags --libs Qt6Gui Qt6Svg libqrencode)
"$work/draw_pictures" "$work/out" "$here/pictures.txt" "$icons" >/dev/null

changed=0
while IFS= read -r -d '' file; do
    rel="${file#"$work/out/"}"
    target="$repo/resources/$rel"
    if [[ -f "$target" ]] && "$work/draw_pictures" --same "$file" "$target"; then
        continue
    fi
    [[ "$file" == *.png ]] && optipng -quiet -o5 -strip all "$file"
    mkdir -p "$(dirname "$target")"
    cp "$file" "$target"
    echo "wrote resources/$rel"
    changed=$((changed + 1))
done < <(find "$work/out" -type f -print0 | sort -z)
echo "$changed picture(s) written"

if [[ -n "$sheet" ]]; then
    "$work/draw_pictures" --sheet "$sheet" "$repo/resources"
    echo "contact sheet: $sheet"
fi
