#!/usr/bin/env bash
# Compiles call chains of 50,000, 500,000 and 5,000,000 lines with
# `quorvex --check` under the default settings and prints the time, the
# peak memory and the growth from one size to the next.
# Usage: bench/run_large_sources.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
sizes=(50000 500000 5000000)
"$build/bench/quorvex_circuits" "$folder" "${sizes[@]}"
printf '%10s %12s %10s %12s %10s  %s\n' lines bytes seconds 'peak KiB' growth result
last=
for lines in "${sizes[@]}"; do
  source=$folder/lines_$lines.sch
  /usr/bin/time -o "$folder/time" -f '%e %M' "$build/quorvex" --check "$source" >"$folder/out" 2>&1 || true
  read -r seconds peak <"$folder/time"
  growth=-
  [[ -n $last ]] && growth=$(echo "scale=1; $seconds / $last" | bc)
  printf '%10d %12d %10s %12s %10s  %s\n' "$lines" "$(stat -c %s "$source")" "$seconds" "$peak" "$growth" "$(head -c 60 "$folder/out" | tr '\n' ' ')"
  last=$seconds
done
