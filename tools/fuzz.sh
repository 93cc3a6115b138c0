#!/usr/bin/env bash
# Runs one fuzz target of tests/fuzz for a bounded time with atheris, over the
# module built by clang with AddressSanitizer, UndefinedBehaviorSanitizer and
# libFuzzer's coverage instrumentation (tools/build_instrumented.sh, the build
# tools/sanitize.sh tests); prints executions, coverage and crashes at the
# end, and fails on a crash.
#
#   bash tools/fuzz.sh TARGET SECONDS [libFuzzer options...]
#   bash tools/fuzz.sh entry_points 600 -rss_limit_mb=4096
#
# TARGET is entry_points, json_round_trip or pickle_payload. New inputs go to
# build/fuzz/corpus/TARGET (the committed corpus in tests/fuzz/corpus/TARGET is
# read, not written); crashing inputs to build/fuzz/crashes/. Replay a crash:
#   bash tools/fuzz.sh TARGET 0 build/fuzz/crashes/FILE
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -lt 2 ]; then
  echo "usage: $0 TARGET SECONDS [libFuzzer options...]" >&2
  exit 2
fi
target=$1 seconds=$2
shift 2
python=${PYTHON:-python3}

bash tools/build_instrumented.sh
build=build/instrumented
mkdir -p build/fuzz

corpus=build/fuzz/corpus/$target crashes=build/fuzz/crashes log=build/fuzz/$target.log
mkdir -p "$corpus" "$crashes"
inputs=("$corpus" "tests/fuzz/corpus/$target")
if [ "$seconds" = 0 ]; then
  inputs=()  # replay the inputs named in the options
fi

# The interpreter is not instrumented: preload the address sanitizer's runtime
# with libFuzzer linked in (shipped by atheris), and let every allocation go
# through malloc so that the sanitizer sees the module's memory. A huge
# allocation fails as it would without the sanitizer, to test that it becomes
# MemoryError.
runtime="$("$python" -c 'import atheris; print(atheris.path())')/asan_with_fuzzer.so"
started=build/fuzz/$target.started
touch "$started"
set +e
LD_PRELOAD=$runtime PYTHONMALLOC=malloc PYTHONPATH="$build/python" \
  ASAN_OPTIONS=detect_leaks=0:allocator_may_return_null=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  "$python" "tests/fuzz/$target.py" -max_total_time="$seconds" -rss_limit_mb=3072 -timeout=60 \
  -print_final_stats=1 -artifact_prefix="$crashes/$target-" "$@" "${inputs[@]}" 2>&1 |
  tee "$log" | grep -E "^#[0-9]+[[:space:]]+(INITED|DONE)|nothing to fuzz"
status=${PIPESTATUS[0]}
set -e

executions=$(grep -Eo 'stat::number_of_executed_units: [0-9]+' "$log" | grep -Eo '[0-9]+$' || echo 0)
coverage=$(grep -Eo '^#[0-9]+[[:space:]].*cov: [0-9]+ ft: [0-9]+' "$log" | grep -Eo 'cov: [0-9]+ ft: [0-9]+' | tail -n 1)
found=$(find "$crashes" -name "$target-*" -type f -newer "$started" | wc -l)
echo "--- $target: $executions executions, ${coverage:-cov: none}, corpus $(find "$corpus" -type f | wc -l) files," \
  "crashes: $found (in $crashes)"
if [ "$status" != 0 ]; then
  tail -n 60 "$log"
fi
exit "$status"
