#!/usr/bin/env bash
# Installs the Debian packages that building and testing LOGIKON need.
# Sourced by run.sh and test.sh; does nothing when everything is present.
set -euo pipefail

LOGIKON_PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-svg-dev qt6-l10n-tools libgl-dev libfontconfig-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core
  at-spi2-core python3-pyatspi dbus
  desktop-file-utils appstream shared-mime-info libxml2-utils
  dpkg-dev file scdoc man-db bash-completion lintian
  poppler-utils
  xvfb xauth
  clang-format
  python3
  emscripten chromium nodejs npm
)

# Packages whose program may come from elsewhere (a node of another
# distribution brings its own npm, which Debian's npm would conflict with):
# present when the program is.
declare -A LOGIKON_PACKAGE_PROGRAMS=([nodejs]=node [npm]=npm)

logikon_install_deps() {
  local missing=()
  local pkg
  for pkg in "${LOGIKON_PACKAGES[@]}"; do
    if [ -n "${LOGIKON_PACKAGE_PROGRAMS[$pkg]:-}" ] && command -v "${LOGIKON_PACKAGE_PROGRAMS[$pkg]}" >/dev/null; then
      continue
    fi
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$pkg")
    fi
  done
  if [ "${#missing[@]}" -eq 0 ]; then
    return 0
  fi
  echo "Installing Debian packages: ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
  fi
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
