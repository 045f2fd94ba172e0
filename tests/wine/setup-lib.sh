# Helpers of the problem setup cases (cases/setup-*.sh): where the view puts each node, and the node and
# start/goal files that the program is expected to write. Sourced by those cases after lib.sh.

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

# Driver steps of a new problem as a user sets it up by default: the 10 × 10 grid of the grid settings
# dialog, then the cars from the start/goal file given.
problem_from_goal_file() {
  cat <<END
timeout 30
wait-window Korvane
command ID_PROBLEM_NEW
wait-dialog 格子描画設定
click IDOK
wait-dialog ｽﾀｰﾄｺﾞｰﾙ地点設定
click IDC_PICK_FROM_FILE
dialog-set IDC_GOAL_FILE $1
click IDOK
wait-dialog-closed
END
}
