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

exec "${repo_root}/build/release/smashtown" play "$@"
