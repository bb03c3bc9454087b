#!/usr/bin/env bash
# Builds the program with its help file and starts it in the caller's own
# directory, so relative file names mean what the caller meant.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
[ -f "$root/build/build.ninja" ] || cmake -S "$root" -B "$root/build" -G Ninja >/dev/null
cmake --build "$root/build" -j "$(nproc)" --target quorvex >/dev/null
exec "$root/build/quorvex" "$@"
