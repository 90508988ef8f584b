#!/usr/bin/env bash
# measure-host.sh [BUILD] [RUNS]: measures the real program, each run on a virtual display of its own and from a
# first start with no settings, and prints the median of RUNS runs (5 unless given):
# - the time from launch to the first picture on the screen, of the host and of a bare OpenGL window of the same
#   size;
# - the resident memory of the host once its window shows, then with one human in the scene, created from the menu
#   (Human, then its first entry) with FAST_LAUNCH naming a template so that no gallery opens.
# Needs the targets manikin, manikin_bare_window and manikin_first_frame_probe, and xdotool.
set -euo pipefail
self=$(readlink -f "$0")
cd "$(dirname "$self")/.."

# Starts a program with the probe, and waits for its first frame; sets `program` and `first_frame_ms`.
launch() {
    local output
    output=$(mktemp)
    FIRST_FRAME_PROBE_START=$(date +%s%N) LD_PRELOAD=$probe "$@" 2>"$output" &
    program=$!
    until grep -q '^first frame:' "$output"; do
        kill -0 "$program" 2>/dev/null || { cat "$output" >&2; return 1; }
        sleep 0.02
    done
    first_frame_ms=$(sed -n 's/^first frame: \([0-9]*\) ms.*$/\1/p' "$output")
    rm -f "$output"
}

stop() {
    kill "$program"
    wait "$program" 2>/dev/null || true
}

resident_mib() { awk '/^VmRSS:/ { printf "%.0f", $2 / 1024 }' "/proc/$program/status"; }

# Waits until the resident memory has not moved for a second.
settle() {
    local before=-1 now
    while now=$(resident_mib) && [[ $now != "$before" ]]; do
        before=$now
        sleep 1
    done
}

# One run, under with-display: prints its figures on one line.
if [[ ${1:-} == --run ]]; then
    launch "$2"
    bare_ms=$first_frame_ms
    stop
    FAST_LAUNCH=$template launch "$3"
    settle
    empty_mib=$(resident_mib)
    xdotool search --sync --pid "$program" --onlyvisible --name . windowfocus --sync key alt+u Return
    settle
    echo "$bare_ms $first_frame_ms $empty_mib $(resident_mib)"
    stop
    exit
fi

build=${1:-build/release}
runs=${2:-5}
export probe=$PWD/$build/lib/libmanikin_first_frame_probe.so template=kalvo_MALE_template_01
settings=$(mktemp -d)
export HOME=$settings XDG_CONFIG_HOME=$settings
for _ in $(seq "$runs"); do
    rm -rf "${settings:?}"/* "${settings:?}"/.[!.]*
    tests/support/with-display "$self" --run "$build/bin/manikin_bare_window" "$build/bin/manikin"
done >"$settings.runs"
rm -rf "$settings"

median() { cut -d' ' -f"$1" "$settings.runs" | sort -n | awk '{ all[NR] = $1 } END { print all[int((NR + 1) / 2)] }'; }
bare=$(median 1) host=$(median 2)
echo "start to first frame, median of $runs: bare OpenGL window $bare ms, host $host ms," \
    "ratio $(echo "scale=2; $host / $bare" | bc)"
echo "resident memory, median of $runs: empty scene $(median 3) MiB, one human $(median 4) MiB"
rm -f "$settings.runs"
