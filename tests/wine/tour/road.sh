# The road of one problem through the program's windows with a real solver, as the road cases and the
# headless tour walk it: a grid with roads thinned and cars picked by clicks, the run with the overlay,
# three sets of routes, the interval changed, the best solution and back, the status dialog and its
# refresh, and the stop. The road cases take the problem below (a 12 × 8 grid, two roads thinned, six
# cars); the tour's demo sets ROAD_* to a problem of its own first (tour/demo.sh). Sourced after lib.sh
# and setup-lib.sh; every stage leaves a screenshot and a line in $KV_OUT/summary.txt.
# shellcheck source=tests/wine/tour/checks.sh
source "$KV_ROOT/tests/wine/tour/checks.sh"

ROAD_COLUMNS=12
ROAD_ROWS=8
ROAD_CUTS="14-15 30-42"
# Three cars leave the bottom-left corner and two the top-right one: a corner has two roads, so one car
# of the three has to wait.
ROAD_CARS="85-12 85-12 85-12 12-85 12-85 13-24"

# Korvane.exe started with the road's problem set up from files, without the clicks of road_setup: the
# thinned grid from grid.dat, the six cars from cars.dat.
start_with_road_problem() {
  # shellcheck disable=SC2086
  grid_file "$ROAD_COLUMNS" "$ROAD_ROWS" $ROAD_CUTS >grid.dat
  # shellcheck disable=SC2086
  goal_file $ROAD_CARS >cars.dat
  start Korvane.exe
  problem_from_files grid.dat cars.dat
}

# Stages 1 and 2: the new problem with its roads thinned, then its cars picked with the mouse.
road_setup() {
  grid_file "$ROAD_COLUMNS" "$ROAD_ROWS" >full.dat
  # shellcheck disable=SC2086
  grid_file "$ROAD_COLUMNS" "$ROAD_ROWS" $ROAD_CUTS >thinned.dat
  # shellcheck disable=SC2086
  goal_file $ROAD_CARS >cars.dat
  start Korvane.exe
  drive <<END
timeout 20
step open_grid_dialog
dialog-set IDC_COLUMNS $ROAD_COLUMNS
dialog-set IDC_ROWS $ROAD_ROWS
step start_thinning
expect-file node.dat full.dat
END
  view_geometry "$ROAD_COLUMNS" "$ROAD_ROWS"
  local cut car x y clicks=""
  for cut in $ROAD_CUTS; do
    read -r x y < <(road_at "${cut%-*}" "${cut#*-}")
    clicks+="lclick $x $y"$'\n'
  done
  drive <<END
timeout 20
wait-window Korvane
$clicks
expect-no-dialog 800
screenshot 1-roads-thinned
step end_thinning
wait-dialog ｽﾀｰﾄｺﾞｰﾙ地点設定
expect-file node.dat thinned.dat
step start_picking
END
  note "1. new problem: a $ROAD_COLUMNS × $ROAD_ROWS grid, the roads ${ROAD_CUTS// /, } thinned out" \
    "with clicks; node.dat holds the thinned grid"
  clicks=""
  for car in $ROAD_CARS; do
    read -r x y < <(node_at "${car%-*}")
    clicks+="lclick $x $y"$'\n'
    read -r x y < <(node_at "${car#*-}")
    clicks+="lclick $x $y"$'\n'
  done
  drive <<END
timeout 20
wait-window Korvane
$clicks
sleep 300
screenshot 2-cars-picked
step end_picking
sleep 300
expect-file goal.dat cars.dat
expect-title Korvane
END
  # shellcheck disable=SC2086
  set -- $ROAD_CARS
  note "2. $# cars picked with clicks (start-goal ${ROAD_CARS// /, }); goal.dat holds them; their" \
    "shortest distances add up to $(lower_bound node.dat goal.dat) steps"
}

# The best so far in the k-th status listing of the last kept script beside the cars' shortest distances:
# what the waiting at congested roads costs.
note_price() {
  local k=$1 bound total
  bound=$(lower_bound node.dat goal.dat)
  total=$(status_number "$k" IDC_BEST_TIME)
  note "   best so far: generation $(status_number "$k" IDC_BEST_GENERATION), total $total steps; the cars'" \
    "shortest distances add up to $bound, so waiting costs $((total - bound)) steps (the price of congestion)"
}

# Stage 4b, for a problem that congests: one set watched for ten seconds, a screenshot a second; the one
# with the most waiting cars (red) is kept as 4-congestion.png. At least one must show a waiting car.
road_congestion() {
  local script="" k count most=-1 kept=""
  for ((k = 1; k <= 10; k++)); do script+="sleep 1000"$'\n'"screenshot 4-watch-$k"$'\n'; done
  drive <<END
timeout 30
wait-window-containing $KV_WORD
dblclick $KV_SPARE
wait-title-change
$script
END
  for ((k = 1; k <= 10; k++)); do
    count=$(waiting_cars "$KV_OUT/4-watch-$k.png")
    if [ "$count" -gt "$most" ]; then most=$count kept=$k; fi
  done
  cp "$KV_OUT/4-watch-$kept.png" "$KV_OUT/4-congestion.png"
  rm -f "$KV_OUT"/4-watch-*.png
  check "a car waits at a congested road in one of ten screenshots of a set (most: $most)" [ "$most" -ge 1 ]
  note "4b. one set watched for ten seconds: at most $most cars waiting (red) at once (4-congestion.png)"
}

# Stages 3 to 8 with one solver: a kind's program (Evarin, Dorvik).
road_run() {
  local solver=$1 interval keys last best during resumed fixed

  # 3. The run from the menu, with the overlay switched on.
  drive <<'END'
wait-window Korvane
command ID_VIEW_SHOWINFO
END
  run_start "$solver" 3-run-started
  note "3. $solver.exe started from the menu with the overlay on; title \"$KV_TITLE\""

  # 4. Three sets of routes: each replayed for a while, the next one asked for with a double-click.
  run_sets 3 4-set
  note "4. three sets of routes received: \"${KV_SETS[0]}\", \"${KV_SETS[1]}\", \"${KV_SETS[2]}\""
  if [ -n "${ROAD_CONGESTION:-}" ]; then road_congestion; fi

  # 5. The interval, from the keyboard during the run.
  run_samples 1
  check_samples 5
  note "5. at 5 generations: $(samples_line)"
  fixed=$(kind_field "$KV_KIND" INTERVAL)
  if [ "$fixed" = 0 ]; then
    interval=50 keys="send-keys ctrl+2"
  else
    # A kind with one interval keeps it: Ctrl+2 and the command itself are dropped.
    interval=$fixed keys="send-keys ctrl+2"$'\n'"command ID_INTERVAL_50"
  fi
  # The set published just before the change may still be waiting; it goes first.
  drive <<END
timeout 30
wait-window-containing $KV_WORD
$keys
dblclick $KV_SPARE
wait-title-change
END
  run_samples 3
  check_samples "$interval"
  drive <<END
wait-window-containing $KV_WORD
sleep 1000
screenshot 5-interval
END
  if [ "$fixed" = 0 ]; then
    note "   Ctrl+2 changed the interval to 50 generations: $(samples_line)"
  else
    note "   Ctrl+2 and ID_INTERVAL_50 (50 generations) changed nothing: $(samples_line)"
  fi
  last=$(generation_of "${KV_SAMPLES[-1]%|*}")

  # 6. The best solution, the status dialog on it, and the replay resumed with a double-click.
  drive_keep <<END
timeout 30
wait-window-containing $KV_WORD
command ID_RESULT_BEST
expect-title-containing 最良解表示 $KV_WORD
print-title
sleep 1500
screenshot 6-best-solution
step list_status
print-title
dblclick $KV_SPARE
wait-title-change
print-title
sleep 1500
screenshot 6-replay-resumed
END
  best=$(title_at 1) during=$(title_at 2) resumed=$(title_at 3)
  check "\"$best\" is the best solution's title" is_best_title "$best"
  check "the best solution's title stays while it is shown: \"$during\"" [ "$best" = "$during" ]
  check "the status dialog's best generation is the title's: \"$(status_text 1 IDC_BEST_GENERATION)\"" \
    [ "$(status_number 1 IDC_BEST_GENERATION)" = "$(generation_of "$best")" ]
  check "\"$resumed\", the replay resumed, is a generation title" is_generation_title "$resumed"
  # The dialog's figures are compared with the title of their own set only, the best solution's: the
  # replay may also have ended by itself just before the double-click, which then asks for the next set,
  # so the resumed title can belong to a later set than the dialog's comparisons.
  check "the resumed set is no older than the last one seen, $last" [ "$(generation_of "$resumed")" -ge "$last" ]
  note "6. best solution shown: \"$best\" (status: best generation \"$(status_text 1 IDC_BEST_GENERATION)\"," \
    "shortest total \"$(status_text 1 IDC_BEST_TIME)\"); replay resumed with a double-click: \"$resumed\""
  note_price 1

  # 7. The status dialog, refreshed after the run has moved on behind it.
  drive_keep <<END
timeout 40
wait-window-containing $KV_WORD
print-title
command ID_RESULT_STATUS
wait-dialog 解法状況
list-controls
print-title
sleep 500
screenshot 7-status
wait-title-change
print-title
click IDC_REFRESH
sleep 500
list-controls
print-title
screenshot 7-status-refreshed
click IDOK
wait-dialog-closed
END
  check_status 1
  check_status 2
  if [ "$(title_at 1)" = "$(title_at 2)" ]; then
    check_interval "$(title_at 1)" "$(status_number 1 IDC_COMPARISONS)" "$interval"
  fi
  if [ "$(title_at 3)" = "$(title_at 4)" ]; then
    check_interval "$(title_at 3)" "$(status_number 2 IDC_COMPARISONS)" "$interval"
  fi
  check "the refresh shows the set that arrived behind the dialog: $(status_text 1 IDC_COMPARISONS), then $(status_text 2 IDC_COMPARISONS)" \
    [ "$(status_number 2 IDC_COMPARISONS)" -gt "$(status_number 1 IDC_COMPARISONS)" ]
  check "the best generation does not go back: $(status_text 1 IDC_BEST_GENERATION), then $(status_text 2 IDC_BEST_GENERATION)" \
    [ "$(status_number 2 IDC_BEST_GENERATION)" -ge "$(status_number 1 IDC_BEST_GENERATION)" ]
  check "the shortest total does not grow: $(status_text 1 IDC_BEST_TIME), then $(status_text 2 IDC_BEST_TIME)" \
    [ "$(status_number 2 IDC_BEST_TIME)" -le "$(status_number 1 IDC_BEST_TIME)" ]
  note "7. status dialog with \"$(title_at 2)\": $(status_line 1)"
  note_price 1
  note "   after \"最新情報\" with \"$(title_at 4)\": $(status_line 2)"
  note_price 2

  # 8. The stop.
  run_stop 8-stopped
  note "8. stopped: title \"$(title_at 1)\", the mouse free again within a second, no $solver.exe left"
}
