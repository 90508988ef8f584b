#!/usr/bin/env bash
# without-engine.sh BUILD ARGUMENT...: runs the script tests from a copy of the build whose library folder lacks the
# script engine's module.
set -euo pipefail
build=$(cd "$1" && pwd)
shift
copy=$(mktemp -d "$build/without-engine.XXXXXX")
trap 'rm -rf "$copy"' EXIT
mkdir -p "$copy/bin" "$copy/lib"
cp -al "$build/bin/script_tests" "$copy/bin/"
cp -al "$build/lib/." "$copy/lib/"
rm -f "$copy/lib/libZYRScriptEngine.so"
MANIKIN_WITHOUT_ENGINE=1 "$copy/bin/script_tests" "$@"
