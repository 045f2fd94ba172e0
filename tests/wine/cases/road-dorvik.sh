# The whole road with the real tabu-search solver: the problem of road-evarin.sh set up the same way
# through the windows, the run with the overlay, three sets of routes, Ctrl+2 and ID_INTERVAL_50 dropped
# (the tabu search keeps its 5 generations), the best solution and back, the status dialog refreshed, and
# the stop, after which no Dorvik.exe is left.
source "$KV_ROOT/tests/wine/setup-lib.sh"
source "$KV_ROOT/tests/wine/tour/road.sh"
road_setup
road_run Dorvik
close_after_runs
