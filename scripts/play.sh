#!/usr/bin/env bash
# Sets up the machine, builds the game (release) and starts it.
# With a display it opens a window; without one it runs a headless demo that
# prints what happens. Extra arguments are passed on to `smashtown play`.
set -euo pipefail

repo_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "${repo_root}"

scripts/setup.sh
cmake --preset release
cmake --build --preset release --target smashtown

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${SDL_VIDEODRIVER:-}" ]]; then
  echo "play: no display here, so the game runs as a headless demo. For a window, run" >&2
  echo "  xvfb-run -a scripts/play.sh            (a virtual X display; xvfb is installed by setup)" >&2
  echo "  SDL_VIDEODRIVER=offscreen scripts/play.sh   (an unseen window, for --screenshot-at)" >&2
fi

exec "${repo_root}/build/release/smashtown" play "$@"
