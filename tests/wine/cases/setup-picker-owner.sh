# A file picker opened from a settings dialog belongs to that dialog: while it is open neither the dialog
# nor the main window takes input, and once it closes the dialog is in front again with the main window
# still disabled behind it, so no menu command can start from behind the dialog.
source "$KV_ROOT/tests/wine/setup-lib.sh"
start Korvane.exe
drive <<'END'
timeout 20
step open_grid_dialog
click IDC_GRID_FROM_FILE
click IDC_BROWSE_NODE_FILE
wait-dialog ノード情報ファイルを指定してください
expect-frame-enabled 0
wait-dialog 格子描画設定
expect-dialog-enabled 0
wait-dialog ノード情報ファイルを指定してください
dialog-close
wait-dialog-closed
wait-dialog 格子描画設定
expect-dialog-enabled 1
expect-frame-enabled 0
click IDCANCEL
wait-dialog-closed
expect-frame-enabled 1
END
close_program
