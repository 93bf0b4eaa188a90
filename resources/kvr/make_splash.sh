#!/bin/sh
# Draws splash.png, the picture of the splash window and the background of the
# About box (529 x 321). Needs ImageMagick 6 (`convert`) and the DejaVu fonts.
#
# Layout the two windows rely on:
# - the title sits above y = 95;
# - the About box writes white bold labels at x = 92, y = 104..296, and
#   light-blue text right-aligned in x = 420..520, y = 220..248, so the area
#   x 85..525, y 95..315 stays dark and quiet;
# - the splash draws its progress bar at (6, 300), 265 x 16: that strip is plain.
# Both windows have no border, so the picture draws a thin frame of its own.
#
# Usage: sh make_splash.sh [output]   (default: splash.png beside this script)
set -eu

here=$(cd "$(dirname "$0")" && pwd)
out=${1:-"$here/splash.png"}

# A font file by fontconfig name, or ImageMagick's own name when fc-match is absent.
font() { fc-match -f '%{file}' "$1" 2>/dev/null || echo "$2"; }
SANS_BOLD=$(font 'DejaVu Sans:style=Bold' DejaVu-Sans-Bold)
SANS=$(font 'DejaVu Sans:style=Book' DejaVu-Sans)
SANS_LIGHT=$(font 'DejaVu Sans:style=ExtraLight' DejaVu-Sans-ExtraLight)
MONO=$(font 'DejaVu Sans Mono:style=Book' DejaVu-Sans-Mono)
MONO_BOLD=$(font 'DejaVu Sans Mono:style=Bold' DejaVu-Sans-Mono-Bold)

W=529
H=321
GUTTER=78          # width of the editor-like gutter on the left
RULE_Y=95          # the thin rule under the title

# Line numbers for the gutter, one per About box row (rows are 16 px apart,
# starting at 104); they stop above the progress bar.
numbers=""
n=1
y=104
while [ "$y" -le 280 ]; do
  numbers="$numbers -annotate +$((W - GUTTER + 10))+$y $n"
  n=$((n + 1))
  y=$((y + 16))
done

# shellcheck disable=SC2086  # $numbers is a list of arguments on purpose
convert -size ${W}x${H} gradient:'#1a4789-#061431' \
  \( -size 820x600 radial-gradient:'rgba(120,175,255,0.28)-rgba(120,175,255,0)' \) \
  -geometry -260-260 -compose over -composite \
  \
  -fill 'rgba(255,255,255,0.03)' -stroke none \
  -draw 'ellipse 590,440 440,260 0,360' \
  -draw 'ellipse 620,500 400,250 0,360' \
  -fill none -stroke 'rgba(150,200,255,0.09)' -strokewidth 1.2 \
  -draw 'ellipse 600,430 480,305 180,280' \
  -draw 'ellipse 610,480 530,340 180,275' \
  -stroke none \
  \
  -font "$MONO_BOLD" -pointsize 84 -fill 'rgba(170,205,255,0.08)' \
  -gravity NorthEast -annotate +16+2 '</>' -gravity NorthWest \
  \
  -fill 'rgba(0,8,30,0.28)' -draw "rectangle 0,$((RULE_Y + 3)) $((GUTTER - 1)),$((H - 1))" \
  -fill 'rgba(120,170,240,0.16)' -draw "rectangle $GUTTER,$((RULE_Y + 3)) $GUTTER,$((H - 1))" \
  -font "$MONO" -pointsize 10 -fill 'rgba(140,180,235,0.40)' \
  -gravity NorthEast $numbers -gravity NorthWest \
  \
  \( -size 1x489 gradient:'rgba(150,200,255,0.85)-rgba(150,200,255,0)' -rotate -90 \) \
  -geometry +20+$RULE_Y -compose over -composite \
  \
  \( +geometry +size -background none \
     \( -font "$SANS_BOLD" -pointsize 46 -fill white label:'Kalvero ' \) \
     \( -font "$SANS_LIGHT" -pointsize 46 -fill '#9ccbff' label:'2008' \) \
     +append \
     \( +clone -background black -shadow 55x2+2+2 \) +swap \
     -background none -layers merge +repage \) \
  -geometry +20+10 -compose over -composite \
  \
  -font "$SANS" -pointsize 14 -fill '#c6dbf7' \
  -annotate +25+70 'Edytor tekstu i HTML dla twórców stron WWW' \
  \
  -fill none -stroke 'rgba(150,195,255,0.45)' -strokewidth 1 \
  -draw "rectangle 0,0 $((W - 1)),$((H - 1))" -stroke none \
  \
  -strip PNG24:"$out"

echo "wrote $out"
