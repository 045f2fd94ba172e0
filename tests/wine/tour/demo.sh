# The problem of the headless tour, which shows what the program is for: a 10 × 8 grid thinned with
# clicks to two roads between its halves (in rows 3 and 6), and 24 cars picked with clicks, every one
# crossing from the left half to the right. They reach the two roads at about the same time, so they
# queue there: the sets show waiting (red) cars, and the totals stand well above the sum of the cars'
# shortest distances. Sourced after tour/road.sh, whose stages then walk this problem.
ROAD_COLUMNS=10
ROAD_ROWS=8
ROAD_CUTS="5-6 15-16 35-36 45-46 65-66 75-76"
ROAD_CARS=""
for y in 1 2 3 4 5 6 7 8; do
  row=$(((y - 1) * 10))
  ROAD_CARS+=" $((row + 5))-$((row + 6)) $((row + 4))-$(((8 - y) * 10 + 7)) $((row + 3))-$((row + 8))"
done
ROAD_CARS=${ROAD_CARS# }
ROAD_CONGESTION=1
