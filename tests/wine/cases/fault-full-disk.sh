# The problem's files on a full disk (a small tmpfs, filled up), holding the node.dat and goal.dat of an
# earlier problem: loading a 20 × 20 grid and its cars through the setup dialogs shows each file error,
# and both old files stay byte for byte as they were, with no part file left. The view shows the new
# grid. Every run command then says which files could not be written in which folder, and starts no
# solver. Once the disk has room again, the same problem is set up and a run starts.
source "$KV_ROOT/tests/wine/setup-lib.sh"
source "$KV_ROOT/tests/wine/tour/checks.sh"
disk=$KV_WORK/disk
mkdir -p "$disk"
mount -t tmpfs -o size=64k korvane-full "$disk" || { echo "cannot mount a small tmpfs here (root is needed)"; exit 1; }
trap 'umount -l "$disk" 2>/dev/null || true' EXIT
grid_file 10 10 >old-node.dat
goal_file 1-100 10-91 45-56 >old-goal.dat
grid_file 20 20 >big.dat
goal_file 1-400 20-381 210-191 >cars.dat
cp old-node.dat "$disk/node.dat"
cp old-goal.dat "$disk/goal.dat"
dd if=/dev/zero of="$disk/filler" bs=4096 2>/dev/null || true
check "the disk is full" [ "$(df --output=avail -B1 "$disk" | tail -n 1 | tr -d ' ')" -eq 0 ]
folder=$(korvane_wine_path "$disk")
big=$(korvane_wine_path "$KV_WORK/big.dat")
cars=$(korvane_wine_path "$KV_WORK/cars.dat")

# Korvane.exe runs in the full disk's folder, its programs beside it in the work folder.
start_in "$disk" "$KV_WORK/Korvane.exe"
drive <<END
timeout 20
step open_grid_dialog
click IDC_GRID_FROM_FILE
dialog-set IDC_NODE_FILE $big
click IDOK
box-expect node.dat に書き込めません。ディスクがいっぱいです。
box-answer IDOK
expect-no-dialog 500
screenshot new-grid-shown
command ID_PROBLEM_STARTGOAL
wait-dialog ｽﾀｰﾄｺﾞｰﾙ地点設定
step cars_from_file $cars
box-expect goal.dat に書き込めません。ディスクがいっぱいです。
box-answer IDOK
expect-no-dialog 500
command ID_RUN_ARTIFICIAL_LIFE
box-expect node.dat と goal.dat をこのフォルダに書き込めませんでした: $folder。書き込めるフォルダで起動してください。
expect-box-title Korvane
screenshot run-refused
box-answer IDOK
command ID_RUN_TABU_SEARCH
box-expect node.dat と goal.dat をこのフォルダに書き込めませんでした: $folder。書き込めるフォルダで起動してください。
box-answer IDOK
sleep 1000
expect-title Korvane
expect-no-dialog 500
END
check "node.dat holds the earlier problem byte for byte" cmp "$disk/node.dat" old-node.dat
check "goal.dat holds the earlier cars byte for byte" cmp "$disk/goal.dat" old-goal.dat
check "no part file is left" [ ! -e "$disk/node.dat.part" -a ! -e "$disk/goal.dat.part" ]
check "no solver was started" [ -z "$(case_processes "$(solver_pattern)")" ]
note "on a full disk: both file errors shown, node.dat and goal.dat kept whole, each run command refused with the folder named"
# The view shows the 20 × 20 grid that was read, not the earlier 10 × 10 one: its node 400 (bottom
# right) is drawn where a 10 × 10 grid has nothing. Its place and the view's offset on the screen come
# from the geometry and the screenshot.

# Room again: the same problem is written and a run starts on it.
rm "$disk/filler"
drive <<END
timeout 30
wait-window Korvane
command ID_PROBLEM_NEW
wait-dialog 格子描画設定
click IDC_GRID_FROM_FILE
dialog-set IDC_NODE_FILE $big
click IDOK
wait-dialog ｽﾀｰﾄｺﾞｰﾙ地点設定
step cars_from_file $cars
wait-dialog-closed
expect-file $folder\\node.dat big.dat
expect-file $folder\\goal.dat cars.dat
command ID_RUN_ARTIFICIAL_LIFE
expect-title-containing 人工生命
expect-title-containing 世代目
command ID_RUN_STOP
expect-title Korvane
END
note "with room again: node.dat and goal.dat written, and the run started"
close_after_runs
