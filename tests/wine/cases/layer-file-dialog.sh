# The file picker: its title, initial name and first filter come from the program; the chosen name comes
# back as a full path; cancel gives nothing.
start KorvaneDemo.exe
drive <<'END'
wait-window ﾃﾞﾓ 開始
command 32803
wait-dialog ﾌｧｲﾙを選ぶ
dialog-expect 1148 demo.txt
dialog-expect 1136 ﾃｷｽﾄ (*.txt)
dialog-set 1148 選んだ.txt
click 1
wait-dialog-closed
expect-title-containing \work\選んだ.txt
expect-title-containing open Z:\
command 32803
wait-dialog ﾌｧｲﾙを選ぶ
click 2
wait-dialog-closed
expect-title open cancelled
close
wait-exit 0
END
