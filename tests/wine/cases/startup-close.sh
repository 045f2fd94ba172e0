# Closing, by the close box and by the exit command, ends the process without any question.
start Korvane.exe
close_program
expect_status 0

start Korvane.exe
drive <<'END'
timeout 30
wait-window Korvane
# "Korvaneの終了(&X)"
command ID_APP_EXIT
wait-exit 0
END
ended "$KV_PID"
expect_status 0
