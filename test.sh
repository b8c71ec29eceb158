#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
#   ./test.sh             plain build in build/
#   ./test.sh --sanitize  AddressSanitizer + UndefinedBehaviorSanitizer build in build-sanitize/
set -euo pipefail
cd "$(dirname "$0")"

builddir=build
options=()
if [ "${1:-}" = "--sanitize" ]; then
  builddir=build-sanitize
  options=(-DPLUMDROP_SANITIZE=ON -DPLUMDROP_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug)
fi

scripts/deps.sh
[ -f "$builddir/build.ninja" ] || cmake -S . -B "$builddir" -G Ninja "${options[@]}"
cmake --build "$builddir" -j "$(nproc)"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$builddir" --output-on-failure -j "$(nproc)"
