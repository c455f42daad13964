#!/usr/bin/env bash
# Sets up the machine, configures, builds and runs all tests for one preset.
# Usage: scripts/test.sh [release|debug|asan]   (default: release)
set -euo pipefail

preset="${1:-release}"
repo_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "${repo_root}"

jobs="$(nproc 2>/dev/null || echo 2)"

echo "== setup =="
scripts/setup.sh

echo "== configure (${preset}) =="
cmake --preset "${preset}"

echo "== build (${preset}) =="
cmake --build --preset "${preset}"

echo "== test (${preset}) =="
status=0
ctest --preset "${preset}" -j"${jobs}" --output-on-failure || status=$?
if [[ ${status} -ne 0 ]]; then
  echo "test: ctest failed with status ${status}" >&2
fi
exit "${status}"
