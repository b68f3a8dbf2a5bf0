#!/usr/bin/env bash
# Configures (once) and builds the project into build/. Shared by ./run and ./test.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ZUZAZ_BUILD_DIR:-$root/build}"
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
jobs="${ZUZAZ_JOBS:-$(nproc)}"
cmake --build "$build" --parallel "$jobs" ${ZUZAZ_TARGETS:+--target $ZUZAZ_TARGETS}
