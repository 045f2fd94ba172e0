# A second start while the program runs ends silently and leaves the first window as it was.
start Korvane.exe
first=$KV_PID
drive <<'END'
timeout 30
wait-window Korvane
expect-zoomed 1
END
start Korvane.exe
second=$KV_PID
ended "$second" 60
expect_status 0
running "$first"
drive <<'END'
timeout 10
wait-window Korvane
expect-windows 1 Korvane
expect-title Korvane
expect-zoomed 1
expect-no-dialog 1000
expect-running
screenshot after-second-start
END
KV_PID=$first
close_program
