#!/usr/bin/env bash
# Builds the API reference site into build/site from the type stubs, strictly:
# a broken reference or a warning fails the build.
set -euo pipefail
cd "$(dirname "$0")/.."

python=${PYTHON:-python3}
"$python" -m pip install -q -r docs/requirements.txt
"$python" -m mkdocs build --strict --clean --site-dir build/site "$@"
