#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan + UBSan) and runs each for a
# bounded time, starting from the seed corpus in tests/fuzz_corpus/<target>/.
# FUZZ_SECONDS sets the time per target (default 60); names given as
# arguments run only those targets. Inputs that crash are kept in
# build/fuzz/crashes/<target>/; the exit status is 1 when there is any.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh clang libclang-rt-14-dev
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$(nproc)"

seconds=${FUZZ_SECONDS:-60}
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(load_data_wrong_key load_data_right_key load_strong decrypt_padded csv_reader)
out=build/fuzz/runs
rm -rf "$out"
mkdir -p "$out"
status=0
summary=()
for t in "${targets[@]}"; do
  # Absolute paths: the targets work in a directory of their own.
  corpus=$PWD/build/fuzz/corpus/$t
  crashes=$PWD/build/fuzz/crashes/$t
  work=$(mktemp -d "$PWD/$out/tmp.XXXXXX")
  mkdir -p "$corpus" "$crashes"
  log=$out/$t.log
  # New inputs go to the build tree; the seeds in the repository stay small.
  if TMPDIR=$work "build/fuzz/fuzz/fuzz_$t" -max_total_time="$seconds" -max_len=13000 \
       -timeout=10 -print_final_stats=1 -artifact_prefix="$crashes/" \
       "$corpus" "$PWD/tests/fuzz_corpus/$t" >"$log" 2>&1; then
    result=ok
  else
    result="CRASH (see $log and $crashes/)"
    status=1
  fi
  rm -rf "$work"
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  summary+=("$(printf '%-22s %12s executions  %s' "$t" "${runs:-?}" "$result")")
done
printf '%s\n' "${summary[@]}"
exit $status
