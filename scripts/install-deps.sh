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
  # properties: rules checked on generated cases and sequences of actions
  librapidcheck-dev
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

# One question to dpkg for all the packages: the check is quick when there is nothing to do.
declare -A installe=()
while read -r nom statut; do
  [ "$statut" != "install ok installed" ] || installe[$nom]=1
done < <(dpkg-query -W -f='${Package} ${Status}\n' "${PACKAGES[@]}" 2>/dev/null || true)
missing=()
for p in "${PACKAGES[@]}"; do
  [ -n "${installe[$p]:-}" ] || missing+=("$p")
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

# Another package manager may be at work: a fresh desktop runs its own updates at its first
# start, or another apt-get runs. apt and dpkg hold their lock files while they work; the
# install waits for them to be free, up to KORDAVIN_ATTENTE_APT seconds (300 by default),
# and stops with a clear message only when they stay held that long.
attente=${KORDAVIN_ATTENTE_APT:-300}
limite=$((SECONDS + attente))
VERROUS=(/var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock /var/cache/apt/archives/lock)

# The processes that hold one of the locks, one "pid (command)" a line. apt and dpkg lock with
# fcntl: the kernel lists those locks in /proc/locks, by device and inode, readable without root.
detenteurs() {
  local fichiers=() f
  for f in "${VERROUS[@]}"; do
    [ -e "$f" ] && fichiers+=("$(stat -L -c '%Hd:%Ld:%i' "$f")")
  done
  [ ${#fichiers[@]} -gt 0 ] || return 0
  local _n _classe _mode _type pid dev _reste majeur mineur inode cle
  while read -r _n _classe _mode _type pid dev _reste; do
    # "fe:01:405102": major and minor in hex, then the inode.
    IFS=: read -r majeur mineur inode <<<"$dev"
    cle="$((16#$majeur)):$((16#$mineur)):$inode"
    for f in "${fichiers[@]}"; do
      if [ "$f" = "$cle" ]; then
        echo "$pid ($(cat "/proc/$pid/comm" 2>/dev/null || echo '?'))"
      fi
    done
  done < <(grep -v -- '->' /proc/locks 2>/dev/null) | sort -u
}

# Waits until no other package manager holds the locks, saying so once; fails at the limit.
attendre_gestionnaire() {
  local qui annonce=""
  while qui=$(detenteurs) && [ -n "$qui" ]; do
    if [ "$SECONDS" -ge "$limite" ]; then
      echo "Another package manager still holds the package locks after ${attente} s: process ${qui//$'\n'/, }." >&2
      echo "Let it finish (or stop it), then run this script again." >&2
      exit 1
    fi
    if [ -z "$annonce" ]; then
      echo "Another package manager is at work (process ${qui//$'\n'/, }): waiting for it to finish, at most ${attente} s..." >&2
      annonce=1
    fi
    sleep 2
  done
}

# Runs apt-get once the locks are free. apt-get install waits itself for dpkg's lock for the time
# left (a manager that takes it again between its steps); apt-get update fails at once on its
# lock, so a failure while another manager holds a lock is waited for and tried again.
apt_get() {
  local statut
  while true; do
    attendre_gestionnaire
    statut=0
    $SUDO apt-get -o DPkg::Lock::Timeout="$((limite > SECONDS ? limite - SECONDS : 0))" "$@" || statut=$?
    [ "$statut" -ne 0 ] || return 0
    if [ -z "$(detenteurs)" ]; then
      return "$statut"
    fi
  done
}

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt_get update -q
apt_get install -y -q --no-install-recommends "${missing[@]}"
