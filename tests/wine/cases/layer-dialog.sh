# A dialog from a template: the fields reach the controls, a button's command reaches the dialog, a
# failed exchange shows its message and keeps the dialog open, OK brings the controls' values back, the
# close box cancels, and a control that the template lacks has no wrapper.
start KorvaneDemo.exe
drive <<'END'
wait-window ﾃﾞﾓ 開始
command ID_DEMO_DIALOG
wait-dialog ﾃﾞﾓ設定
dialog-expect IDC_NAME ﾃﾞﾓ
dialog-expect IDC_COUNT 3
dialog-expect IDC_SELFCHECK 9999:なし 1001:あり
expect-checked IDC_FLAG 1
expect-checked IDC_RADIO_A 0
expect-checked IDC_RADIO_B 1
click IDC_HELLO
dialog-expect IDC_NAME こんにちは
dialog-set IDC_COUNT 12
click IDOK
box-expect 1 から 9 までの整数を入力してください。
expect-box-title ﾃﾞﾓ
sleep 1000
screenshot range-message
box-answer IDOK
expect-dialog-title ﾃﾞﾓ設定
dialog-set IDC_COUNT abc
click IDOK
box-expect 整数を入力してください。
box-answer IDOK
dialog-set IDC_COUNT 5
click IDC_RADIO_A
click IDC_FLAG
expect-checked IDC_RADIO_A 1
expect-checked IDC_RADIO_B 0
click IDOK
wait-dialog-closed
expect-title ok こんにちは 5 0 1 0
command ID_DEMO_DIALOG
wait-dialog ﾃﾞﾓ設定
dialog-close
wait-dialog-closed
expect-title cancel 2
close
wait-exit 0
END
