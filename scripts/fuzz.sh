#!/usr/bin/env bash
# Runs the fuzz targets of a fuzz build (`make fuzz`) for SECONDS each, at most
# FUZZ_JOBS at a time (default: all at once). A target starts from its seeds
# (fuzz/corpus/<target>) and what earlier runs found (BUILD/fuzz-corpus/<target>),
# with the words of fuzz/dict/<target>.dict when there is one. An input that
# crashes it or breaks a property is kept as BUILD/fuzz-crashes/<target>/crash-*,
# and the run fails.
# FUZZ_FLAGS adds libFuzzer options (e.g. "-fork=1 -ignore_crashes=1" to go on
# after a crash and collect every one).
# Usage: scripts/fuzz.sh BUILD SECONDS [TARGET...]
set -euo pipefail
build=$1
seconds=$2
shift 2
here=$(cd "$(dirname "$0")/.." && pwd)
if [[ $# -gt 0 ]]; then
  targets=("$@")
else
  targets=()
  for dir in "$here"/fuzz/corpus/*/; do targets+=("$(basename "$dir")"); done
fi
jobs=${FUZZ_JOBS:-${#targets[@]}}
logs="$build/fuzz-logs"
mkdir -p "$logs"

run_target() {
  local target=$1
  mkdir -p "$build/fuzz-corpus/$target" "$build/fuzz-crashes/$target"
  local rc=0 dict=()
  [[ -f "$here/fuzz/dict/$target.dict" ]] && dict=(-dict="$here/fuzz/dict/$target.dict")
  ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1} UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1} \
    "$build/bin/fuzz_$target" -max_total_time="$seconds" -timeout=30 -print_final_stats=1 \
    -artifact_prefix="$build/fuzz-crashes/$target/" "${dict[@]}" ${FUZZ_FLAGS:-} \
    "$build/fuzz-corpus/$target" "$here/fuzz/corpus/$target" >"$logs/$target.log" 2>&1 || rc=$?
  echo "$rc" >"$logs/$target.rc"
}

for target in "${targets[@]}"; do
  [[ -x "$build/bin/fuzz_$target" ]] || { echo "no fuzz target $build/bin/fuzz_$target" >&2; exit 2; }
  rm -f "$logs/$target.rc"
  while [[ $(jobs -rp | wc -l) -ge $jobs ]]; do wait -n || true; done
  run_target "$target" &
done
wait

# One line per target: executions, coverage, inputs added; a failure's reason and input.
failed=0
for target in "${targets[@]}"; do
  log="$logs/$target.log"
  # The final statistics, or in fork mode the last status line ("#N: cov: ...").
  runs=$(sed -n -e 's/^stat::number_of_executed_units: *//p' -e 's/^#\([0-9]*\): cov:.*/\1/p' "$log" | tail -1)
  added=$(sed -n 's/^stat::new_units_added: *//p' "$log" | tail -1)
  cov=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$log" | tail -1 || true)
  rc=$(cat "$logs/$target.rc" 2>/dev/null || echo 1)
  printf '%-18s %10s runs  %-22s %5s new inputs' "$target" "${runs:-?}" "${cov:-cov: ?}" "${added:-?}"
  if [[ $rc -ne 0 ]]; then
    failed=1
    printf '  FAILED (exit %s, log %s)\n' "$rc" "$log"
    grep -m1 -E '^(==[0-9]+==ERROR|\*\*\* property broken|.*runtime error:)' "$log" | sed 's/^/    /' || true
    grep -o "Test unit written to .*" "$log" | sed 's/^/    /' || true
  else
    printf '\n'
  fi
done
exit $failed
