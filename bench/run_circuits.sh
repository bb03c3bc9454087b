#!/usr/bin/env bash
# Times `quorvex --table` end to end on the generated circuits (best of
# three runs, output to /dev/null) and prints each table's checksum: the sum
# over vectors i of (i + 1) * o(i) mod 2^64, input j = bit j of i, bit j of
# o(i) = output j. Usage: bench/run_circuits.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
quorvex=$build/quorvex
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
"$build/bench/quorvex_circuits" "$folder"

checksum() {
  python3 -c '
import sys
total = 0
rows = iter(sys.stdin)
next(rows)
for row in rows:
    left, right = row.split("|")
    i = sum(int(b) << j for j, b in enumerate(left.split()))
    o = sum(int(b) << j for j, b in enumerate(right.split()))
    total = (total + (i + 1) * o) % (1 << 64)
print(total)'
}

printf '%-16s %10s %12s  %s\n' circuit rows 'best (s)' checksum
for file in add8 add9 mul4 deep4 deep8 tree8 chain5000 lines50000; do
  source=$folder/$file.sch
  best=
  for _ in 1 2 3; do
    start=$(date +%s.%N)
    "$quorvex" --table "$source" >/dev/null
    took=$(echo "$(date +%s.%N) - $start" | bc)
    if [[ -z $best ]] || (( $(echo "$took < $best" | bc) )); then best=$took; fi
  done
  rows=$(( $("$quorvex" --table "$source" | wc -l) - 1 ))
  sum=$(command -v python3 >/dev/null && "$quorvex" --table "$source" | checksum || echo '-')
  printf '%-16s %10d %12.4f  %s\n' "$file" "$rows" "$best" "$sum"
done
