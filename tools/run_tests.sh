#!/usr/bin/env bash
# Builds the module and the C++ unit tests, then runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

python=${PYTHON:-python3}
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-2}

if [ ! -f /usr/include/doctest/doctest.h ]; then
  if [ "$(id -u)" = 0 ]; then
    apt-get update -qq && apt-get install -y -qq doctest-dev >/dev/null
  else
    echo "the C++ tests need doctest: apt-get install doctest-dev" >&2
    exit 1
  fi
fi

"$python" -m pip install -q pytest
CMAKE_BUILD_PARALLEL_LEVEL=$jobs "$python" -m pip install -q .

cmake -S . -B build/tests -G Ninja -DCOMPUTE_TESTS=ON -DCMAKE_BUILD_TYPE=Debug -DPython_EXECUTABLE="$(command -v "$python")" >/dev/null
cmake --build build/tests -j"$jobs"
ctest --test-dir build/tests --output-on-failure

"$python" -m pytest -q
