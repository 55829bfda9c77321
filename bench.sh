#!/usr/bin/env bash
# Installs what is missing, builds the optimised benchmark preset and runs
# every benchmark program (bench_*) it produced. Extra arguments go to each
# program, e.g. ./bench.sh --benchmark_filter=encrypt
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh g++-mingw-w64-x86-64-posix googletest wine wine64 fonts-wine
cmake --preset bench >/dev/null
cmake --build --preset bench -j"$(nproc)"
# The Windows program and its two floors, which bench_windows_start runs under Wine.
cmake --preset windows >/dev/null
cmake --build --preset windows -j"$(nproc)" --target velkora floor_label_for_bench floor_themed_for_bench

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
