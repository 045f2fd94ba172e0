# The frame can be minimised, and restoring it from the task bar brings it back maximised.
start Korvane.exe
drive <<'END'
timeout 30
wait-window Korvane
expect-zoomed 1
syscommand SC_MINIMIZE
expect-iconic 1
syscommand SC_RESTORE
expect-iconic 0
expect-zoomed 1
screenshot restored
END
close_program
