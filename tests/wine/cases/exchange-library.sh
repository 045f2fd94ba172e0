# Pelcan.dll loaded and called as Korvane.exe does, with the replay solver started through the shell:
# sets, result codes, the finish request, a solver that dies, and one that starts late and must stay out
# of the next run (the run it belongs to reaches it through ShellExecute).
# The shell looks for Evarin.exe beside the calling program first; here it must find the replay solver
# that the test program puts into its own work folder.
rm -f Evarin.exe Dorvik.exe
start wine_exchange_test.exe
ended "$KV_PID" 90
cat "$KV_OUT/wine.log"
expect_status 0
