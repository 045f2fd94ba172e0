# The programs in a folder whose path is longer than the system's file picker takes as its initial
# folder (more than 260 characters), started from a short one (Wine cannot start a program in so long a
# folder: it would run in the Windows folder): both pickers of the setup dialogs open all the same and
# give back the file chosen, and the grid and the cars chosen with them are read and written to the
# folder the program was started from.
source "$KV_ROOT/tests/wine/setup-lib.sh"
long=$KV_WORK/$(printf 'k%.0s' {1..130})/$(printf 'v%.0s' {1..130})
mkdir -p "$long"
cp Korvane.exe Pelcan.dll "$long/"
path=$(korvane_wine_path "$long")
check_length() { [ "${#path}" -gt 260 ]; }
check_length || { echo "the folder's path is only ${#path} characters"; exit 1; }
echo "the programs' folder: ${#path} characters"
grid_file 6 5 >"$KV_WORK/grid.dat"
grid=$(korvane_wine_path "$KV_WORK/grid.dat")
goal_file 1-30 >"$KV_WORK/cars.dat"
cars=$(korvane_wine_path "$KV_WORK/cars.dat")
start_in "$KV_WORK" "$long/Korvane.exe"
drive <<END
timeout 20
step open_grid_dialog
click IDC_GRID_FROM_FILE
click IDC_BROWSE_NODE_FILE
wait-dialog ノード情報ファイルを指定してください
sleep 500
screenshot node-picker
dialog-set cmb13 $grid
click IDOK
wait-dialog-closed
wait-dialog 格子描画設定
dialog-expect IDC_NODE_FILE $grid
click IDOK
wait-dialog ｽﾀｰﾄｺﾞｰﾙ地点設定
step cars_through_picker $cars
wait-dialog-closed
END
# The pickers give the current folder back as it was, the short one the program was started from: the
# files are there, not in the programs' folder. The program writes goal.dat after the dialog has closed,
# in its own time: wait for it (up to 20 s) before comparing.
folder=$KV_WORK
for ((i = 0; i < 200; i++)); do
  cmp -s "$folder/goal.dat" "$KV_WORK/cars.dat" && break
  sleep 0.1
done
cmp "$folder/node.dat" "$KV_WORK/grid.dat"
cmp "$folder/goal.dat" "$KV_WORK/cars.dat"
[ ! -e "$long/node.dat" ]
[ ! -e "$long/goal.dat" ]
echo "node.dat and goal.dat in $folder hold the grid and the cars chosen with the pickers"
close_program
