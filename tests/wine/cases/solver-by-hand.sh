# Each product kind's solver program (Evarin.exe, Dorvik.exe) started by hand, as by a double-click (no
# run tag in its environment), shows one message box in Japanese and English saying that Korvane.exe's
# 実行 menu starts it, and ends once it is answered. Started by Korvane.exe it shows no window, also when
# its run has already ended: a run stopped at once, Korvane.exe closed right after starting one, and a
# solver with the tag of a run of a Korvane.exe that is gone.
source "$KV_ROOT/tests/wine/setup-lib.sh"
source "$KV_ROOT/tests/wine/tour/checks.sh"

by_hand() {
  local program=$1 item=$2
  start "$program"
  drive <<END
timeout 20
box-expect $program は Korvane.exe の［実行］メニューから起動される解法プログラムです。\nKorvane.exe を起動し、問題を設定してから［実行］→［$item］を選んでください。\n\n$program is a solver that Korvane.exe starts from its 実行 (Run) menu.\nStart Korvane.exe, set up a problem, then choose 実行 > $item.
expect-box-title $program
expect-windows 1 $program
sleep 300
screenshot by-hand-${program%.exe}
box-answer IDOK
END
  ended "$KV_PID"
  expect_status 0
}
for kind in $KV_KINDS; do
  if [ "$(kind_field "$kind" BUILD)" = product ]; then by_hand "$(kind_field "$kind" PROGRAM).exe" "$(kind_field "$kind" MENU)"; fi
done

# No window from any process for that long (the driver knows no frame, so it looks at every process's).
no_window_for() {
  drive <<END
expect-no-dialog $1
END
}

# The tag of a run of a Korvane.exe that is gone: the solver ends without a window.
export KORVANE_RUN=99999.7
start Evarin.exe
unset KORVANE_RUN
no_window_for 3000
ended "$KV_PID"
expect_status 0

goal_file 1-100 10-91 91-10 >"$KV_WORK/cars.dat"
start Korvane.exe
korvane=$KV_PID
drive <<'END'
step default_problem cars.dat
command ID_RUN_ARTIFICIAL_LIFE
command ID_RUN_STOP
expect-title Korvane
END
no_window_for 4000
check "the stopped run's Evarin.exe has ended" solver_gone Evarin.exe 10
KV_PID=$korvane
drive <<'END'
timeout 20
wait-window Korvane
command ID_RUN_TABU_SEARCH
close
wait-exit 0
END
ended "$KV_PID"
no_window_for 4000
check "Dorvik.exe, started for a run of a Korvane.exe that has closed, has ended" solver_gone Dorvik.exe 10
