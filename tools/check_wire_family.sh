#!/usr/bin/env bash
# Checks one declaration file and its unit test alone: names declared
# elsewhere become empty records. Usage: tools/check_wire_family.sh FILE.wire TEST.cpp
set -euo pipefail
cd "$(dirname "$0")/.."
schema=$1 test=$2
out=$(mktemp -d)
schemas=(objects/schema/scalars.wire)
[ "$schema" -ef objects/schema/scalars.wire ] || schemas+=("$schema")
python3 objects/generate_wire.py --stub-undeclared "$out" "${schemas[@]}"
g++ -std=c++20 -O1 -Wall -Wextra -I. -I"$out" \
  tests/cpp/main.cpp "$test" objects/*.cpp "$out/wire_descriptions.cpp" construction/constants.cpp \
  -o "$out/unit_tests"
"$out/unit_tests"
