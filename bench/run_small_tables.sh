#!/usr/bin/env bash
# Times `quorvex --table` of the small generated circuits (add8, mul4)
# against `quorvex_flat_reference`, which evaluates the same rows without
# printing, and `quorvex --version` for the program's start alone. The
# commands take turns, output to /dev/null, RUNS times each; the figure is
# the median CPU time (user + system) of each, and the ratio is the table's
# against the reference on the same circuit.
# Usage: bench/run_small_tables.sh [BUILD_DIR [RUNS]]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-300}
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
"$build/bench/quorvex_circuits" "$folder" >/dev/null
python3 - "$runs" "$build/quorvex" "$build/bench/quorvex_flat_reference" "$folder" <<'PYTHON'
import os, statistics, sys
runs, program, reference, folder = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
commands = {"start": [program, "--version"]}
for circuit in ("add8", "mul4"):
    source = os.path.join(folder, circuit + ".sch")
    commands[circuit] = [program, "--table", source]
    commands[circuit + " reference"] = [reference, source]
null = os.open(os.devnull, os.O_WRONLY)
times = {name: [] for name in commands}
for _ in range(runs):
    for name, argv in commands.items():
        pid = os.posix_spawn(argv[0], argv, os.environ, file_actions=[(os.POSIX_SPAWN_DUP2, null, 1)])
        usage = os.wait4(pid, 0)[2]
        times[name].append(usage.ru_utime + usage.ru_stime)
median = {name: statistics.median(values) * 1e3 for name, values in times.items()}
for name, ms in median.items():
    print(f"{name:16s} {ms:7.3f} ms")
for circuit in ("add8", "mul4"):
    print(f"{circuit}: {median[circuit] / median[circuit + ' reference']:.2f}x the reference")
PYTHON
