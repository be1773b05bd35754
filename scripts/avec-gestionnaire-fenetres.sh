#!/usr/bin/env bash
# Runs a command on a virtual X display of 1366 x 768 pixels with a window manager (openbox):
# the desktop a user has, where the manager, not the program alone, decides where a window
# opens. The display and the manager end with the command; its exit code is returned.
#
# The X server chooses its display number itself (-displayfd): runs side by side (other
# test programs, other users of the machine) never pick the same one, as guessing a free
# number from the lock files may.
set -euo pipefail

dossier=$(mktemp -d)
serveur=""
gestionnaire=""
commande=""
# Stopped (a test's time-out), the command ends with the display.
finir() {
  [ -z "$commande" ] || { kill "$commande" 2>/dev/null || true; wait "$commande" 2>/dev/null || true; }
  [ -z "$gestionnaire" ] || { kill "$gestionnaire" 2>/dev/null || true; wait "$gestionnaire" 2>/dev/null || true; }
  [ -z "$serveur" ] || { kill "$serveur" 2>/dev/null || true; wait "$serveur" 2>/dev/null || true; }
  rm -rf "$dossier"
}
trap finir EXIT
trap 'exit 143' TERM INT

# Waits by the clock (at most 60 s, for a loaded machine) until the condition holds; fails,
# with what the process said, if the process ends first or the time is up.
attendre() {
  local quoi=$1 processus=$2 journal=$3 condition=$4
  local limite=$((SECONDS + 60))
  until eval "$condition"; do
    if ! kill -0 "$processus" 2>/dev/null || [ "$SECONDS" -ge "$limite" ]; then
      echo "$quoi did not start; it said:" >&2
      cat "$journal" >&2
      exit 1
    fi
    sleep 0.1
  done
}

# The server writes its display number once it accepts connections.
Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp 3>"$dossier/ecran" >"$dossier/xvfb.log" 2>&1 &
serveur=$!
attendre "the virtual X server" "$serveur" "$dossier/xvfb.log" '[ -s "$dossier/ecran" ]'
export DISPLAY=":$(head -n 1 "$dossier/ecran")"

# The manager is in place once it names itself on the root window.
openbox --sm-disable >"$dossier/openbox.log" 2>&1 &
gestionnaire=$!
attendre "the window manager on $DISPLAY" "$gestionnaire" "$dossier/openbox.log" \
  "xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'"

export QT_QPA_PLATFORM=xcb
export KORDAVIN_TEST_BUREAU=1
"$@" &
commande=$!
statut=0
wait "$commande" || statut=$?
commande=""
exit "$statut"
