# The maximised Korvane frame's caption buttons in a screenshot of the 1024x768 Wine desktop, compared
# with a picture of them as they should look (tests/wine/reference/caption-buttons.png). Wine draws the
# buttons with its symbol font Marlett; when the prefix lacks that font they come out as the letters
# "0", "2" and "r", which is what the check is there to catch. Sourced by a case (or any bash script).
#
#   caption_buttons_ok <screenshot.png>            0 when the buttons match the reference; prints the figure
#   caption_buttons_crop <screenshot.png> <out.png>  the buttons alone, as the reference was made:
#       caption_buttons_crop out/wine/startup-caption-buttons/caption.png tests/wine/reference/caption-buttons.png
#
# The frame is maximised, so its borders lie outside the screen and the buttons sit at a fixed place: the
# minimise, restore and close boxes are 16x14 pixels each at x 972, 988 and 1006, y 2, with two columns of
# caption colour between restore and close. Those two columns are left out of the comparison, so that an
# inactive (grey) caption does not count. With the symbols, no pixel differs; with the letters, about 120
# of the 672 compared do.

KV_CAPTION_REFERENCE=${KV_CAPTION_REFERENCE:-$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/reference/caption-buttons.png}
KV_CAPTION_BOX=50x14+972+2
KV_CAPTION_GAP="rectangle 32,0 33,13"
# Pixels whose colours differ by more than the fuzz count as different; more than the limit fails.
KV_CAPTION_FUZZ=10%
KV_CAPTION_LIMIT=20

caption_buttons_crop() {
  convert "$1" -crop "$KV_CAPTION_BOX" +repage -strip -define png:exclude-chunks=date,time "$2"
}

caption_buttons_ok() {
  local shot=$1 size tmp out status=0 pixels
  size=$(identify -format '%wx%h' "$KV_CAPTION_REFERENCE" 2>/dev/null) || size=
  if [ "$size" != "${KV_CAPTION_BOX%%+*}" ]; then
    echo "caption buttons: no ${KV_CAPTION_BOX%%+*} reference picture $KV_CAPTION_REFERENCE"
    return 1
  fi
  size=$(identify -format '%wx%h' "$shot" 2>&1) || {
    echo "caption buttons: cannot read $shot: $size"
    return 1
  }
  if [ "$size" != 1024x768 ]; then
    echo "caption buttons: $shot is $size, not a 1024x768 desktop"
    return 1
  fi
  tmp=$(mktemp -d)
  convert "$shot" -crop "$KV_CAPTION_BOX" +repage -fill black -draw "$KV_CAPTION_GAP" "$tmp/seen.png" &&
    convert "$KV_CAPTION_REFERENCE" -fill black -draw "$KV_CAPTION_GAP" "$tmp/reference.png" || status=2
  # compare prints the number of differing pixels on standard error; it exits 1 when they differ at
  # all and 2 when it cannot compare.
  if [ "$status" -eq 0 ]; then
    out=$(compare -metric AE -fuzz "$KV_CAPTION_FUZZ" "$tmp/seen.png" "$tmp/reference.png" null: 2>&1) ||
      status=$?
  fi
  rm -rf "$tmp"
  pixels=${out%% *}
  if [ "$status" -gt 1 ] || ! [[ $pixels =~ ^[0-9]+$ ]]; then
    echo "caption buttons: compare failed ($status): ${out:-}"
    return 1
  fi
  if [ "$pixels" -gt "$KV_CAPTION_LIMIT" ]; then
    echo "caption buttons: $pixels pixels differ from $(basename "$KV_CAPTION_REFERENCE")" \
      "(at most $KV_CAPTION_LIMIT; letters instead of symbols?)"
    return 1
  fi
  echo "caption buttons: $pixels pixels differ from $(basename "$KV_CAPTION_REFERENCE") (at most $KV_CAPTION_LIMIT)"
}
