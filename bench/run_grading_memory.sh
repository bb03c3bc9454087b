#!/usr/bin/env bash
# Runs `quorvex --test` on keys of 20,000, 200,000 and 2,000,000 failing
# cases of a half adder, and on 16 rows of 19 x inputs (8.4 million cases),
# and prints the time and the peak memory of each: memory stays flat while
# the cases grow, as the cases are read, run and judged a batch at a time.
# Usage: bench/run_grading_memory.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
printf 'SCHEME (A B) HALF (S CY) : LOCAL T N\r\n(A B) OR (T)\r\n(A B) AND (CY)\r\n(CY) NOT (N)\r\n(T N) AND (S)\r\nEND\r\n' \
  >"$folder/half.sch"
awk 'BEGIN {
  names = "I0"; locals = "T0"
  for (k = 1; k < 19; k++) names = names " I" k
  for (k = 1; k < 18; k++) locals = locals " T" k
  printf "SCHEME (%s) NAND19 (O) : LOCAL %s\r\n(I0 I1) AND (T0)\r\n", names, locals
  for (k = 2; k < 19; k++) printf "(T%d I%d) AND (T%d)\r\n", k - 2, k, k - 1
  printf "(T17) NOT (O)\r\nEND\r\n"
  print names " | O" > "'"$folder"'/wide.vec"
  for (r = 0; r < 16; r++) print "x x x x x x x x x x x x x x x x x x x | 1" > "'"$folder"'/wide.vec"
}' >"$folder/nand19.sch"
printf '%12s %10s %12s  %s\n' cases seconds 'peak KiB' result
measure() {
  local cases=$1 key=$2 source=$3
  /usr/bin/time -o "$folder/time" -f '%e %M' "$build/quorvex" --test "$key" "$source" >"$folder/out" 2>&1 || true
  read -r seconds peak < <(tail -n 1 "$folder/time")
  printf '%12s %10s %12s  %s\n' "$cases" "$seconds" "$peak" "$(tail -n 1 "$folder/out")"
}
for rows in 20000 200000 2000000; do
  awk -v rows="$rows" 'BEGIN {
    split("0 0 | 1 1,0 1 | 0 1,1 0 | 0 1,1 1 | 1 0", wrong, ",")
    print "A B | S CY"
    for (r = 0; r < rows; r++) print wrong[r % 4 + 1]
  }' >"$folder/half.vec"
  measure "$rows" "$folder/half.vec" "$folder/half.sch"
done
measure 8388608 "$folder/wide.vec" "$folder/nand19.sch"
