# A disk that fills during a run: a 20 × 20 problem's node.dat and goal.dat lie in a small tmpfs with
# each solver's best set and trace of an earlier run (best-evarin.txt, trace-evarin.csv, and Dorvik's).
# Korvane.exe runs there with the problem loaded from those files; each solver's run starts while the
# disk has room, the disk is filled while the run goes on and shows more sets, and the run is stopped.
# Both earlier files stay byte for byte as they were, no part file is left, and once the stop has ended
# a message names the two files that could not be written: under Wine an fclose whose own last flush
# fails returns success, so a writer that trusts it alone puts an empty or cut file in their place.
source "$KV_ROOT/tests/wine/setup-lib.sh"
source "$KV_ROOT/tests/wine/tour/checks.sh"
disk=$KV_WORK/disk
mkdir -p "$disk"
# Room for node.dat, goal.dat, the earlier files and a part of each while it is written; the filler takes
# the rest. A solver's first few windows of trace lines stay in its stream's buffer of 4096 bytes, so its
# trace part holds no page of the disk when the disk fills, and a failed trace frees none for the best set.
mount -t tmpfs -o size=256k korvane-full "$disk" || { echo "cannot mount a small tmpfs here (root is needed)"; exit 1; }
trap 'umount -l "$disk" 2>/dev/null || true' EXIT
grid_file 20 20 >grid.dat
goal_file 1-400 20-381 381-20 400-1 10-390 210-191 191-210 >cars.dat
cp grid.dat "$disk/node.dat"
cp cars.dat "$disk/goal.dat"
for program in $KV_PRODUCT_PROGRAMS; do
  name=$(kind_field "$(kind_of_program "${program%.exe}")" NAME)
  printf '# best set of an earlier run of %s\r\n1 2 3\r\ntotal 2\r\n' "$program" >"earlier-best-$name.txt"
  printf 'generation,cpu_ms,best\r\n1,0,2\r\n2,10,2\r\n' >"earlier-trace-$name.csv"
  cp "earlier-best-$name.txt" "$disk/best-$name.txt"
  cp "earlier-trace-$name.csv" "$disk/trace-$name.csv"
done
folder=$(korvane_wine_path "$disk")

disk_free() { df --output=avail -B1 "$disk" | tail -n 1 | tr -d ' '; }
parts_left() { find "$disk" -name '*.part' -printf '%f '; }

# Korvane.exe runs in the disk's folder, its programs beside it in the work folder.
start_in "$disk" "$KV_WORK/Korvane.exe"
drive <<END
timeout 20
step open_grid_dialog
click IDC_GRID_FROM_FILE
dialog-set IDC_NODE_FILE $folder\\node.dat
click IDOK
wait-dialog ｽﾀｰﾄｺﾞｰﾙ地点設定
step cars_from_file $folder\\goal.dat
wait-dialog-closed
expect-file $folder\\node.dat grid.dat
expect-file $folder\\goal.dat cars.dat
END

for program in $KV_PRODUCT_PROGRAMS; do
  solver=${program%.exe}
  name=$(kind_field "$(kind_of_program "$solver")" NAME)
  # Room again for the run's start.
  rm -f "$disk/filler"
  run_start "$solver"
  run_sets 1
  first=${KV_SETS[0]}
  check "$program writes its trace into trace-$name.csv.part" [ -e "$disk/trace-$name.csv.part" ]
  check "the trace's first lines still wait in $program's buffer, off the disk" [ ! -s "$disk/trace-$name.csv.part" ]
  dd if=/dev/zero of="$disk/filler" bs=4096 2>/dev/null || true
  check "the disk is full" [ "$(disk_free)" -eq 0 ]
  # A solver goes on to a set's generations only once Korvane has taken the set before, so the last of
  # these sets, at least, comes of generations traced with the disk full.
  run_sets 3
  # The solver says which files it could not write, in a message of Korvane's once the stop has ended.
  drive_keep <<END
timeout 20
wait-window-containing $KV_WORD
command ID_RUN_STOP
expect-title Korvane
box-expect trace-$name.csv と best-$name.txt をこのフォルダに書き込めませんでした: $folder。前のファイルがあればそのまま残っています。
expect-box-title Korvane
timeout 0
expect-capture 0
timeout 20
screenshot unwritten-$solver
box-answer IDOK
expect-title Korvane
END
  check "$program has ended" solver_gone "$program" 10
  echo "the disk's folder after the run:"
  ls -l "$disk" | sed 's/^/  /'
  check "trace-$name.csv holds the earlier trace byte for byte" cmp "$disk/trace-$name.csv" "earlier-trace-$name.csv"
  check "best-$name.txt holds the earlier best set byte for byte" cmp "$disk/best-$name.txt" "earlier-best-$name.txt"
  check "no part file is left (found: $(parts_left))" [ -z "$(parts_left)" ]
  note "$program on a disk that filled after \"$first\": best-$name.txt and trace-$name.csv kept whole, no part left"
done
rm -f "$disk/filler"
close_after_runs
