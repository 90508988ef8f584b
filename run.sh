#!/usr/bin/env bash
# Builds Manikin and starts it. Arguments go to the program.
set -euo pipefail
root=$(dirname "$(readlink -f "$0")")
"$root/cmake/build.sh" release manikin ZYRVivoExpHumanUI
exec "$root/build/release/bin/manikin" "$@"
