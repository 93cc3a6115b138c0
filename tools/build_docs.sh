#!/usr/bin/env bash
# Builds the reference site into build/site and checks it as an offline reader
# meets it.
#
#   bash tools/build_docs.sh [WHEEL]
#
# The docs tools (docs/requirements.txt) go into a virtual environment of
# their own, build/docs-venv, made with `python3` (or PYTHON=/path/to/python).
# The examples of the pages run while the site is built, so the module is
# installed there too: from the wheel given as argument or as WHEEL=path (one
# CI has already built), otherwise built from this checkout. The reference
# itself is read from the stub _compute.pyi. `mkdocs build --strict` fails on
# a broken reference, a warning or an example that raises; then tests/docs
# checks the built site (no asset from another host, every internal link
# reaches a file, examples show their output) and opens it from file:// in
# headless chromium (/usr/bin/chromium with /usr/bin/chromedriver; Debian's
# chromium and chromium-driver).
set -euo pipefail
cd "$(dirname "$0")/.."

wheel=${1:-${WHEEL:-}}
python=${PYTHON:-python3}
venv=build/docs-venv
if [ ! -x "$venv/bin/python" ]; then
  "$python" -m venv "$venv"
fi
"$venv/bin/python" -m pip install -q --upgrade pip
"$venv/bin/python" -m pip install -q -r docs/requirements.txt
if [ -n "$wheel" ]; then
  "$venv/bin/python" -m pip install -q --force-reinstall --no-deps "$wheel"
else
  "$venv/bin/python" -m pip install -q scikit-build-core 'cmake>=3.26' ninja
  "$venv/bin/python" -m pip install -q --no-build-isolation .
fi
NO_MKDOCS_2_WARNING=1 "$venv/bin/python" -m mkdocs build --strict
"$venv/bin/python" -m pytest -q -p no:cacheprovider tests/docs
