# A run as a user makes it: a 10 × 10 grid and four cars from a start/goal file through the setup
# commands, the overlay switched on, then the artificial-life run. The replay solver stands in for
# Evarin.exe and publishes known sets through the real Pelcan.dll; the title follows the generations, the
# screenshots show the cars on the grid (the waiting ones in red) with the overlay, and the stop command
# brings the title back to "Korvane", the solver ends, and the wait for its end lets go of the mouse.
source "$KV_ROOT/tests/wine/setup-lib.sh"
source "$KV_ROOT/tests/wine/tour/checks.sh"
cp replay_solver.exe Evarin.exe
goal_file 1-4 11-41 23-26 45-75 >cars.dat
cat >replay.txt <<'END'
pace 20
set 14 20
car 0 1 1 2 3 4
car 1 11 21 31 41
car 2 23 24 24 25 26
car 3 45 55 65 75
set 12 18
car 0 1 2 3 4
car 1 11 21 31 41
car 2 23 24 25 26
car 3 45 55 65 75
END
start Korvane.exe
drive <<'END'
step default_problem cars.dat
command ID_VIEW_SHOWINFO
command ID_RUN_ARTIFICIAL_LIFE
expect-title-containing 人工生命
expect-title 人工生命 5 世代目
sleep 1200
screenshot run-cars
expect-title 人工生命 10 世代目
sleep 800
screenshot run-second-set
command ID_RUN_STOP
expect-title Korvane
sleep 1000
expect-capture 0
screenshot run-stopped
expect-running
END

# The solver was told to finish and did, while Korvane.exe still runs.
check "Evarin.exe has ended after the stop" solver_gone Evarin.exe 5
close_program
