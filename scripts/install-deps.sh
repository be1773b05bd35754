#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Kordavin needs.
# Idempotent: apt-get runs only when a package is missing. Works as root without sudo.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6 qt6-qpa-plugins libgl-dev
  libquazip1-qt6-dev libfreexl-dev libcurl4-openssl-dev libgif-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libzxing-dev zint qpdf poppler-utils python3-aiosmtpd locales
  fonts-wine fonts-liberation fonts-dejavu-core
  xvfb xauth
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
