#!/usr/bin/env bash
# without-module.sh BUILD ARGUMENT...: runs the loading journeys from a copy of the build whose library folder lacks the
# headset's module, on a display of its own.
set -euo pipefail
build=$(cd "$1" && pwd)
shift
copy=$(mktemp -d "$build/without-headset.XXXXXX")
trap 'rm -rf "$copy"' EXIT
mkdir -p "$copy/bin" "$copy/lib"
cp -al "$build/bin/HeadsetLoadingJourneys" "$copy/bin/"
cp -al "$build/lib/." "$copy/lib/"
ln -s "$(readlink -f "$build/resources")" "$copy/resources"
rm -f "$copy/lib/libZYRVivoExpHumanUIImmersive.so"
MANIKIN_WITHOUT_HEADSET=1 "$(dirname "$0")/../../../support/with-display" "$copy/bin/HeadsetLoadingJourneys" "$@"
