# Each sample problem of samples/ (as the release ships them) loads through the two settings dialogs as it
# is: the node file as the grid, the start/goal file as the cars; node.dat and goal.dat are then the
# sample's own bytes, and the run commands are offered.
source "$KV_ROOT/tests/wine/setup-lib.sh"
cp "$KV_ROOT"/samples/*.dat .
start Korvane.exe
for nodes in *-nodes.dat; do
  name=${nodes%-nodes.dat}
  problem_from_files "$nodes" "$name-cars.dat"
  drive <<END
timeout 10
wait-window Korvane
expect-title Korvane
expect-no-dialog 500
screenshot $name
END
done
close_program
