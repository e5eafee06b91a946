#!/usr/bin/env bash
# Sets up the machine, builds the whole suite with the sanitizers and runs every test.
# Usage: scripts/test.sh [extra ctest arguments, e.g. -L unit]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"

"$here/scripts/setup.sh"

build="${PALOMA_TEST_BUILD_DIR:-$here/build-test}"
cmake -S "$here" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
  -DPALOMA_SANITIZE=ON -DPALOMA_BUILD_TESTS=ON -DPALOMA_BUILD_BENCH=ON
cmake --build "$build" -j "$(nproc)"

# The web engine's own code trips AddressSanitizer at exit (not ours); programs that
# embed it run with these options. The core tests keep the full checks.
export PALOMA_GUI_ASAN_OPTIONS="new_delete_type_mismatch=0:detect_leaks=0"
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d /tmp/paloma-xdg.XXXXXX)}"
chmod 700 "$XDG_RUNTIME_DIR"
cd "$build"
ctest --output-on-failure -j "$(nproc)" "$@"
