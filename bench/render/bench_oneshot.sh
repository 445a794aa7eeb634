#!/usr/bin/env bash
# korvane-render's whole process on the 50-storey tower against F3D's whole
# process on the tower's exported mesh, same picture size, same machine and
# Mesa, alternating which runs first; medians and their ratio.
#
#   bench/render/bench_oneshot.sh [BUILD_DIR] [RUNS]
#
# F3D needs an X display: without DISPLAY the script runs itself under
# xvfb-run, so the display server starts once, outside every measured run.
# korvane-render needs none (OSMesa). The mesh is the STL korvane-render
# writes (one solid). Not the GLB: F3D 1.3 makes an actor of each of its
# 50,000 element nodes and had not drawn it after 14 minutes.
set -euo pipefail
build="${1:-build}"
runs="${2:-7}"
if ! command -v f3d >/dev/null; then
    echo "bench_oneshot: f3d is not installed (scripts/setup installs it); nothing measured."
    exit 0
fi
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
render="$build/tools/korvane-render/korvane-render"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$build/bench/render/write_tower" "$work/tower.kvgl"
"$render" "$work/tower.kvgl" -o "$work/tower.stl" >/dev/null
size=1280x960

seconds() { # command... -> wall seconds of the whole process
    local t0 t1
    t0=$(date +%s.%N)
    "$@" >/dev/null 2>&1
    t1=$(date +%s.%N)
    awk -v a="$t0" -v b="$t1" 'BEGIN { print b - a }'
}
# As a user calls it (drawn twice as wide and high and scaled down), and
# drawn at the picture's own size, as F3D draws.
korvane() { seconds "$render" "$work/tower.kvgl" --size "$size" -o "$work/k.png"; }
korvane1() { seconds "$render" "$work/tower.kvgl" --size "$size" --antialias 1 -o "$work/k1.png"; }
f3d_of() { seconds f3d --resolution="${size/x/,}" --output="$work/f.png" "$1"; }

k=() k1=() s=()
for ((i = 0; i < runs; i++)); do
    if ((i % 2 == 0)); then
        k+=("$(korvane)"); k1+=("$(korvane1)"); s+=("$(f3d_of "$work/tower.stl")")
    else
        s+=("$(f3d_of "$work/tower.stl")"); k1+=("$(korvane1)"); k+=("$(korvane)")
    fi
done
median() { printf '%s\n' "$@" | sort -g | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }
mk=$(median "${k[@]}") mk1=$(median "${k1[@]}") ms=$(median "${s[@]}")
printf 'korvane-render tower %s PNG: %.3f s (median of %d)\n' "$size" "$mk" "$runs"
printf '  the same, --antialias 1       : %.3f s\n' "$mk1"
printf 'f3d tower.stl %s          : %.3f s\n' "$size" "$ms"
awk -v k="$mk" -v k1="$mk1" -v s="$ms" \
    'BEGIN { printf "ratio korvane-render / f3d: %.2f   with --antialias 1: %.2f\n", k / s, k1 / s }'
