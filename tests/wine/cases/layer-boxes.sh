# Message boxes: text on two lines, the program's title as caption, the answer comes back; the timer
# keeps firing while a box is open; a file error is reported in a box and ends only its command; a
# command that its rule disables is dropped.
start KorvaneDemo.exe
drive <<'END'
wait-window ﾃﾞﾓ 開始
command ID_DEMO_BOX
box-expect 続けますか？\n２行目です
expect-box-title ﾃﾞﾓ
box-answer IDNO
expect-title no
command ID_DEMO_BOX
box-expect 続けますか？\n２行目です
box-answer IDYES
expect-title yes
command ID_DEMO_NEVER
sleep 500
expect-title yes
command ID_DEMO_FILEERROR
box-expect no-such-file.dat が見つかりません。
box-answer IDOK
sleep 300
expect-title yes
command ID_DEMO_TIMER
expect-title-containing tick 7
command ID_DEMO_BOX
box-expect 続けますか？\n２行目です
wait-title-change
wait-title-change
box-answer IDYES
command ID_DEMO_TIMER
expect-title timer 0
close
wait-exit 0
END
