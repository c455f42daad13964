#!/usr/bin/env bash
# The long run: one fuzz target under libFuzzer (coverage-guided, with AddressSanitizer and
# UndefinedBehaviorSanitizer), from the fuzz preset's clang build.
#   fuzz/libfuzzer.sh TARGET SECONDS [WORK_DIR]     TARGET: scene, input, probe or build
# The corpus libFuzzer grows is kept in WORK_DIR/TARGET (default build/fuzz/corpus); a fault
# leaves its input in WORK_DIR as crash-*, timeout-* or leak-*.
set -euo pipefail

target="${1:?usage: fuzz/libfuzzer.sh TARGET SECONDS [WORK_DIR]}"
seconds="${2:?usage: fuzz/libfuzzer.sh TARGET SECONDS [WORK_DIR]}"
repo_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
work="${3:-${repo_root}/build/fuzz/corpus}"
binary="${repo_root}/build/fuzz/smashtown_libfuzzer_${target}"
if [[ ! -x "${binary}" ]]; then
  echo "libfuzzer: no ${binary}; build it with: cmake --preset fuzz && cmake --build --preset fuzz" >&2
  exit 2
fi

# The same seeds as the project's own driver (fuzz/FuzzTargets.cpp); probes.txt holds one a line.
seeds="${work}/${target}-seeds"
mkdir -p "${work}/${target}" "${seeds}"
case "${target}" in
  scene) cp "${repo_root}"/content/scenes/*.json "${repo_root}"/tests/scenes/*.json "${seeds}/" ;;
  input) cp "${repo_root}"/fuzz/corpus/input/*.json "${seeds}/" ;;
  build) cp "${repo_root}"/content/build.json "${repo_root}"/fuzz/corpus/build/*.json "${seeds}/" ;;
  probe)
    n=0
    while IFS= read -r line; do
      n=$((n + 1))
      printf '%s' "${line}" >"${seeds}/probe-${n}"
    done <"${repo_root}/fuzz/corpus/probes.txt"
    ;;
  *) echo "libfuzzer: no target ${target} (scene, input, probe or build)" >&2; exit 2 ;;
esac

cd "${work}"
exec "${binary}" -max_total_time="${seconds}" -timeout=20 -rss_limit_mb=4096 -max_len=262144 \
  -print_final_stats=1 "${work}/${target}" "${seeds}"
