# The window layer's blit straight from a bitmap resource (CDC::BitBltResource) draws the same pixels as a
# blit from a memory context that holds the loaded bitmap: the demo draws rows 1 to 4 of a bitmap whose
# every row differs both ways side by side, and the two are cut out of a screenshot and compared.
start KorvaneDemo.exe
drive >"$KV_OUT/origin.txt" <<'END'
wait-window ﾃﾞﾓ 開始
sleep 500
view-origin
screenshot drawing
END
cat "$KV_OUT/origin.txt"
read -r ox oy < <(sed -n 's/^ *view-origin \([0-9-]*\) \([0-9-]*\).*/\1 \2/p' "$KV_OUT/origin.txt")
[ -n "${oy:-}" ] || { echo "no view-origin in the driver's output"; exit 1; }
convert "$KV_OUT/drawing.png" -crop "16x4+$((ox + 300))+$((oy + 20))" +repage "$KV_OUT/through-context.png"
convert "$KV_OUT/drawing.png" -crop "16x4+$((ox + 320))+$((oy + 20))" +repage "$KV_OUT/from-resource.png"
# The rows as the bitmap file holds them, for a blit that took the wrong ones.
convert "$KV_ROOT/tests/wine/demo/rows.bmp" -crop 16x4+0+1 +repage "$KV_OUT/rows-1-to-4.png"
for png in through-context from-resource; do
  differ=$(compare -metric AE "$KV_OUT/rows-1-to-4.png" "$KV_OUT/$png.png" null: 2>&1) || true
  echo "$png: $differ pixels differ from rows 1 to 4 of the bitmap"
  [ "$differ" = 0 ]
done
drive <<'END'
wait-window ﾃﾞﾓ 開始
close
wait-exit 0
END
