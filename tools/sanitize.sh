#!/usr/bin/env bash
# Builds the module and the C++ tests with AddressSanitizer and
# UndefinedBehaviorSanitizer, then runs every test under them.
set -euo pipefail
cd "$(dirname "$0")/.."

python=${PYTHON:-python3}
build=build/sanitize
"$python" -m pip install -q 'cmake>=3.26' ninja
scripts=$("$python" -c 'import sysconfig; print(sysconfig.get_path("scripts"))')
"$scripts/cmake" -S . -B "$build" -G Ninja -DCMAKE_MAKE_PROGRAM="$scripts/ninja" -DCOMPUTE_PYTHON_MODULE=ON -DCOMPUTE_TESTS=ON \
  -DCOMPUTE_SANITIZE=address,undefined \
  -DPython_EXECUTABLE="$(command -v "$python")" >/dev/null
"$scripts/cmake" --build "$build" -j"${CMAKE_BUILD_PARALLEL_LEVEL:-2}"

export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
ASAN_OPTIONS=detect_leaks=1 "$build/tests/cpp/unit_tests"

# The interpreter is not built with the sanitizers: preload their runtimes,
# let every allocation go through malloc so that ASan sees node memory, and
# leave leak checking to the tracemalloc tests (the interpreter keeps
# memory until exit). The slow tests (gigabytes of input, timed interrupts)
# run in the plain build only.
LD_PRELOAD="$(g++ -print-file-name=libasan.so) $(g++ -print-file-name=libubsan.so)" \
  ASAN_OPTIONS=detect_leaks=0 PYTHONMALLOC=malloc PYTHONPATH="$build/python" \
  "$python" -m pytest -q -p no:cacheprovider -m "not slow" tests/python "$@"
