#!/usr/bin/env bash
# The format and lint gates: fails on any lint finding of `ruff check`, and on
# any file that `ruff format` or clang-format would change (tools/format.sh
# changes them). The tools are pinned in .pre-commit-config.yaml;
# `--requirements` prints the pins.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/format_tools.sh "$@"

status=0
"$ruff" check --no-fix . || status=1
"$ruff" format --check . || status=1
cpp_files | xargs -0 "$clang_format" --dry-run -Werror || status=1
if [ "$status" != 0 ]; then
  echo "format or lint gate failed: bash tools/format.sh formats in place; fix the lint findings by hand" >&2
fi
exit "$status"
