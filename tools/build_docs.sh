#!/usr/bin/env bash
# Builds the API reference site from the type stubs into build/site, strictly:
# a broken reference or a warning fails the build.
set -euo pipefail
cd "$(dirname "$0")/.."

python=${PYTHON:-python3}
"$python" -m pip install -q -r docs/requirements.txt
"$python" -m mkdocs build --strict "$@"
