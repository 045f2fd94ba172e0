# Helpers of the cases that set up problems (cases/setup-*.sh and the others that source it): where the
# view puts each node, the node and start/goal files that the program is expected to write, the named
# steps of the setup dialogs and modes, and a new problem from files. Sourced after lib.sh.

# The view's geometry for a grid of C × R, as the repaint computes it from the view's client size:
# sets KV_S (spacing), KV_OX and KV_OY (the origin, column and row 0).
view_geometry() {
  local columns=$1 rows=$2 w h s rw rh
  drive >"$KV_OUT/view-size.txt" <<'END'
wait-window Korvane
view-size
END
  read -r w h < <(sed -n 's/^ *view-size \([0-9]*\) \([0-9]*\).*/\1 \2/p' "$KV_OUT/view-size.txt")
  s=0
  while :; do
    s=$((s + 9))
    rw=$((w - (columns - 1) * s))
    rh=$((h - (rows - 1) * s))
    [ "$rw" -lt "$rh" ] && rh=$rw
    [ "$rh" -gt 7 ] || break
  done
  KV_S=$((s - 9))
  KV_OX=$(((w + (1 - columns) * KV_S) / 2 - KV_S))
  KV_OY=$(((h + (1 - rows) * KV_S) / 2 - KV_S))
  KV_COLUMNS=$columns
  echo "view ${w}x${h}: spacing $KV_S, origin ($KV_OX, $KV_OY)"
}

# "x y" of node n in client coordinates.
node_at() {
  local n=$1
  echo "$((KV_OX + ((n - 1) % KV_COLUMNS + 1) * KV_S)) $((KV_OY + ((n - 1) / KV_COLUMNS + 1) * KV_S))"
}

# "x y" of the middle of the road between nodes a and b.
road_at() {
  local ax ay bx by
  read -r ax ay < <(node_at "$1")
  read -r bx by < <(node_at "$2")
  echo "$(((ax + bx) / 2)) $(((ay + by) / 2))"
}

# The node file of a full C × R grid without the roads given as "a-b" pairs, CR LF line ends.
grid_file() {
  local columns=$1 rows=$2
  shift 2
  awk -v C="$columns" -v R="$rows" -v gone="$*" 'BEGIN {
    n = split(gone, pairs, " ")
    for (i = 1; i <= n; i++) { split(pairs[i], ab, "-"); cut[ab[1] "-" ab[2]] = 1; cut[ab[2] "-" ab[1]] = 1 }
    for (y = 1; y <= R; y++) for (x = 1; x <= C; x++) {
      k = (y - 1) * C + x
      up = y > 1 ? k - C : 0; right = x < C ? k + 1 : 0; down = y < R ? k + C : 0; left = x > 1 ? k - 1 : 0
      if ((k "-" up) in cut) up = 0
      if ((k "-" right) in cut) right = 0
      if ((k "-" down) in cut) down = 0
      if ((k "-" left) in cut) left = 0
      printf "%3d %3d %3d %3d %3d %3d %3d\r\n", k, x, y, up, right, down, left
    }
  }'
}

# A start/goal file from "start-goal" pairs, CR LF line ends.
goal_file() {
  local car
  for car in "$@"; do printf '%3d %3d\r\n' "${car%-*}" "${car#*-}"; done
}

# ---- Named steps: each prints driver lines, for a line "step <name> [arguments]" of a drive script ----

# The main window (waited for under the timeout set before), then the grid settings dialog from its
# new-problem command.
open_grid_dialog() {
  cat <<'END'
wait-window Korvane
command ID_PROBLEM_NEW
wait-dialog 格子描画設定
END
}

# In the grid settings dialog: thinning ticked, OK, and the thinning hint answered.
start_thinning() {
  cat <<'END'
click IDC_THIN_ROADS
click IDOK
box-expect ノード間の道を間引きます\n\n左ｸﾘｯｸ：道の指定\n右ｸﾘｯｸ：終了
box-answer IDOK
END
}

# Thinning ended: a right click, and Yes to its question.
end_thinning() {
  cat <<'END'
rclick 5 5
box-expect 間引きを終了してもよろしいですか？
box-answer IDYES
END
}

# In the start/goal dialog as it opens, with picking by mouse: OK, and the picking hint answered.
start_picking() {
  cat <<'END'
click IDOK
box-expect ｽﾀｰﾄｺﾞｰﾙ地点を設定を行います\n\n左ｸﾘｯｸ：ｽﾀｰﾄｺﾞｰﾙ地点を指定\n右ｸﾘｯｸ：終了
box-answer IDOK
END
}

# Picking ended: a right click, and Yes to its question.
end_picking() {
  cat <<'END'
rclick 5 5
box-expect ｽﾀｰﾄｺﾞｰﾙ地点の設定を終了します
box-answer IDYES
END
}

# In the start/goal dialog: the cars from the start/goal file given, and OK.
cars_from_file() {
  cat <<END
click IDC_PICK_FROM_FILE
dialog-set IDC_GOAL_FILE $1
click IDOK
END
}

# In the start/goal dialog: the cars from a start/goal file chosen with the file picker (by its full
# Windows path, typed into the picker), which the dialog's edit then shows; OK.
cars_through_picker() {
  cat <<END
click IDC_PICK_FROM_FILE
click IDC_BROWSE_GOAL_FILE
wait-dialog ｽﾀｰﾄｺﾞｰﾙ地点情報ファイルを指定
dialog-set cmb13 $1
click IDOK
wait-dialog-closed
wait-dialog ｽﾀｰﾄｺﾞｰﾙ地点設定
dialog-expect IDC_GOAL_FILE $1
click IDOK
END
}

# A new problem as a user sets it up by default: the 10 × 10 grid of the grid settings dialog, then the
# cars from the start/goal file given. The timeout is 30 s from here on.
default_problem() {
  echo "timeout 30"
  open_grid_dialog
  echo "click IDOK"
  echo "wait-dialog ｽﾀｰﾄｺﾞｰﾙ地点設定"
  cars_from_file "$1"
  echo "wait-dialog-closed"
}

# ---- Helpers that drive ----

# A new problem from files through the setup dialogs: the node file and the start/goal file given by
# name, so that node.dat and goal.dat are written from them.
problem_from_files() {
  local grid=$1 cars=$2
  drive <<END
timeout 20
step open_grid_dialog
click IDC_GRID_FROM_FILE
dialog-set IDC_NODE_FILE $grid
click IDOK
wait-dialog ｽﾀｰﾄｺﾞｰﾙ地点設定
step cars_from_file $cars
wait-dialog-closed
expect-file node.dat $grid
expect-file goal.dat $cars
END
}
