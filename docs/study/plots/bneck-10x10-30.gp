# bneck-10x10-30: drawn by gnuplot from the .dat files beside this script
set encoding utf8
set grid
set offsets graph 0, 0, 0.05, 0.05
set key outside bottom center horizontal maxrows 3 noenhanced
set terminal pngcairo noenhanced size 960,600 font ',10'
set output 'bneck-10x10-30-time.png'
set xrange [0.000992:1]
set logscale x
set xlabel 'CPU seconds of the run''s thread'
set ylabel 'best total so far'
unset yrange
set autoscale y
set title 'bneck-10x10-30: best total against CPU time, median of 25 seeds with quartile band'
plot 'bneck-10x10-30-time.dat' index 0 using 1:2:4 with filledcurves fc rgb '#1f77b4' fs transparent solid 0.18 noborder notitle, 'bneck-10x10-30-time.dat' index 0 using 1:3 with lines lw 2 lc rgb '#1f77b4' title 'evarin (median, quartile band)', 'bneck-10x10-30-time.dat' index 1 using 1:2:4 with filledcurves fc rgb '#d62728' fs transparent solid 0.18 noborder notitle, 'bneck-10x10-30-time.dat' index 1 using 1:3 with lines lw 2 lc rgb '#d62728' title 'dorvik (median, quartile band)', 'bneck-10x10-30-time.dat' index 2 using 1:2:4 with filledcurves fc rgb '#606060' fs transparent solid 0.18 noborder notitle, 'bneck-10x10-30-time.dat' index 2 using 1:3 with lines lw 2 lc rgb '#606060' title 'climb (median, quartile band)', 301 with lines dt 3 lw 1.5 lc rgb '#000000' title 'lower bound 301', 629 with lines dt 2 lw 1.5 lc rgb '#000000' title 'optimum 629'
set output 'bneck-10x10-30-generation.png'
set xrange [1:414]
set xlabel 'generation'
set title 'bneck-10x10-30: best total against generation, median of 25 seeds with quartile band'
plot 'bneck-10x10-30-generation.dat' index 0 using 1:2:4 with filledcurves fc rgb '#1f77b4' fs transparent solid 0.18 noborder notitle, 'bneck-10x10-30-generation.dat' index 0 using 1:3 with lines lw 2 lc rgb '#1f77b4' title 'evarin (median, quartile band)', 'bneck-10x10-30-generation.dat' index 1 using 1:2:4 with filledcurves fc rgb '#d62728' fs transparent solid 0.18 noborder notitle, 'bneck-10x10-30-generation.dat' index 1 using 1:3 with lines lw 2 lc rgb '#d62728' title 'dorvik (median, quartile band)', 'bneck-10x10-30-generation.dat' index 2 using 1:2:4 with filledcurves fc rgb '#606060' fs transparent solid 0.18 noborder notitle, 'bneck-10x10-30-generation.dat' index 2 using 1:3 with lines lw 2 lc rgb '#606060' title 'climb (median, quartile band)', 301 with lines dt 3 lw 1.5 lc rgb '#000000' title 'lower bound 301', 629 with lines dt 2 lw 1.5 lc rgb '#000000' title 'optimum 629'
set output 'bneck-10x10-30-ttt.png'
set xrange [0.000992:1]
set xlabel 'CPU seconds of the run''s thread'
set ylabel 'fraction of runs at the target'
set yrange [0:1.02]
set title 'bneck-10x10-30: time to target (solid: optimum, dashed: +0.5 %, dotted: +1 %)'
plot 'bneck-10x10-30-ttt.dat' index 0 using 1:2 with steps lw 2 dt 1 lc rgb '#1f77b4' title 'evarin to optimum (629)', 'bneck-10x10-30-ttt.dat' index 1 using 1:2 with steps lw 2 dt 2 lc rgb '#1f77b4' title 'evarin to +0.5 % (632)', 'bneck-10x10-30-ttt.dat' index 2 using 1:2 with steps lw 2 dt 3 lc rgb '#1f77b4' title 'evarin to +1 % (635)', 'bneck-10x10-30-ttt.dat' index 3 using 1:2 with steps lw 2 dt 1 lc rgb '#d62728' title 'dorvik to optimum (629)', 'bneck-10x10-30-ttt.dat' index 4 using 1:2 with steps lw 2 dt 2 lc rgb '#d62728' title 'dorvik to +0.5 % (632)', 'bneck-10x10-30-ttt.dat' index 5 using 1:2 with steps lw 2 dt 3 lc rgb '#d62728' title 'dorvik to +1 % (635)', 'bneck-10x10-30-ttt.dat' index 6 using 1:2 with steps lw 2 dt 1 lc rgb '#606060' title 'climb to optimum (629)', 'bneck-10x10-30-ttt.dat' index 7 using 1:2 with steps lw 2 dt 2 lc rgb '#606060' title 'climb to +0.5 % (632)', 'bneck-10x10-30-ttt.dat' index 8 using 1:2 with steps lw 2 dt 3 lc rgb '#606060' title 'climb to +1 % (635)'
unset yrange
set output
set terminal svg noenhanced size 960,600 font 'sans,10'
set output 'bneck-10x10-30-time.svg'
set xrange [0.000992:1]
set logscale x
set xlabel 'CPU seconds of the run''s thread'
set ylabel 'best total so far'
unset yrange
set autoscale y
set title 'bneck-10x10-30: best total against CPU time, median of 25 seeds with quartile band'
plot 'bneck-10x10-30-time.dat' index 0 using 1:2:4 with filledcurves fc rgb '#1f77b4' fs transparent solid 0.18 noborder notitle, 'bneck-10x10-30-time.dat' index 0 using 1:3 with lines lw 2 lc rgb '#1f77b4' title 'evarin (median, quartile band)', 'bneck-10x10-30-time.dat' index 1 using 1:2:4 with filledcurves fc rgb '#d62728' fs transparent solid 0.18 noborder notitle, 'bneck-10x10-30-time.dat' index 1 using 1:3 with lines lw 2 lc rgb '#d62728' title 'dorvik (median, quartile band)', 'bneck-10x10-30-time.dat' index 2 using 1:2:4 with filledcurves fc rgb '#606060' fs transparent solid 0.18 noborder notitle, 'bneck-10x10-30-time.dat' index 2 using 1:3 with lines lw 2 lc rgb '#606060' title 'climb (median, quartile band)', 301 with lines dt 3 lw 1.5 lc rgb '#000000' title 'lower bound 301', 629 with lines dt 2 lw 1.5 lc rgb '#000000' title 'optimum 629'
set output 'bneck-10x10-30-generation.svg'
set xrange [1:414]
set xlabel 'generation'
set title 'bneck-10x10-30: best total against generation, median of 25 seeds with quartile band'
plot 'bneck-10x10-30-generation.dat' index 0 using 1:2:4 with filledcurves fc rgb '#1f77b4' fs transparent solid 0.18 noborder notitle, 'bneck-10x10-30-generation.dat' index 0 using 1:3 with lines lw 2 lc rgb '#1f77b4' title 'evarin (median, quartile band)', 'bneck-10x10-30-generation.dat' index 1 using 1:2:4 with filledcurves fc rgb '#d62728' fs transparent solid 0.18 noborder notitle, 'bneck-10x10-30-generation.dat' index 1 using 1:3 with lines lw 2 lc rgb '#d62728' title 'dorvik (median, quartile band)', 'bneck-10x10-30-generation.dat' index 2 using 1:2:4 with filledcurves fc rgb '#606060' fs transparent solid 0.18 noborder notitle, 'bneck-10x10-30-generation.dat' index 2 using 1:3 with lines lw 2 lc rgb '#606060' title 'climb (median, quartile band)', 301 with lines dt 3 lw 1.5 lc rgb '#000000' title 'lower bound 301', 629 with lines dt 2 lw 1.5 lc rgb '#000000' title 'optimum 629'
set output 'bneck-10x10-30-ttt.svg'
set xrange [0.000992:1]
set xlabel 'CPU seconds of the run''s thread'
set ylabel 'fraction of runs at the target'
set yrange [0:1.02]
set title 'bneck-10x10-30: time to target (solid: optimum, dashed: +0.5 %, dotted: +1 %)'
plot 'bneck-10x10-30-ttt.dat' index 0 using 1:2 with steps lw 2 dt 1 lc rgb '#1f77b4' title 'evarin to optimum (629)', 'bneck-10x10-30-ttt.dat' index 1 using 1:2 with steps lw 2 dt 2 lc rgb '#1f77b4' title 'evarin to +0.5 % (632)', 'bneck-10x10-30-ttt.dat' index 2 using 1:2 with steps lw 2 dt 3 lc rgb '#1f77b4' title 'evarin to +1 % (635)', 'bneck-10x10-30-ttt.dat' index 3 using 1:2 with steps lw 2 dt 1 lc rgb '#d62728' title 'dorvik to optimum (629)', 'bneck-10x10-30-ttt.dat' index 4 using 1:2 with steps lw 2 dt 2 lc rgb '#d62728' title 'dorvik to +0.5 % (632)', 'bneck-10x10-30-ttt.dat' index 5 using 1:2 with steps lw 2 dt 3 lc rgb '#d62728' title 'dorvik to +1 % (635)', 'bneck-10x10-30-ttt.dat' index 6 using 1:2 with steps lw 2 dt 1 lc rgb '#606060' title 'climb to optimum (629)', 'bneck-10x10-30-ttt.dat' index 7 using 1:2 with steps lw 2 dt 2 lc rgb '#606060' title 'climb to +0.5 % (632)', 'bneck-10x10-30-ttt.dat' index 8 using 1:2 with steps lw 2 dt 3 lc rgb '#606060' title 'climb to +1 % (635)'
unset yrange
set output
