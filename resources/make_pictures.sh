#!/usr/bin/env bash
# Draws the pictures that the layouts and the program carry, into the folder of this script:
#   banner.jpg       196 x 41 JPEG (3 components): "Tavelin" in dark grey Liberation Sans Bold on the window colour
#   closebox.bmp     10 x 10 BMP, 24 bpp: dark grey square with a light grey cross, 1 px frame in the window colour
#   speaker_off.bmp  32 x 32 BMP, 24 bpp: black loudspeaker with three sound waves on the window colour
#   speaker_on.bmp   the same drawing in pure red, its edges blended into the window colour
#   tavelin.ico      icon, 32 x 32 and 16 x 16, 16 colours: a black orbit with a body and a centre on white
# Run: bash resources/make_pictures.sh   (as root it installs imagemagick and fonts-liberation2 when missing)
# The output is deterministic: no timestamps, no metadata; two runs give byte-identical files.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
font=/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf

if [[ ! -x /usr/bin/convert-im6.q16 || ! -f $font ]]; then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends imagemagick fonts-liberation2 >/dev/null
fi
# The real ImageMagick, whatever else may stand first on PATH as "convert".
im=/usr/bin/convert-im6.q16

export LC_ALL=C
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

window='rgb(247,247,239)' # the main window's colour, clWindow of the layout: EFF7F7
ss=8                      # supersampling factor: shapes are drawn 8 times larger, then averaged down

# --- banner: the title's ink is trimmed and centred exactly, so margins are equal on every side.
"$im" -size 196x41 "xc:$window" \
  \( -background "$window" -fill 'rgb(64,64,64)' -font "$font" -pointsize 32 label:Tavelin -trim +repage \) \
  -gravity center -composite \
  -type TrueColor -sampling-factor 1x1 -quality 95 -strip "JPEG:$here/banner.jpg"

# --- close box: pixel art, no antialiasing; the 6 x 6 cross leaves one dark pixel around it inside the square.
{
  echo "P3 10 10 255"
  for y in $(seq 0 9); do
    for x in $(seq 0 9); do
      if ((x == 0 || y == 0 || x == 9 || y == 9)); then
        echo "247 247 239"
      elif ((x >= 2 && x <= 7 && y >= 2 && y <= 7 && (x == y || x + y == 9))); then
        echo "220 220 220"
      else
        echo "115 115 115"
      fi
    done
  done
} >"$work/closebox.ppm"
"$im" "$work/closebox.ppm" -type TrueColor -strip "BMP3:$here/closebox.bmp"

# --- loudspeaker: one coverage mask (white = ink), then ink of either colour laid over the window colour
# through it, so the red picture is exactly the black one recoloured with its edges blended.
# Design units are pixels of the 32 x 32 picture. Body 3..9 x 12..20, cone to x 15, waves centred on (13, 16)
# with radii 6, 10, 14 and a stroke of 2, so each wave is two pixels wide where it crosses the middle line.
# Everything stays left of x 29 and above y 28: a 30 x 30 crop cuts off only background.
awk -v s=$ss 'BEGIN {
  pi = atan2(0, -1)
  printf "fill white stroke none "
  printf "rectangle %g,%g %g,%g ", 3*s, 12*s, 9*s, 20*s
  printf "polygon %g,%g %g,%g %g,%g %g,%g ", 8*s, 12*s, 15*s, 5*s, 15*s, 27*s, 8*s, 20*s
  # Each wave is a filled ring segment with round ends (path arcs with wide strokes render badly in IM6).
  cx = 13; cy = 16; a = 40 * pi / 180; w = 1; n = 24
  split("6 10 14", r, " ")
  for (i = 1; i <= 3; i++) {
    printf "polygon"
    for (k = 0; k <= n; k++) { t = -a + 2*a*k/n; printf " %.2f,%.2f", (cx + (r[i]+w)*cos(t))*s, (cy + (r[i]+w)*sin(t))*s }
    for (k = n; k >= 0; k--) { t = -a + 2*a*k/n; printf " %.2f,%.2f", (cx + (r[i]-w)*cos(t))*s, (cy + (r[i]-w)*sin(t))*s }
    printf " "
    for (e = -1; e <= 1; e += 2) {
      ex = (cx + r[i]*cos(a))*s; ey = (cy + e*r[i]*sin(a))*s
      printf "circle %.2f,%.2f %.2f,%.2f ", ex, ey, ex + w*s, ey
    }
  }
}' >"$work/speaker.mvg"
"$im" -size $((32 * ss))x$((32 * ss)) xc:black -draw "$(cat "$work/speaker.mvg")" \
  -scale 32x32 -colorspace gray -depth 16 "PNG:$work/speaker_mask.png"
for pair in "black:speaker_off" "rgb(255,0,0):speaker_on"; do
  "$im" -size 32x32 "xc:$window" -size 32x32 "xc:${pair%%:*}" "$work/speaker_mask.png" -composite \
    -alpha off -type TrueColor -strip "BMP3:$here/${pair##*:}.bmp"
done

# --- icon: an orbit (ring), a body on it (upper right, set off from the ring by a white gap) and the centre.
# Drawn per size, antialiased, then reduced to 16 grey levels so each image is a 4-bit palette image.
icon_mvg() { # size, ring outer radius, ring inner radius, body radius, gap, centre radius
  awk -v n="$1" -v ro="$2" -v ri="$3" -v rb="$4" -v gap="$5" -v rc="$6" -v s=$ss 'BEGIN {
    c = n / 2; a = -atan2(1, 1); rm = (ro + ri) / 2
    bx = c + rm*cos(a); by = c + rm*sin(a)
    printf "fill black circle %g,%g %g,%g ", c*s, c*s, (c+ro)*s, c*s
    printf "fill white circle %g,%g %g,%g ", c*s, c*s, (c+ri)*s, c*s
    printf "fill white circle %g,%g %g,%g ", bx*s, by*s, (bx+rb+gap)*s, by*s
    printf "fill black circle %g,%g %g,%g ", bx*s, by*s, (bx+rb)*s, by*s
    printf "fill black circle %g,%g %g,%g ", c*s, c*s, (c+rc)*s, c*s
  }'
}
icon_image() { # size, file, icon_mvg arguments...
  local n=$1 out=$2
  shift 2
  "$im" -size $((n * ss))x$((n * ss)) xc:white -draw "$(icon_mvg "$n" "$@")" -scale "${n}x${n}" \
    -colorspace gray +dither -posterize 16 -colors 16 -strip "PNG8:$out"
}
icon_image 32 "$work/icon32.png" 12 10 4 1.2 2.5
icon_image 16 "$work/icon16.png" 7 5.5 2.4 0.8 1.4
"$im" "$work/icon32.png" "$work/icon16.png" -strip "ICO:$here/tavelin.ico"
