#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Kordavin needs.
# Idempotent: apt-get runs only when a package is missing. Works as root without sudo.
set -euo pipefail

PACKAGES=(
  # build: compiler and make, CMake, Ninja, ccache
  build-essential cmake ninja-build ccache pkg-config
  # Qt 6.4 (Core, Gui, Widgets, PrintSupport, Svg, Network, Test) and the offscreen platform
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6 qt6-qpa-plugins libgl-dev
  # Qt's own French texts (dialog buttons, file dialogs, context menus)
  qt6-translations-l10n
  # spreadsheets (.xlsx, .xls), mail, GIF writing
  libquazip1-qt6-dev libfreexl-dev libcurl4-openssl-dev libgif-dev
  # the SMTP password in the desktop's keyring (Secret Service); tests run their own keyring
  # on a private session bus and make their TLS certificates with openssl
  qtkeychain-qt6-dev gnome-keyring dbus-daemon dbus-bin openssl ca-certificates
  # printing: libcups hands a finished job to its queue
  libcups2-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # test oracles: zxing-cpp decodes barcodes; zint draws PDF417 symbols that check our tables; qpdf --check; pdftotext, pdfinfo, pdfimages and
  # pdftoppm (poppler-utils, with its encoding data); an SMTP server on loopback; localedef
  # and the French locale sources (locales) for the number-format tests
  # a private CUPS server with a PDF queue, for the printing tests labelled "cups"
  cups-daemon cups-client printer-driver-cups-pdf
  libzxing-dev zint qpdf poppler-utils poppler-data python3-aiosmtpd locales
  # test workbooks (.xlsx, .xls, an encrypted one) written at test time
  python3-openpyxl python3-xlwt python3-olefile
  # picture readers that check the converted pictures: identify (imagemagick), giftext
  imagemagick giflib-tools
  # hardening: clang with the sanitizer run-times and libFuzzer (make fuzz)
  clang-14 libclang-rt-14-dev libfuzzer-14-dev
  # fonts: Tahoma and Wingdings look-alikes, Arial/Times/Courier metrics, DejaVu
  fonts-wine fonts-liberation fonts-dejavu-core
  # a virtual X server, for running the program where there is no display (make screenshots,
  # the installation test), and xwininfo and xprop to find the program's window there
  xvfb xauth x11-utils
  # a window manager on that display, for the tests of where windows open
  # (scripts/avec-gestionnaire-fenetres.sh), and xdotool to type keys into the program there
  openbox xdotool
  # the desktop's MIME database and desktop entries (make install runs their updaters; the
  # installation test checks the entry with desktop-file-validate and asks xdg-mime, which
  # reads the MIME database through the mimetype command of libfile-mimeinfo-perl)
  shared-mime-info desktop-file-utils xdg-utils libfile-mimeinfo-perl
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
  if ! command -v sudo >/dev/null 2>&1; then
    echo "Missing packages: ${missing[*]}" >&2
    echo "Run this script as root (sudo is not installed)." >&2
    exit 1
  fi
  SUDO="sudo"
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
