#!/bin/sh
# Draws the application icon: a sheet of paper with lines of text and a blue
# badge carrying the letter K, on a transparent background.
# Writes kalvero.png (256 x 256) and kalvero-48.png (48 x 48) beside this script,
# and hicolor/NxN/apps/kalvero.png in the desktop's icon sizes.
# Needs ImageMagick 6 (`convert`) and the DejaVu fonts.
#
# Usage: sh make_icons.sh
set -eu

here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

BOLD=$(fc-match -f '%{file}' 'DejaVu Sans:style=Bold' 2>/dev/null || echo DejaVu-Sans-Bold)

# Everything is drawn on a 1024 canvas (4 x 256) and scaled down, which gives
# clean anti-aliased edges at both sizes. Coordinates below are on the 256 grid.
S=4
C=$((256 * S))
s() { echo $(($1 * S)); }

# The sheet, with rounded lower corners and a folded upper-right corner.
page="M $(s 56),$(s 14) L $(s 170),$(s 14) L $(s 222),$(s 66) L $(s 222),$(s 236)
 Q $(s 222),$(s 246) $(s 212),$(s 246) L $(s 56),$(s 246)
 Q $(s 46),$(s 246) $(s 46),$(s 236) L $(s 46),$(s 24)
 Q $(s 46),$(s 14) $(s 56),$(s 14) Z"
fold="M $(s 170),$(s 14) L $(s 170),$(s 56) Q $(s 170),$(s 66) $(s 180),$(s 66) L $(s 222),$(s 66) Z"

# Outline, fold and text lines as one drawing; the first line starts with an
# orange mark, like a tag in marked-up text.
sheet=$(
  echo "stroke '#2b4f86' stroke-width $(s 3)"
  echo "fill '#b4c6e3' path '$fold'"
  echo "fill none path '$page'"
  echo "stroke none fill '#9fb0c8'"
  y=88
  for w in 120 96 132 84 110; do
    echo "roundrectangle $(s 70),$(s $y) $(s $((70 + w))),$(s $((y + 8))) $(s 4),$(s 4)"
    y=$((y + 24))
  done
  echo "fill '#e07b1f' roundrectangle $(s 70),$(s 88) $(s 100),$(s 96) $(s 4),$(s 4)"
)

# Masks are white shapes on black; -alpha shape turns a mask into a coloured shape.
convert -size "${C}x${C}" xc:black -fill white -draw "path '$page'" "$tmp/page_mask.png"
convert -size "${C}x${C}" gradient:'#ffffff-#d9e3f2' "$tmp/page_mask.png" \
  -alpha off -compose CopyOpacity -composite "$tmp/page.png"
convert "$tmp/page_mask.png" -background '#00143c' -alpha shape \
  -channel A -blur "0x$(s 4)" -evaluate multiply 0.5 +channel \
  -page "+$(s 3)+$(s 5)" -background none -flatten "$tmp/shadow.png"

# The badge: a rounded square shading from light to dark blue, a faint inner
# edge, and a white K.
B=$(s 132)
convert -size "${B}x${B}" gradient:'#3d82e0-#0f3a80' \
  \( -size "${B}x${B}" xc:black -fill white \
     -draw "roundrectangle 0,0 $((B - 1)),$((B - 1)) $(s 24),$(s 24)" \) \
  -alpha off -compose CopyOpacity -composite \
  \( -size "${B}x${B}" xc:none -fill none -stroke 'rgba(255,255,255,0.35)' -strokewidth "$(s 2)" \
     -draw "roundrectangle $(s 2),$(s 2) $((B - 1 - $(s 2))),$((B - 1 - $(s 2))) $(s 22),$(s 22)" \) \
  -compose over -composite \
  -font "$BOLD" -pointsize "$(s 104)" -fill white -gravity center -annotate "+$(s 2)+$(s 1)" 'K' \
  "$tmp/badge.png"
convert "$tmp/badge.png" -alpha extract -background '#000f32' -alpha shape \
  -channel A -blur "0x$(s 3)" -evaluate multiply 0.55 +channel "$tmp/badge_shadow.png"

convert -size "${C}x${C}" xc:none \
  "$tmp/shadow.png" -compose over -composite \
  "$tmp/page.png" -compose over -composite \
  -draw "$sheet" \
  "$tmp/badge_shadow.png" -geometry "+$(s 18)+$(s 118)" -compose over -composite \
  "$tmp/badge.png" -geometry "+$(s 14)+$(s 112)" -compose over -composite \
  "$tmp/big.png"

convert "$tmp/big.png" -filter Lanczos -resize 256x256 -strip PNG32:"$here/kalvero.png"
convert "$tmp/big.png" -filter Lanczos -resize 48x48 -unsharp 0x0.6+0.6+0 -strip PNG32:"$here/kalvero-48.png"
# The desktop's icon theme sizes, for the menu entry.
for n in 16 22 24 32 48 64 128 256; do
  mkdir -p "$here/hicolor/${n}x${n}/apps"
  convert "$tmp/big.png" -filter Lanczos -resize "${n}x${n}" -strip PNG32:"$here/hicolor/${n}x${n}/apps/kalvero.png"
done
echo "wrote $here/kalvero.png, $here/kalvero-48.png and $here/hicolor/"
