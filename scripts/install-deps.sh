#!/usr/bin/env bash
# Installs the Debian packages Zuzaz needs to build, test and run. Shared by ./run and ./test.
set -euo pipefail

PACKAGES=(
  cmake ninja-build ccache g++ pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev qt6-pdf-dev qt6-translations-l10n
  libqt6sql6-ibase libfbclient2 firebird3.0-server-core firebird3.0-server firebird3.0-utils firebird-dev
  libxlsxwriter-dev libzip-dev libfreexl-dev libshp-dev libsodium-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  poppler-utils
  fonts-liberation2 fonts-crosextra-carlito
  tzdata locales
  unrtf
  libxml2-dev
  xvfb
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Instalando pacotes: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
