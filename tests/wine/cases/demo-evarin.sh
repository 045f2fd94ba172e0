# The tour's demo with the real Evarin.exe: two roads between the halves of a 10 × 8 grid, thinned with
# clicks, and 24 crossing cars picked with clicks queue at them; a set shows waiting (red) cars, and the
# summary puts the best total beside the cars' shortest distances. The caption buttons show their symbols.
source "$KV_ROOT/tests/wine/setup-lib.sh"
source "$KV_ROOT/tests/wine/caption-check.sh"
source "$KV_ROOT/tests/wine/tour/road.sh"
source "$KV_ROOT/tests/wine/tour/demo.sh"
road_setup
road_run Evarin
close_after_runs
check "the caption buttons show their symbols in the first screenshot" caption_buttons_ok "$KV_OUT/1-roads-thinned.png"
