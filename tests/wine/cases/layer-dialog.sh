# A dialog from a template: the fields reach the controls, a button's command reaches the dialog, a
# failed exchange shows its message and keeps the dialog open, OK brings the controls' values back, the
# close box cancels, and a control that the template lacks has no wrapper.
start KorvaneDemo.exe
drive <<'END'
wait-window ﾃﾞﾓ 開始
command 32802
wait-dialog ﾃﾞﾓ設定
dialog-expect 1001 ﾃﾞﾓ
dialog-expect 1002 3
dialog-expect 1008 9999:なし 1001:あり
expect-checked 1004 1
expect-checked 1005 0
expect-checked 1006 1
click 1007
dialog-expect 1001 こんにちは
dialog-set 1002 12
click 1
box-expect 1 から 9 までの整数を入力してください。
expect-box-title ﾃﾞﾓ
sleep 1000
screenshot range-message
box-answer 1
expect-dialog-title ﾃﾞﾓ設定
dialog-set 1002 abc
click 1
box-expect 整数を入力してください。
box-answer 1
dialog-set 1002 5
click 1005
click 1004
expect-checked 1005 1
expect-checked 1006 0
click 1
wait-dialog-closed
expect-title ok こんにちは 5 0 1 0
command 32802
wait-dialog ﾃﾞﾓ設定
dialog-close
wait-dialog-closed
expect-title cancel 2
close
wait-exit 0
END
