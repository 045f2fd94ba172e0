# Menus and the keyboard, with real key strokes: a popup shows each command's state from its rule (the
# ticks, the greyed item), the status bar shows the highlighted item's prompt (a system menu item's too)
# and the idle text once the menu closes, a greyed item does nothing, an accelerator carries out its
# command unless its rule disables it, and keys reach the view, which holds the focus.
start KorvaneDemo.exe
drive <<'END'
wait-window ﾃﾞﾓ 開始
send-keys space
expect-title key 32
send-keys ctrl+t
expect-title timer 1
send-keys alt+v
expect-status ｽﾃｰﾀｽ ﾊﾞｰの 表示/非表示
send-keys down
expect-status ﾀｲﾏｰを切り替えます
sleep 500
screenshot popup-states
send-keys escape
send-keys escape
expect-status ﾚﾃﾞｨ
send-keys ctrl+t
expect-title timer 0
send-keys alt+v
send-keys down
send-keys down
expect-status いつも使えません
send-keys enter
expect-status ﾚﾃﾞｨ
sleep 500
expect-title timer 0
# Control+N: the Control key reaches the view, the disabled command does not run
send-keys ctrl+n
sleep 500
expect-title key 17
# the system menu: restore (no prompt), move, size, then minimise
send-keys alt+space
expect-status ﾚﾃﾞｨ
send-keys down
send-keys down
send-keys down
expect-status ｳｨﾝﾄﾞｳを最小化する
send-keys down
expect-status ｳｨﾝﾄﾞｳを最大化する
send-keys escape
send-keys escape
expect-status ﾚﾃﾞｨ
close
wait-exit 0
END
