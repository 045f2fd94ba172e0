# A setup dialog opened from the keyboard in the middle of thinning, and again in the middle of picking,
# and cancelled: the modal dialog took the mouse from the view, and the mode that goes on takes it back;
# its right click still asks whether it is done.
source "$KV_ROOT/tests/wine/setup-lib.sh"

# A step: the dialog of a setup command opened and cancelled; the view holds the mouse again.
cancelled() {
  cat <<END
command $1
wait-dialog $2
click IDCANCEL
wait-dialog-closed
expect-capture 1
END
}

start Korvane.exe
drive <<'END'
timeout 20
step open_grid_dialog
step start_thinning
expect-capture 1
step cancelled ID_PROBLEM_NEW 格子描画設定
step cancelled ID_PROBLEM_STARTGOAL ｽﾀｰﾄｺﾞｰﾙ地点設定
screenshot thinning-goes-on
step end_thinning
wait-dialog ｽﾀｰﾄｺﾞｰﾙ地点設定
step start_picking
expect-capture 1
step cancelled ID_PROBLEM_STARTGOAL ｽﾀｰﾄｺﾞｰﾙ地点設定
step cancelled ID_PROBLEM_NEW 格子描画設定
screenshot picking-goes-on
step end_picking
expect-no-dialog 500
END
close_program
