# The file picker: its title, initial name and first filter come from the program; the chosen name comes
# back as a full path; cancel gives nothing.
start KorvaneDemo.exe
drive <<'END'
wait-window ﾃﾞﾓ 開始
command ID_DEMO_OPEN
wait-dialog ﾌｧｲﾙを選ぶ
dialog-expect cmb13 demo.txt
dialog-expect cmb1 ﾃｷｽﾄ (*.txt)
dialog-set cmb13 選んだ.txt
click IDOK
wait-dialog-closed
expect-title-containing \work\選んだ.txt
expect-title-containing open Z:\
command ID_DEMO_OPEN
wait-dialog ﾌｧｲﾙを選ぶ
click IDCANCEL
wait-dialog-closed
expect-title open cancelled
close
wait-exit 0
END
