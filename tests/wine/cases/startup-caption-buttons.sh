# Start-up: the maximised frame's minimise, restore and close buttons show their symbols (Wine draws them
# with Marlett), not the letters "0", "2" and "r"; they match tests/wine/reference/caption-buttons.png.
source "$KV_ROOT/tests/wine/caption-check.sh"
start Korvane.exe
drive <<'END'
timeout 30
wait-window Korvane
expect-zoomed 1
expect-no-dialog 1000
screenshot caption
close
wait-exit 0
END
ended "$KV_PID"
caption_buttons_ok "$KV_OUT/caption.png"
