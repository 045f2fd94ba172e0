# The window layer's mouse and keys (KorvaneDemo.exe tells each in its title): client coordinates, also
# negative ones as a captured mouse reports them outside the window, right clicks, double clicks, keys.
start KorvaneDemo.exe
drive <<'END'
wait-window ﾃﾞﾓ 開始
expect-zoomed 0
expect-menu
expect-status ﾚﾃﾞｨ
lclick 30 40
expect-title lclick 30 40
lclick -5 -7
expect-title lclick -5 -7
rclick 300 200
expect-title rclick 300 200
dblclick 12 34
expect-title dblclick 12 34
key 32
expect-title key 32
sleep 1000
screenshot drawing
close
wait-exit 0
END
