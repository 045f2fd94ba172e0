# A run ends with its own message when the solver reports that it found no solution: with the replay
# solver in place of Dorvik.exe, then of Evarin.exe, the real Pelcan.dll passes the result on. The title
# is back to "Korvane" and the run commands are offered again. A solver program that is not there gives
# the cannot-start message and leaves the view as it was.
source "$KV_ROOT/tests/wine/setup-lib.sh"
cp replay_solver.exe Dorvik.exe
rm -f Evarin.exe
goal_file 1-4 >cars.dat
cat >replay.txt <<'END'
sleep 300
nosolution
END
start Korvane.exe
drive <<'END'
step default_problem cars.dat
command ID_RUN_TABU_SEARCH
expect-title タブーサーチ
box-expect タブーサーチでは解を出すことはできませんでした。
expect-box-title Korvane
box-answer IDOK
expect-title Korvane
command ID_RUN_ARTIFICIAL_LIFE
box-expect Evarin.exe が起動できません
expect-box-title Korvane
box-answer IDOK
expect-title Korvane
expect-no-dialog 1000
END
cp replay_solver.exe Evarin.exe
drive <<'END'
timeout 20
wait-window Korvane
command ID_RUN_ARTIFICIAL_LIFE
expect-title 人工生命
box-expect 人工生命では解を出すことはできませんでした。
expect-box-title Korvane
box-answer IDOK
expect-title Korvane
expect-no-dialog 1000
END
close_program
