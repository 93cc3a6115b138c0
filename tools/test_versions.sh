#!/usr/bin/env bash
# Builds the abi3 wheel once (or takes the one $WHEEL names), installs it into
# a fresh virtual environment of every Python 3.10 to 3.13 that pyenv has (or
# of those $VERSIONS names, e.g. VERSIONS="3.10 3.13"), and runs the Python
# tests there. Arguments are passed on to pytest. Fails when any version fails.
# Runs for different versions may go side by side, each in its own folder.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

python=${PYTHON:-python3}
work=$root/build/versions
mkdir -p "$work"
if [ -n "${WHEEL:-}" ]; then
  wheel=$(realpath "$WHEEL")
else
  rm -rf "$work/wheel"
  CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-2} "$python" -m pip wheel -q --no-deps . -w "$work/wheel" \
    --config-settings=cmake.define.COMPUTE_WERROR=ON
  wheel=$(echo "$work"/wheel/*.whl)
fi

passed=() failed=()
for prefix in "${PYENV_ROOT:-$HOME/.pyenv}"/versions/3.1[0-3]*; do
  [ -x "$prefix/bin/python" ] || continue
  version=$(basename "$prefix")
  if [ -n "${VERSIONS:-}" ] && ! [[ " $VERSIONS " == *" ${version%.*} "* ]]; then
    continue
  fi
  echo "=== Python $version"
  rm -rf "${work:?}/$version"
  "$prefix/bin/python" -m venv "$work/$version"
  "$work/$version/bin/python" -m pip install -q "$wheel" pytest hypothesis
  # From outside the source tree, so that the installed module is the one tested.
  if (cd "$work/$version" && "$work/$version/bin/python" -m pytest -q -p no:cacheprovider "$root/tests/python" "$@"); then
    passed+=("$version")
  else
    failed+=("$version")
  fi
done

echo "passed: ${passed[*]:-none}"
echo "failed: ${failed[*]:-none}"
[ ${#failed[@]} -eq 0 ] && [ ${#passed[@]} -gt 0 ]
