#!/usr/bin/env bash
# clean-build-time.sh [FOLDER]: times a release build of everything in a fresh folder, without the compiler cache,
# on JOBS cores (8 unless set), and prints the load of the machine before and after, since it may be shared.
set -euo pipefail
cd "$(dirname "$0")/.."
folder=${1:-/tmp/manikin-clean-build}
rm -rf "$folder"
export CCACHE_DISABLE=1
echo "cores: $(nproc), $(lscpu | sed -n 's/^Model name: *//p'), jobs: ${JOBS:=8}"
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
start=$(date +%s.%N)
cmake -S . -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" >/dev/null
cmake --build "$folder" --parallel "$JOBS" >/dev/null
end=$(date +%s.%N)
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "clean build: $(echo "$end - $start" | bc) s"
