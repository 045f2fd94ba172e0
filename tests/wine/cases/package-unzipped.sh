# The release alone is enough: the zip unpacked into a fresh folder outside the build tree, Korvane.exe
# started from there, a sample problem set up through the dialogs from the zip's own samples\, and a set
# received from the zip's Evarin.exe; the stop leaves best-evarin.txt there and no solver behind.
source "$KV_ROOT/tests/wine/setup-lib.sh"
source "$KV_ROOT/tests/wine/tour/checks.sh"
zip=$(ls "$KV_ROOT"/out/Korvane-*-win32.zip 2>/dev/null | head -n1)
check "there is a release zip in out/ (scripts/package.sh makes it)" [ -n "$zip" ]
here=$(mktemp -d /tmp/korvane-release-XXXXXX)
unzip -q "$zip" -d "$here"
unpacked_whole() {
  local f
  for f in Korvane.exe Pelcan.dll $KV_PRODUCT_PROGRAMS; do [ -f "$here/$f" ] || return 1; done
  [ -d "$here/samples" ]
}
check "the zip unpacks to the programs, its read-me, its sums and samples\\" unpacked_whole
samples=$(korvane_wine_path "$here/samples")
start_in "$here" Korvane.exe
drive <<END
timeout 30
step open_grid_dialog
click IDC_GRID_FROM_FILE
dialog-set IDC_NODE_FILE $samples\\bottleneck-nodes.dat
click IDOK
wait-dialog ｽﾀｰﾄｺﾞｰﾙ地点設定
step cars_from_file $samples\\bottleneck-cars.dat
wait-dialog-closed
expect-title Korvane
command ID_RUN_ARTIFICIAL_LIFE
expect-title-containing 世代目
print-title
screenshot set-received
command ID_RUN_STOP
expect-title Korvane
END
check "node.dat is the sample's grid" cmp -s "$here/node.dat" "$here/samples/bottleneck-nodes.dat"
check "goal.dat holds the sample's cars" cmp -s "$here/goal.dat" "$here/samples/bottleneck-cars.dat"
# The zip's Evarin.exe runs in the release folder, the only solver this case starts; within ten seconds of
# the stop it must have ended.
check "the zip's Evarin.exe has ended" solver_gone Evarin.exe 10
check "it left its best set in the release folder" [ -s "$here/best-evarin.txt" ]
note "release: $(basename "$zip") unpacked to $here; a set arrived and best-evarin.txt says \"$(head -n1 "$here/best-evarin.txt" | tr -d '\r')\""
drive <<'END'
timeout 20
wait-window Korvane
close
wait-exit 0
END
ended "$KV_PID"
rm -rf "$here"
