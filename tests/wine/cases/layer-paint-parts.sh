# The window layer's repaint of several squares at once, as Korvane's frames invalidate them: the repaint's
# context gives back those squares in client coordinates (GetClipRects), a window's context the client area.
start KorvaneDemo.exe
drive <<'END'
wait-window ﾃﾞﾓ 開始
command ID_DEMO_PARTS
expect-title parts 30,40,45,55 200,70,215,85 window client
close
wait-exit 0
END
