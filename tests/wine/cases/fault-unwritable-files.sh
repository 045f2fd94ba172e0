# Problem files that cannot be written: node.dat an unwritable file, node.dat a folder, node.dat made
# unwritable before thinning ends, goal.dat a folder. Each time the command shows the file error in a box
# with the caption "Korvane" and a stop icon, naming the file; the command ends there (no dialog follows)
# and the program goes on: the menu still works, and once the folder is writable again the same command
# writes the file.
source "$KV_ROOT/tests/wine/setup-lib.sh"
source "$KV_ROOT/tests/wine/tour/checks.sh"
grid_file 10 10 >full.dat
grid_file 10 10 45-46 >thinned.dat
goal_file 1-100 10-91 >cars.dat

# A file that the program cannot write: root writes any file whatever its mode, but not an immutable one.
lock() {
  if [ "$(id -u)" -eq 0 ]; then chattr +i "$1"; else chmod a-w "$1"; fi
  if (: >>"$1") 2>/dev/null; then
    echo "cannot make $1 unwritable here"
    return 1
  fi
}
unlock() {
  chattr -i "$1" 2>/dev/null || true
  chmod u+w "$1"
}
trap 'unlock node.dat 2>/dev/null || true' EXIT

# The box is open: its text names the file; its stop icon is the red in the middle of the screen that
# goes when the box is answered.
file_error() {
  local row=$1 file=$2
  drive <<END
timeout 10
wait-window Korvane
box-expect $file にアクセスできません。
expect-box-title Korvane
sleep 300
screenshot $row-error
box-answer IDOK
expect-no-dialog 1500
expect-title Korvane
screenshot $row-after
command ID_APP_ABOUT
wait-dialog About Korvane
click IDOK
wait-dialog-closed
END
  local with without
  with=$(red_in_middle "$KV_OUT/$row-error.png")
  without=$(red_in_middle "$KV_OUT/$row-after.png")
  check "$row: the box shows a stop icon ($with red pixels with it, $without without)" [ $((with - without)) -ge 100 ]
}

new_problem() {
  drive <<'END'
timeout 10
step open_grid_dialog
click IDOK
END
}

# Once the folder is writable again, the same command writes the full grid and goes on to the start/goal
# dialog (cancelled here).
new_problem_writes_node_dat() {
  new_problem
  drive <<'END'
timeout 10
wait-window Korvane
wait-dialog ｽﾀｰﾄｺﾞｰﾙ地点設定
expect-file node.dat full.dat
click IDCANCEL
wait-dialog-closed
END
}

# node.dat unwritable, then as a folder: the new-problem command.
for row in file folder; do
  if [ "$row" = file ]; then
    printf 'old\r\n' >node.dat
    lock node.dat
  else
    rm -f node.dat && mkdir node.dat
  fi
  start Korvane.exe
  new_problem
  file_error "node-$row" node.dat
  what="an unwritable file"
  [ "$row" = folder ] && what="a folder"
  note "node.dat $what: the new-problem command showed \"node.dat にアクセスできません。\" with a stop icon and ended"
  if [ "$row" = file ]; then unlock node.dat && rm node.dat; else rmdir node.dat; fi
  new_problem_writes_node_dat
  close_after_runs
done

# node.dat written by the new-problem command, then unwritable when thinning ends.
start Korvane.exe
drive <<'END'
timeout 10
step open_grid_dialog
step start_thinning
expect-file node.dat full.dat
END
view_geometry 10 10
read -r x y < <(road_at 45 46)
lock node.dat
drive <<END
timeout 10
wait-window Korvane
lclick $x $y
expect-no-dialog 500
step end_thinning
END
file_error node-thinning node.dat
# Thinning is over: a click on a road removes nothing and asks nothing.
read -r x y < <(road_at 55 56)
drive <<END
timeout 10
wait-window Korvane
lclick $x $y
expect-no-dialog 1000
END
unlock node.dat
check "node.dat still holds the full grid" cmp -s node.dat full.dat
note "node.dat unwritable when thinning ended: the same box; the start/goal dialog did not follow and thinning was over"
new_problem_writes_node_dat
close_after_runs

# goal.dat a folder: the cars read from a start/goal file cannot be written for the solvers.
mkdir goal.dat
start Korvane.exe
new_problem
drive <<'END'
timeout 10
wait-window Korvane
wait-dialog ｽﾀｰﾄｺﾞｰﾙ地点設定
step cars_from_file cars.dat
END
file_error goal-folder goal.dat
note "goal.dat a folder: the start/goal command showed \"goal.dat にアクセスできません。\" with a stop icon and ended"
rmdir goal.dat
drive <<'END'
timeout 10
wait-window Korvane
command ID_PROBLEM_STARTGOAL
wait-dialog ｽﾀｰﾄｺﾞｰﾙ地点設定
step cars_from_file cars.dat
wait-dialog-closed
expect-file goal.dat cars.dat
END
close_after_runs
