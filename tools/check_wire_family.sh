#!/usr/bin/env bash
# Builds and runs some C++ unit tests against the declarations in
# objects/schema/ as they stand, with names not yet declared anywhere
# stubbed as empty records. Usage: tools/check_wire_family.sh TEST.cpp...
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
python3 objects/generate_wire.py --stub-undeclared "$out" objects/schema/*.wire
g++ -std=c++20 -O1 -Wall -Wextra -Wno-missing-field-initializers -I. -I"$out" \
  tests/cpp/main.cpp "$@" objects/*.cpp "$out/wire_descriptions.cpp" construction/constants.cpp \
  -o "$out/unit_tests"
"$out/unit_tests"
