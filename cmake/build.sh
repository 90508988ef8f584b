#!/usr/bin/env bash
# build.sh PRESET [TARGET...]: installs the packages that are missing, then configures and builds.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=$1
shift

missing=()
for package in $(sed 's/#.*//' packages.txt); do
    dpkg-query -W -f '${db:Status-Status}\n' "$package" 2>/dev/null | grep -qx installed || missing+=("$package")
done
if ((${#missing[@]})); then
    as_root=()
    ((EUID == 0)) || as_root=(sudo)
    "${as_root[@]}" apt-get update
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi

export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=1 # Clones in other folders share the compiler cache.
[[ -f build/$preset/build.ninja ]] || cmake --preset "$preset"
cmake --build "build/$preset" --parallel "${JOBS:-$(nproc)}" --target "${@:-all}"
