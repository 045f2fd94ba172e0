# "About Korvane" shows the home page address on its button, preceded by a blank; OK closes it.
start Korvane.exe
drive <<'END'
timeout 20
wait-window Korvane
command 57664
wait-dialog About Korvane
dialog-expect 1028  https://korvane.example.org/
sleep 500
screenshot about
click 1
wait-dialog-closed
close
wait-exit 0
END
ended "$KV_PID"
