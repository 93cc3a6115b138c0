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

# CMake and Ninja come from PyPI into this interpreter's environment and are
# run from there: a distribution's older cmake earlier on the path is never used.
"$python" -m pip install -q pytest hypothesis mypy basedpyright 'cmake>=3.26' ninja scikit-build-core
scripts=$("$python" -c 'import sysconfig; print(sysconfig.get_path("scripts"))')
# A compiler warning fails the build here (COMPUTE_WERROR; off for users). The
# build tools just installed serve the build, without an isolated environment.
CMAKE_BUILD_PARALLEL_LEVEL=$jobs "$python" -m pip install -q --no-build-isolation . \
  --config-settings=cmake.define.COMPUTE_WERROR=ON

# The installed stubs, checked outside the work tree so that they come from
# site-packages and not from the copy at the root: stubtest compares them with
# the installed module (names, signatures, finality), and mypy must find them
# for a plain import, as a user's type checker does.
stub_check=$(mktemp -d)
trap 'rm -rf "$stub_check"' EXIT
(
  cd "$stub_check"
  "$python" -m mypy.stubtest _compute
  "$python" -m mypy --strict --no-incremental -c 'import _compute as c
text: str = (c.NumericSeries.Reference("a") * 2).threshold_ranges(min_points=3).gt(10.0).to_json()'
)

# The C++ tests build with the module's flags, so that a compiler cache set in
# the environment (CMAKE_CXX_COMPILER_LAUNCHER=ccache) serves the units both use.
"$scripts/cmake" -S . -B build/tests -G Ninja -DCMAKE_MAKE_PROGRAM="$scripts/ninja" -DCOMPUTE_TESTS=ON \
  -DCOMPUTE_WERROR=ON -DCMAKE_BUILD_TYPE=Release -DPython_EXECUTABLE="$(command -v "$python")" >/dev/null
"$scripts/cmake" --build build/tests -j"$jobs"
"$scripts/ctest" --test-dir build/tests --output-on-failure

"$python" -m pytest -q
