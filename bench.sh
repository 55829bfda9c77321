#!/usr/bin/env bash
# Installs what is missing, builds the optimised benchmark preset and runs
# every benchmark program (bench_*) it produced. Extra arguments go to each
# program, e.g. ./bench.sh --benchmark_filter=encrypt
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
cmake --preset bench >/dev/null
cmake --build --preset bench -j"$(nproc)"

found=0
while IFS= read -r program; do
  found=1
  echo "== ${program#build/bench/}"
  "$program" "$@"
done < <(find build/bench/bench -type f -name 'bench_*' -perm -u+x | sort)

if [ "$found" -eq 0 ]; then
  echo "bench.sh: no benchmark programs found under build/bench/bench" >&2
  exit 1
fi
