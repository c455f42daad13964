#!/usr/bin/env bash
# Runs a command and samples its resident memory (VmRSS) every few seconds, one line a sample,
# then the highest sample and the load average. For the windowed memory goal:
#   scripts/sample_rss.sh 10 build/release/smashtown run Level --window --seconds 600
# Without a display set SDL_VIDEODRIVER=offscreen (run --window sets it by itself).
# SMAPS_AT=S also copies /proc/PID/smaps to rss-smaps.txt at S seconds, for a breakdown by mapping.
set -euo pipefail

if [[ $# -lt 2 ]]; then
  echo "usage: scripts/sample_rss.sh EVERY_SECONDS COMMAND [ARGS...]" >&2
  exit 2
fi
every="$1"
shift

"$@" >/dev/null &
pid=$!
start=$(date +%s)
highest=0
while kill -0 "${pid}" 2>/dev/null; do
  rss_kb=$(awk '/^VmRSS:/ { print $2 }' "/proc/${pid}/status" 2>/dev/null || true)
  [[ -z "${rss_kb}" ]] && break
  elapsed=$(($(date +%s) - start))
  if [[ -n "${SMAPS_AT:-}" && "${elapsed}" -ge "${SMAPS_AT}" && ! -e rss-smaps.txt ]]; then
    cp "/proc/${pid}/smaps" rss-smaps.txt 2>/dev/null || true
  fi
  ((rss_kb > highest)) && highest=${rss_kb}
  awk -v t="${elapsed}" -v kb="${rss_kb}" 'BEGIN { printf "%5d s  %7.1f MB\n", t, kb / 1024 }'
  sleep "${every}"
done
status=0
wait "${pid}" || status=$?
awk -v kb="${highest}" 'BEGIN { printf "highest %.1f MB\n", kb / 1024 }'
echo "exit status ${status}"
echo "load average $(cut -d' ' -f1-3 /proc/loadavg)"
