# A setup dialog opened from the keyboard in the middle of thinning or picking and cancelled: the mode
# goes on and holds the mouse again, so a click on the menu bar still reaches it and its right click
# still asks whether it is done.
source "$KV_ROOT/tests/wine/setup-lib.sh"
start Korvane.exe
drive <<'END'
timeout 20
wait-window Korvane
command 32776
wait-dialog 格子描画設定
click 1016
click 1
box-expect ノード間の道を間引きます\n\n左ｸﾘｯｸ：道の指定\n右ｸﾘｯｸ：終了
box-answer 1
expect-capture 1
command 32776
wait-dialog 格子描画設定
click 2
wait-dialog-closed
sleep 300
screenshot thinning-after-cancel
expect-capture 1
END
