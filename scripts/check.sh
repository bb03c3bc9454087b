#!/usr/bin/env bash
# Builds and runs every test. Options:
#   --sanitize       the AddressSanitizer + UndefinedBehaviorSanitizer build
#   --fuzz SECONDS   build the fuzz targets with clang and run each that long
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)
case "${1:-}" in
  --sanitize)
    cmake -S . -B build-sanitize -G Ninja -DQUORVEX_SANITIZE=ON -DQUORVEX_BENCH=OFF >/dev/null
    cmake --build build-sanitize -j "$jobs"
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
      LSAN_OPTIONS=suppressions="$PWD/scripts/lsan_suppressions.txt" \
      ctest --test-dir build-sanitize --output-on-failure -j "$jobs"
    ;;
  --fuzz)
    seconds=${2:-30}
    CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DQUORVEX_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build build-fuzz -j "$jobs"
    scripts/fuzz.sh build-fuzz "$seconds"
    ;;
  "")
    cmake -S . -B build -G Ninja >/dev/null
    cmake --build build -j "$jobs"
    ctest --test-dir build --output-on-failure -j "$jobs"
    ;;
  *) echo "usage: scripts/check.sh [--sanitize | --fuzz SECONDS]" >&2; exit 2 ;;
esac
