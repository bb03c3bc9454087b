#!/usr/bin/env bash
# Times `quorvex --table` end to end on the generated circuits (best of
# three runs, output to /dev/null) on one thread and on all, next to the
# flat reference that evaluates every row without printing (small circuits
# only: it inlines everything), and prints
# each table's checksum: the sum over vectors i of (i + 1) * o(i) mod 2^64,
# input j = bit j of i, bit j of o(i) = output j.
# Usage: bench/run_circuits.sh [BUILD_DIR [CIRCUIT...]]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
shift || true
quorvex=$build/quorvex
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
"$build/bench/quorvex_circuits" "$folder"
circuits=("$@")
[[ ${#circuits[@]} -gt 0 ]] || circuits=(add8 add9 mul4 deep4 deep8 deep12 tree8 tree14 tree16 chain5000 lines50000)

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

best_of_three() {
  local best= took start
  for _ in 1 2 3; do
    start=$(date +%s.%N)
    "$@" >/dev/null || true
    took=$(echo "$(date +%s.%N) - $start" | bc)
    if [[ -z $best ]] || (( $(echo "$took < $best" | bc) )); then best=$took; fi
  done
  echo "$best"
}

printf '%-12s %8s %12s %12s %12s  %s\n' circuit rows '1 thread' 'all threads' 'flat, no print' checksum
for file in "${circuits[@]}"; do
  source=$folder/$file.sch
  one=$(best_of_three "$quorvex" --table --threads 1 "$source")
  all=$(best_of_three "$quorvex" --table "$source")
  flat=-
  case " add8 add9 mul4 deep4 deep8 tree8 " in
    *" $file "*) flat=$(best_of_three "$build/bench/quorvex_flat_reference" "$source") ;;
  esac
  rows=$(( $("$quorvex" --table "$source" | wc -l) - 1 ))
  sum=$(command -v python3 >/dev/null && "$quorvex" --table "$source" | checksum || echo '-')
  printf '%-12s %8d %12.4f %12.4f %12s  %s\n' "$file" "$rows" "$one" "$all" "$flat" "$sum"
done
