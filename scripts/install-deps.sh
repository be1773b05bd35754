#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Kordavin needs.
# Idempotent: apt-get runs only when a package is missing. Works as root without sudo.
#
# For the script's own tests: KORDAVIN_PAQUETS replaces the package list (names separated by
# blanks), KORDAVIN_APT_GET is the apt-get program (run as it is, without sudo) and
# KORDAVIN_VERROUS_APT the package managers' lock files (separated by ":").
set -euo pipefail

# The wait for another package manager ends KORDAVIN_ATTENTE_APT seconds (300 by default) after
# the script's start, whatever the locks do meanwhile.
attente=${KORDAVIN_ATTENTE_APT:-300}
limite=$((SECONDS + attente))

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
if [ -n "${KORDAVIN_PAQUETS:-}" ]; then
  read -r -a PACKAGES <<<"$KORDAVIN_PAQUETS"
fi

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

APT_GET=${KORDAVIN_APT_GET:-apt-get}
SUDO=""
if [ -z "${KORDAVIN_APT_GET:-}" ] && [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "Missing packages: ${missing[*]}" >&2
    echo "Run this script as root (sudo is not installed)." >&2
    exit 1
  fi
  SUDO="sudo"
fi

# Another package manager may be at work: a fresh desktop runs its own updates at its first
# start, or another apt-get runs. apt and dpkg hold their lock files while they work; the
# install waits for them to be free until the deadline ($limite), and stops with a clear
# message only when they are still taken then.
if [ -n "${KORDAVIN_VERROUS_APT:-}" ]; then
  IFS=: read -r -a VERROUS <<<"$KORDAVIN_VERROUS_APT"
else
  VERROUS=(/var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock /var/cache/apt/archives/lock)
fi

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

# Seconds left before the deadline, at least 0.
reste() { echo $((limite > SECONDS ? limite - SECONDS : 0)); }

# Stops at the deadline, saying who holds the locks now.
trop_attendu() {
  local qui
  qui=$(detenteurs)
  if [ -n "$qui" ]; then
    echo "Another package manager still holds the package locks after ${attente} s: process ${qui//$'\n'/, }." >&2
  else
    echo "Other package managers kept taking the package locks for ${attente} s." >&2
  fi
  echo "Let them finish (or stop them), then run this script again." >&2
  exit 1
}

# Waits until no other package manager holds the locks, saying so once; fails at the deadline.
# $attendu tells that the install has waited for another manager (here or on apt-get's failure).
annonce=""
attendu=""
attendre_gestionnaire() {
  local qui
  while qui=$(detenteurs) && [ -n "$qui" ]; do
    attendu=1
    [ "$SECONDS" -lt "$limite" ] || trop_attendu
    if [ -z "$annonce" ]; then
      echo "Another package manager is at work (process ${qui//$'\n'/, }): waiting for it to finish, at most $(reste) s more..." >&2
      annonce=1
    fi
    sleep 0.5
  done
}

# apt-get failed because another process holds a package lock: a line of its words names one of
# the lock files and says that the lock is held ("Could not get lock /var/lib/dpkg/lock-frontend.
# It is held by process ...", "Could not get lock /var/lib/apt/lists/lock - open (11: Resource
# temporarily unavailable)", "Unable to acquire the dpkg frontend lock (/var/lib/dpkg/lock-frontend),
# is another process using it?"). A lock file named for another cause ("Could not open lock file
# ... - open (13: Permission denied)", "..., are you root?") is no lock held: waiting would not
# mend it. apt-get is run with its messages in English (LC_ALL below), so that these words are
# the ones it uses.
echec_verrou() {
  local f ligne
  while IFS= read -r ligne; do
    for f in "${VERROUS[@]}"; do
      [[ "$ligne" == *"$f"* ]] || continue
      case "$ligne" in
        *"It is held by process"* | *"(11: "* | *"is another process using it"*) return 0 ;;
      esac
    done
  done <"$1"
  return 1
}

# Runs apt-get once the locks are free, with the time left as its own wait for dpkg's lock (a
# manager that takes it again between its steps). apt-get update fails at once on its lock, and
# a holder may come and go between the look and apt-get: a failure on a lock held by another
# process is tried again until the deadline; any other failure stops the install at once, with
# apt-get's words.
journal=$(mktemp)
trap 'rm -f "$journal"' EXIT
apt_get() {
  local statut delai
  while true; do
    attendre_gestionnaire
    # Once the install has waited, no try is started past the deadline.
    delai=$(reste)
    [ -z "$attendu" ] || [ "$delai" -gt 0 ] || trop_attendu
    # Its words shown as they come and kept in the journal; the pipe makes the shell wait for
    # tee, so that they are all in the journal when it is read (a process substitution is not
    # waited for: on a busy machine its words could come after the reading).
    statut=0
    { $SUDO env LC_ALL=C.UTF-8 LANGUAGE= "$APT_GET" -o DPkg::Lock::Timeout="$delai" "$@" 2>&1 1>&3 3>&- |
        tee "$journal" >&2 3>&-
      statut=${PIPESTATUS[0]}; } 3>&1 || true
    [ "$statut" -ne 0 ] || return 0
    echec_verrou "$journal" || return "$statut"
    attendu=1
    sleep 0.5
  done
}

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt_get update -q
apt_get install -y -q --no-install-recommends "${missing[@]}"
