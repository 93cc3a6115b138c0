# Sourced by tools/check_format.sh and tools/format.sh: installs the pinned
# ruff and clang-format of .pre-commit-config.yaml into the environment of
# $PYTHON (python3 by default), and lists the files each one owns.
python=${PYTHON:-python3}
requirements=$(grep -Eo '"(ruff|clang-format)==[^"]+"' .pre-commit-config.yaml | tr -d '"' | sort -u)
if [ "${1:-}" = --requirements ]; then
  echo $requirements
  exit 0
fi
# shellcheck disable=SC2086
"$python" -m pip install -q $requirements
scripts=$("$python" -c 'import sysconfig; print(sysconfig.get_path("scripts"))')
ruff=$scripts/ruff
clang_format=$scripts/clang-format
cpp_files() {
  git ls-files -z '*.cpp' '*.hpp' '*.h' '*.cc'
}
