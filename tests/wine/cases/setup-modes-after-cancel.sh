# A setup dialog opened from the keyboard in the middle of thinning, and again in the middle of picking,
# and cancelled: the modal dialog took the mouse from the view, and the mode that goes on takes it back;
# its right click still asks whether it is done.
source "$KV_ROOT/tests/wine/setup-lib.sh"
start Korvane.exe
drive <<'END'
timeout 20
wait-window Korvane
command ID_PROBLEM_NEW
wait-dialog 格子描画設定
click IDC_THIN_ROADS
click IDOK
box-expect ノード間の道を間引きます\n\n左ｸﾘｯｸ：道の指定\n右ｸﾘｯｸ：終了
box-answer IDOK
expect-capture 1
command ID_PROBLEM_NEW
wait-dialog 格子描画設定
click IDCANCEL
wait-dialog-closed
expect-capture 1
command ID_PROBLEM_STARTGOAL
wait-dialog ｽﾀｰﾄｺﾞｰﾙ地点設定
click IDCANCEL
wait-dialog-closed
expect-capture 1
screenshot thinning-goes-on
rclick 5 5
box-expect 間引きを終了してもよろしいですか？
box-answer IDYES
wait-dialog ｽﾀｰﾄｺﾞｰﾙ地点設定
click IDOK
box-expect ｽﾀｰﾄｺﾞｰﾙ地点を設定を行います\n\n左ｸﾘｯｸ：ｽﾀｰﾄｺﾞｰﾙ地点を指定\n右ｸﾘｯｸ：終了
box-answer IDOK
expect-capture 1
command ID_PROBLEM_STARTGOAL
wait-dialog ｽﾀｰﾄｺﾞｰﾙ地点設定
click IDCANCEL
wait-dialog-closed
expect-capture 1
command ID_PROBLEM_NEW
wait-dialog 格子描画設定
click IDCANCEL
wait-dialog-closed
expect-capture 1
screenshot picking-goes-on
rclick 5 5
box-expect ｽﾀｰﾄｺﾞｰﾙ地点の設定を終了します
box-answer IDYES
expect-no-dialog 500
close
wait-exit 0
END
ended "$KV_PID"
