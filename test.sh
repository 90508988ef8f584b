#!/usr/bin/env bash
# test.sh [release|sanitize|debug] [ctest options]: builds everything and runs the tests, as in `./test.sh -L posing`.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")"
preset=release
if [[ ${1:--} != -* ]]; then
    preset=$1
    shift
fi
cmake/build.sh "$preset"
ctest --test-dir "build/$preset" --parallel "${JOBS:-$(nproc)}" --output-on-failure --no-tests=error "$@"
