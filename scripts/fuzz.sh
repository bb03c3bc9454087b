#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a bounded time on its seeds.
# usage: scripts/fuzz.sh BUILD_DIR SECONDS_PER_TARGET
set -euo pipefail
build=$1
seconds=$2
root=$(pwd)
status=0
ran=0
for target in "$build"/*_fuzz "$build"/tests/fuzz/*_fuzz; do
  [ -x "$target" ] || continue
  ran=$((ran + 1))
  name=$(basename "$target")
  seeds="$root/tests/fuzz/corpus/$name"
  work=$(mktemp -d)
  [ -d "$seeds" ] && cp -r "$seeds"/. "$work"/
  # tests/fuzz/<name>.options: extra libFuzzer flags, one a line.
  options=()
  [ -f "$root/tests/fuzz/$name.options" ] && mapfile -t options < "$root/tests/fuzz/$name.options"
  echo "== $name for ${seconds}s"
  if ! "$target" "$work" "${options[@]}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$build/$name-" 2>"$build/$name.log"; then
    tail -n 40 "$build/$name.log"
    status=1
  else
    grep -E 'stat::number_of_executed_units' "$build/$name.log" || true
  fi
  # Findings are left as files named after the target; any of them fails.
  if compgen -G "$build/$name-*" >/dev/null; then
    echo "$name left findings: $(ls "$build/$name"-*)" >&2
    status=1
  fi
  rm -rf "$work"
done
if [ "$ran" -eq 0 ]; then
  echo "no fuzz targets found in $build" >&2
  exit 1
fi
exit $status
