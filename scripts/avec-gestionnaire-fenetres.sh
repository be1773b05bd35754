#!/usr/bin/env bash
# Runs a command on a virtual X display of 1366 x 768 pixels with a window manager (openbox):
# the desktop a user has, where the manager, not the program alone, decides where a window
# opens. The display and the manager end with the command; its exit code is returned.
#
# The X server chooses its display number itself (-displayfd): runs side by side (other
# test programs, other users of the machine) never pick the same one, as guessing a free
# number from the lock files may. Servers started at the same moment still race for the same
# numbers (the losers' logs say "server already running" as they move on), and a display so
# reported did not always answer the manager: the starts of this script are taken one at a
# time (a lock of its own under /tmp), each until its display answers and is seen to be its
# own server's, and a start that fails all the same is tried again, a few times.
set -euo pipefail

dossier=$(mktemp -d)
serveur=""
gestionnaire=""
commande=""
# Stopped (a test's time-out), the command ends with the display.
finir() {
  [ -z "$commande" ] || { kill "$commande" 2>/dev/null || true; wait "$commande" 2>/dev/null || true; }
  arreter_affichage
  rm -rf "$dossier"
}
arreter_affichage() {
  [ -z "$gestionnaire" ] || { kill "$gestionnaire" 2>/dev/null || true; wait "$gestionnaire" 2>/dev/null || true; }
  [ -z "$serveur" ] || { kill "$serveur" 2>/dev/null || true; wait "$serveur" 2>/dev/null || true; }
  gestionnaire=""
  serveur=""
}
trap finir EXIT
trap 'exit 143' TERM INT

# Waits by the clock (at most 60 s, for a loaded machine) until the condition holds; fails
# (status 1), with what the process said kept in $echec, if the process ends first or the
# time is up.
echec=""
attendre() {
  local quoi=$1 processus=$2 journal=$3 condition=$4
  local limite=$((SECONDS + 60))
  until eval "$condition"; do
    if ! kill -0 "$processus" 2>/dev/null || [ "$SECONDS" -ge "$limite" ]; then
      echec="$quoi did not start; it said:
$(cat "$journal")"
      return 1
    fi
    sleep 0.1
  done
}

# The display answers: a client connects to it and reads its description.
repond() { xdpyinfo -display "$1" >/dev/null 2>&1; }

# The display's socket is held by this server: the listening socket of the display
# (abstract name "@/tmp/.X11-unix/X<n>", in /proc/net/unix) is one of the server's open files.
# With -displayfd the server writes no /tmp/.X<n>-lock file to read its process id from.
a_ce_serveur() {
  local numero=$1 pid=$2 inode
  inode=$(awk -v nom="@/tmp/.X11-unix/X$numero" '$8 == nom && $6 == "01" { print $7; exit }' /proc/net/unix)
  [ -n "$inode" ] && ls -l "/proc/$pid/fd" 2>/dev/null | grep -q "socket:\[$inode\]"
}

# One start of the server and the manager; status 1 (and $echec told) when it fails.
demarrer() {
  rm -f "$dossier/ecran"
  # Taken one at a time: the server's choice of its number, until its display answers.
  if ! flock -w 300 9; then
    echec="the lock $verrou stayed held for 300 s"
    return 1
  fi
  # The server writes its display number (a line) once it accepts connections. It does not
  # keep the lock's descriptor.
  Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp 3>"$dossier/ecran" 9>&- >"$dossier/xvfb.log" 2>&1 &
  serveur=$!
  local numero="" limite=$((SECONDS + 60))
  while kill -0 "$serveur" 2>/dev/null && [ "$SECONDS" -lt "$limite" ]; do
    if [ -z "$numero" ] && [ -s "$dossier/ecran" ] && [ "$(wc -l <"$dossier/ecran")" -ge 1 ]; then
      numero=$(head -n 1 "$dossier/ecran")
    fi
    if [ -n "$numero" ] && repond ":$numero"; then
      break
    fi
    sleep 0.1
  done
  flock -u 9
  if [ -z "$numero" ]; then
    echec="the virtual X server did not start; it said:
$(cat "$dossier/xvfb.log")"
    return 1
  fi
  # Its own display, alive and answering, before the manager is started on it.
  if ! kill -0 "$serveur" 2>/dev/null || ! a_ce_serveur "$numero" "$serveur" || ! repond ":$numero"; then
    echec="the virtual X server reported display :$numero, which is not its own or does not answer; it said:
$(cat "$dossier/xvfb.log")"
    return 1
  fi
  export DISPLAY=":$numero"

  # The manager is in place once it names itself on the root window.
  openbox --sm-disable 9>&- >"$dossier/openbox.log" 2>&1 &
  gestionnaire=$!
  attendre "the window manager on $DISPLAY" "$gestionnaire" "$dossier/openbox.log" \
    "xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'" || {
    echec="$echec
The virtual X server of $DISPLAY said:
$(cat "$dossier/xvfb.log")"
    return 1
  }
}

# The lock is shared by every user of the machine: made writable by all, and read-only is
# enough to take it where another user made it.
verrou=/tmp/kordavin-affichage.lock
(umask 000 && : >>"$verrou") 2>/dev/null || true
{ exec 9>>"$verrou"; } 2>/dev/null || exec 9<"$verrou"
essais=3
for essai in $(seq 1 "$essais"); do
  if demarrer; then
    break
  fi
  arreter_affichage
  if [ "$essai" -eq "$essais" ]; then
    echo "The virtual desktop did not start in $essais tries; the last one:" >&2
    echo "$echec" >&2
    exit 1
  fi
  echo "The virtual desktop did not start (try $essai of $essais); trying again. It said:" >&2
  echo "$echec" >&2
done

export QT_QPA_PLATFORM=xcb
export KORDAVIN_TEST_BUREAU=1
"$@" 9>&- &
commande=$!
statut=0
wait "$commande" || statut=$?
commande=""
exit "$statut"
