#!/usr/bin/env bash
# Tests the sdist alone, as a user's pip builds it: installs the sdist of
# build/release/dist (tools/build_release.sh) or the one $SDIST names, built
# by the system's compiler, into a fresh virtual environment, and runs the
# tests it carries from outside its tree. Arguments are passed on to pytest.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

python=${PYTHON:-python3}
sdist=$(realpath "${SDIST:-$(echo build/release/dist/*.tar.gz)}")
work=$root/build/sdist
rm -rf "$work"
mkdir -p "$work/tree"
tar -xzf "$sdist" -C "$work/tree"
tree=$(echo "$work"/tree/*)
"$python" -m venv "$work/venv"
# The unpacked tree is built in place, like pip builds a downloaded sdist;
# the units compile as in `pip install .` from the work tree, so a compiler
# cache set in the environment serves both.
CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-2} "$work/venv/bin/python" -m pip install -q "$tree" pytest hypothesis \
  --config-settings=cmake.define.COMPUTE_WERROR=ON
(cd "$work" && "$work/venv/bin/python" -m pytest -q -p no:cacheprovider "$tree/tests/python" "$@")
