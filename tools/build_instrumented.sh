#!/usr/bin/env bash
# Builds the module and the C++ tests into build/instrumented with clang,
# AddressSanitizer, UndefinedBehaviorSanitizer and libFuzzer's coverage
# instrumentation. One build serves both tools/sanitize.sh (every test under
# the sanitizers) and tools/fuzz.sh (the fuzz targets); both preload the
# address sanitizer's runtime with libFuzzer linked in, shipped by atheris.
# Installs Debian's clang when it runs as root and clang is missing, and
# atheris into the environment of $PYTHON. Callers may start side by side:
# one builds, the others wait and then find the build up to date.
set -euo pipefail
cd "$(dirname "$0")/.."

python=${PYTHON:-python3}
build=build/instrumented

if ! dpkg -s clang-14 libclang-rt-14-dev >/dev/null 2>&1; then
  if [ "$(id -u)" != 0 ]; then
    echo "the instrumented build needs Debian's clang and its sanitizer runtimes: apt-get install clang-14 libclang-rt-14-dev" >&2
    exit 1
  fi
  apt-get update -qq
  apt-get install -y -qq clang-14 libclang-rt-14-dev >/dev/null
fi
"$python" -m pip install -q atheris 'cmake>=3.26' ninja
scripts=$("$python" -c 'import sysconfig; print(sysconfig.get_path("scripts"))')

mkdir -p "$build"
(
  flock 9
  "$scripts/cmake" -S . -B "$build" -G Ninja -DCMAKE_MAKE_PROGRAM="$scripts/ninja" \
    -DCMAKE_CXX_COMPILER=clang++-14 -DCOMPUTE_PYTHON_MODULE=ON -DCOMPUTE_TESTS=ON -DCOMPUTE_WERROR=ON \
    -DCOMPUTE_SANITIZE=address,undefined -DCOMPUTE_FUZZ=ON -DPython_EXECUTABLE="$(command -v "$python")" >/dev/null
  "$scripts/cmake" --build "$build" -j"${CMAKE_BUILD_PARALLEL_LEVEL:-2}" >"$build/build.log" 2>&1 ||
    { tail -n 80 "$build/build.log"; exit 1; }
) 9>"$build/build.lock"
