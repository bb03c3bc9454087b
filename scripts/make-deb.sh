#!/usr/bin/env bash
# Builds the program with its help file and makes the Debian package
# (quorvex_VERSION_ARCH.deb) from what `cmake --install` puts in place.
# Usage: scripts/make-deb.sh [BUILD_DIR [OUTPUT_DIR]]   (defaults: build, BUILD_DIR)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(realpath -m "${1:-$root/build}")"
output="$(realpath -m "${2:-$build}")"
"$root/scripts/install-deps.sh"
[ -f "$build/build.ninja" ] || cmake -S "$root" -B "$build" -G Ninja >/dev/null
cmake --build "$build" -j "$(nproc)" --target quorvex >/dev/null
mkdir -p "$output"
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$output" >"$log" 2>&1 || { cat "$log" >&2; exit 1; }
rm -rf "$output/_CPack_Packages"
ls "$output"/quorvex_*.deb
