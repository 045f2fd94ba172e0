# The whole road with the real artificial-life solver: a new 12 × 8 problem with two roads thinned, six
# cars picked by clicks, the run from the menu with the overlay, three sets of routes, the interval changed
# to 50 generations with Ctrl+2, the best solution and back, the status dialog refreshed, and the stop,
# after which no Evarin.exe is left. The status texts are checked against node.dat, goal.dat and the
# title's generations.
source "$KV_ROOT/tests/wine/setup-lib.sh"
source "$KV_ROOT/tests/wine/tour/road.sh"
road_setup
road_run Evarin
close_after_runs
