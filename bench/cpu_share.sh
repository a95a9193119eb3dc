#!/bin/bash
# CPU share of the program while it animates with every overlay on (radius lines, both kinds of
# arrows) for ten seconds on a private X server: user and system time of the process over wall time.
# Given the bare window as well, its share while it circles one marker every 10 ms is measured the
# same way, as the floor for this kind of animation on the machine at hand.
#   bench/cpu_share.sh build/tavelin [build/bench/bare_window]
set -eu
program=${1:-build/tavelin}
bare=${2:-}

# measure LABEL COMMAND...: starts the command on its own X server, turns every overlay on when the
# window is the program's, and prints the share of one core it takes over ten seconds.
measure() {
    local label=$1
    shift
    local fd display xvfb pid
    exec {fd}<> <(:)
    Xvfb -displayfd "$fd" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    read -r -u "$fd" display
    exec {fd}>&-
    export DISPLAY=":$display"
    "$@" >/dev/null 2>&1 &
    pid=$!
    for _ in $(seq 100); do xdotool search --name '^frmMain$' >/dev/null 2>&1 && break; sleep 0.1; done
    sleep 1
    if [ "$1" = "$program" ]; then
        local left=$(( (1280 - 800) / 2 )) top=$(( (1024 - 600) / 2 ))
        for y in 482 508 536; do xdotool mousemove $((left + 14)) $((top + y + 8)) click 1; sleep 0.2; done
    fi
    local ticks before after start end
    ticks=$(getconf CLK_TCK)
    before=$(awk '{print $14 + $15}' "/proc/$pid/stat"); start=$(date +%s.%N)
    sleep 10
    after=$(awk '{print $14 + $15}' "/proc/$pid/stat"); end=$(date +%s.%N)
    kill "$pid" "$xvfb" 2>/dev/null || true
    wait "$pid" "$xvfb" 2>/dev/null || true
    awk -v l="$label" -v c=$((after - before)) -v t="$ticks" -v s="$start" -v e="$end" \
        'BEGIN { printf "%s: %.1f %% of one core over %.1f s\n", l, 100 * c / t / (e - s), e - s }'
}

measure "CPU share while animating with every overlay on" "$program"
if [ -n "$bare" ]; then
    measure "CPU share of a bare Qt window circling one marker every 10 ms" "$bare" frmMain --circle
fi
