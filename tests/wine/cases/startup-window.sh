# Start-up: one top-level window titled exactly "Korvane", maximised, with its menu and the idle text in
# its one status pane; the banner is kept as a picture.
start Korvane.exe
drive <<'END'
timeout 30
wait-window Korvane
expect-windows 1 Korvane
expect-title Korvane
expect-zoomed 1
expect-iconic 0
expect-menu
expect-status-visible 1
expect-status ﾚﾃﾞｨ
expect-no-dialog 1000
screenshot banner
END
close_program
