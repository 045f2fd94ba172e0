# Message boxes: text on two lines, the program's title as caption, the answer comes back; the timer
# keeps firing while a box is open; a file error is reported in a box and ends only its command; a
# command that its rule disables is dropped.
start KorvaneDemo.exe
drive <<'END'
wait-window ﾃﾞﾓ 開始
command 32801
box-expect 続けますか？\n２行目です
expect-box-title ﾃﾞﾓ
box-answer 7
expect-title no
command 32801
box-expect 続けますか？\n２行目です
box-answer 6
expect-title yes
command 32806
sleep 500
expect-title yes
command 32804
box-expect no-such-file.dat が見つかりません。
box-answer 1
sleep 300
expect-title yes
command 32805
expect-title-containing tick 7
command 32801
box-expect 続けますか？\n２行目です
wait-title-change
wait-title-change
box-answer 6
command 32805
expect-title timer 0
close
wait-exit 0
END
