#!/usr/bin/env bash
# Runs every test, the C++ tests and the Python suite, under AddressSanitizer
# and UndefinedBehaviorSanitizer, over the clang build of
# tools/build_instrumented.sh (the one the fuzz targets use). Arguments are
# passed on to pytest.
set -euo pipefail
cd "$(dirname "$0")/.."

python=${PYTHON:-python3}
build=build/instrumented
bash tools/build_instrumented.sh

export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
ASAN_OPTIONS=detect_leaks=1 "$build/tests/cpp/unit_tests"

# The interpreter is not built with the sanitizers: preload their runtime,
# let every allocation go through malloc so that ASan sees node memory, and
# leave leak checking to the tracemalloc tests (the interpreter keeps
# memory until exit). Their failure paths, the slowest here, are each called
# 200 times rather than 600.
export COMPUTE_FAILURE_LEAK_ITERATIONS=${COMPUTE_FAILURE_LEAK_ITERATIONS:-200}
# The fixed fuzz run takes 10 examples per entry point rather than 40: the fuzz
# targets (tools/fuzz.sh) search the entry points under the same sanitizers.
export COMPUTE_FIXED_FUZZ_EXAMPLES=${COMPUTE_FIXED_FUZZ_EXAMPLES:-10}
runtime="$("$python" -c 'import atheris; print(atheris.path())')/asan_with_fuzzer.so"
LD_PRELOAD=$runtime ASAN_OPTIONS=detect_leaks=0 PYTHONMALLOC=malloc PYTHONPATH="$build/python" \
  "$python" -m pytest -q -p no:cacheprovider tests/python "$@"
