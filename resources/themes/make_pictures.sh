#!/bin/sh
# Draws the small pictures the theme style sheets use, beside this script:
#   stripes.png          the pinstriped band of "Stripes" (tiled)
#   stripes-margin.png   the icon column of the "Stripes" menus (repeated down)
#   officexp-margin.png  the grey icon column of the "OfficeXP" menus (repeated down)
#   brushed.png          the fine horizontal streaks laid over the "Aluminum" gradients
#   check.png, check-disabled.png    the mark of a checked menu item
#   bullet.png, bullet-disabled.png  the mark of the chosen item of a radio group
#   arrow-down.png, arrow-down-disabled.png  the drop-down arrow of split buttons
#   arrow-right.png, arrow-right-disabled.png  the submenu arrow
# Needs ImageMagick 6 (`convert`).
#
# The menu columns are MARGIN pixels wide: the style sheets start the item text
# after that column (QMenu::item padding-left), so change both together.
#
# Usage: sh make_pictures.sh
set -eu

here=$(cd "$(dirname "$0")" && pwd)
cd "$here"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

MARGIN=26
INK='#1f1f1f'
GREYED='#a2a2a2'

# Stripes: two light rows, two a shade darker; cool grey, so the accent
# colour of the theme is the only colour on the band.
convert -size 8x4 xc:'#f4f6f7' \
  -fill '#e2e7ea' -draw 'rectangle 0,2 7,3' \
  -strip -define png:color-type=2 stripes.png

# The Stripes menus: the same stripes in the icon column, closed by a line in
# the accent colour.
convert -size ${MARGIN}x4 tile:stripes.png \
  -fill '#9fc0c7' -draw "line $((MARGIN - 1)),0 $((MARGIN - 1)),3" \
  -strip -define png:color-type=2 stripes-margin.png

# OfficeXP menus: a warm grey column behind the icons.
convert -size ${MARGIN}x1 xc:'#e9e7dc' -strip -define png:color-type=2 officexp-margin.png

# Aluminum: brushed metal. Noise smeared sideways (wrapping round, so the tile
# joins itself seamlessly) becomes dark streaks of at most 12 % opacity; the
# style sheet lays them over its gradients.
convert -size 256x32 xc:gray50 -seed 7 +noise Gaussian \
  -virtual-pixel tile -motion-blur 0x24+0 -colorspace Gray -auto-level \
  -negate -evaluate multiply 0.12 "$tmp/streaks.png"
convert -size 256x32 xc:black "$tmp/streaks.png" -alpha off \
  -compose CopyOpacity -composite -strip -define png:color-type=6 brushed.png

# The marks are drawn four times larger and scaled down for soft edges.
mark() { # name colour draw-commands
  convert -size 64x64 xc:none -fill none -stroke "$2" -draw "$3" \
    -resize 16x16 -strip -define png:color-type=6 "$1"
}
tick="stroke-width 8 stroke-linecap round stroke-linejoin round polyline 18,33 28,43 46,22"
dot="stroke-width 0 fill COLOUR circle 32,32 32,44"
down="stroke-width 0 fill COLOUR polygon 18,26 46,26 32,40"
right="stroke-width 0 fill COLOUR polygon 26,18 26,46 40,32"

for state in "" -disabled; do
  colour=$INK
  [ -n "$state" ] && colour=$GREYED
  mark "check$state.png" "$colour" "$tick"
  mark "bullet$state.png" "$colour" "$(echo "$dot" | sed "s/COLOUR/$colour/")"
  mark "arrow-down$state.png" "$colour" "$(echo "$down" | sed "s/COLOUR/$colour/")"
  mark "arrow-right$state.png" "$colour" "$(echo "$right" | sed "s/COLOUR/$colour/")"
done
