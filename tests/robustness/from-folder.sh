#!/usr/bin/env bash
# from-folder.sh BUILD PROGRAM ARGUMENT...: runs a test program from a copy of the build whose folder name has spaces,
# accents and a quote, on a display of its own.
set -euo pipefail
build=$(cd "$1" && pwd) program=$2
shift 2
copy="$build/Dossier d'essai à espaces/Manikin été"
rm -rf "$build/Dossier d'essai à espaces"
mkdir -p "$copy"
cp -al "$build/bin" "$build/lib" "$copy/"
cp -alL "$build/resources" "$copy/resources"
MANIKIN_EXPECTED_FOLDER="$copy" exec "$(dirname "$0")/../support/with-display" "$copy/bin/$program" "$@"
