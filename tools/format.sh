#!/usr/bin/env bash
# Formats every file in place with the pinned tools of .pre-commit-config.yaml:
# ruff's safe lint fixes (import order and the like) and `ruff format` for the
# Python code, clang-format for the C++. Then tools/check_format.sh passes but
# for lint findings that need a person.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/format_tools.sh

"$ruff" format --quiet .
"$ruff" check --fix --exit-zero --quiet . >/dev/null
"$ruff" format --quiet .
cpp_files | xargs -0 "$clang_format" -i
