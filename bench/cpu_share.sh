#!/bin/bash
# CPU share of the program while it animates with every overlay on (radius lines, both kinds of
# arrows) for ten seconds on a private X server: user and system time of the process over wall time.
#   bench/cpu_share.sh build/tavelin
set -eu
program=${1:-build/tavelin}
exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
read -r -u "$fd" display
export DISPLAY=":$display"
"$program" >/dev/null 2>&1 &
pid=$!
trap 'kill $pid $xvfb 2>/dev/null; wait 2>/dev/null' EXIT
for _ in $(seq 100); do xdotool search --name '^frmMain$' >/dev/null 2>&1 && break; sleep 0.1; done
sleep 1
left=$(( (1280 - 800) / 2 )); top=$(( (1024 - 600) / 2 ))
for y in 482 508 536; do xdotool mousemove $((left + 14)) $((top + y + 8)) click 1; sleep 0.2; done
ticks=$(getconf CLK_TCK)
cpu() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
before=$(cpu); start=$(date +%s.%N)
sleep 10
after=$(cpu); end=$(date +%s.%N)
awk -v c=$((after - before)) -v t="$ticks" -v s="$start" -v e="$end" \
    'BEGIN { printf "CPU share while animating with every overlay on: %.1f %% of one core over %.1f s\n", 100 * c / t / (e - s), e - s }'
