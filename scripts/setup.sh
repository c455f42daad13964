#!/usr/bin/env bash
# Installs the Debian 12 packages smashtown needs, but only those that are missing.
# Runs apt-get directly as root, through sudo otherwise.
set -euo pipefail

PACKAGES=(
  build-essential
  cmake
  ninja-build
  pkg-config
  libbullet-dev
  libsdl2-dev
  nlohmann-json3-dev
  libsqlite3-dev
  libcurl4-openssl-dev
  libstb-dev
  libgtest-dev
  libbenchmark-dev
  libimgui-dev
  fonts-dejavu-core
  xvfb
  xauth
  libcpp-httplib-dev
  sqlite3
  # The asset scripts: scripts/make_game_sounds.sh (sox, espeak-ng), the picture scripts.
  sox
  espeak-ng
  python3-pil
)

is_installed() {
  local status
  status="$(dpkg-query -W -f='${db:Status-Status}' "$1" 2>/dev/null || true)"
  [[ "${status}" == "installed" ]]
}

missing=()
for pkg in "${PACKAGES[@]}"; do
  if ! is_installed "${pkg}"; then
    missing+=("${pkg}")
  fi
done

if [[ ${#missing[@]} -eq 0 ]]; then
  echo "setup: all ${#PACKAGES[@]} required packages are already installed."
  exit 0
fi

echo "setup: installing missing packages: ${missing[*]}"

as_root=()
if [[ "$(id -u)" -ne 0 ]]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "setup: not root and sudo is not available; please install as root:" >&2
    echo "  apt-get install ${missing[*]}" >&2
    exit 1
  fi
  as_root=(sudo)
fi

export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
  apt-get install -y --no-install-recommends "${missing[@]}"

echo "setup: done."
