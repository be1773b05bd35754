#!/usr/bin/env bash
# Runs a command on a virtual X display of 1366 x 768 pixels with a window manager (openbox):
# the desktop a user has, where the manager, not the program alone, decides where a window
# opens. The display and the manager end with the command; its exit code is returned.
# KORDAVIN_ECRAN gives the display another size ("1024x768").
#
# The X server chooses its display number itself (-displayfd): runs side by side (other
# test programs, other users of the machine) never pick the same one, as guessing a free
# number from the lock files may. Servers started at the same moment still race for the same
# numbers (the losers' logs say "server already running" as they move on), and a display so
# reported did not always answer the manager: the starts of this script are taken one at a
# time (a lock of its own under /tmp), each until its display answers and is seen to be its
# own server's, and a start that fails all the same is tried again, a few times.
#
# Nothing in a start waits without a bound, least of all while the lock is held (every other
# start on the machine waits on it): a client that looks at the display is stopped after a few
# seconds (a server may accept a connection and never serve it), a start has one deadline, and
# no process started here keeps the lock's descriptor, so nothing left behind by a time-out or
# a signal holds the lock once the start is over.
#
# For the script's own tests: KORDAVIN_SERVEUR_X is the X server program (Xvfb),
# KORDAVIN_VERROU_AFFICHAGE the lock file, KORDAVIN_DELAI_AFFICHAGE the deadline of a start.
set -euo pipefail

# A start (the server's display answering, then the manager in place) ends within this many
# seconds, on a loaded machine too; past it, its server is stopped and the start tried again.
delai=${KORDAVIN_DELAI_AFFICHAGE:-60}
# A client that looks at the display gets at most this many seconds (then TERM, then KILL).
delai_client=5
# The wait for the lock: five other starts at their deadline.
attente_verrou=$((5 * delai))
essais=3
serveur_x=${KORDAVIN_SERVEUR_X:-Xvfb}
ecran=${KORDAVIN_ECRAN:-1366x768}
if ! [[ "$ecran" =~ ^[0-9]+x[0-9]+$ ]]; then
  echo "KORDAVIN_ECRAN must be a size such as 1024x768, not \"$ecran\"" >&2
  exit 2
fi
# The lock is shared by every user of the machine.
verrou=${KORDAVIN_VERROU_AFFICHAGE:-/tmp/kordavin-affichage.lock}

dossier=$(mktemp -d)
serveur=""
gestionnaire=""
commande=""
# Stopped (a test's time-out), the lock is let go first, then the command ends with the display.
finir() {
  liberer_verrou
  [ -z "$commande" ] || arreter "$commande"
  arreter_affichage
  rm -rf "$dossier"
}
arreter_affichage() {
  [ -z "$gestionnaire" ] || arreter "$gestionnaire"
  [ -z "$serveur" ] || arreter "$serveur"
  gestionnaire=""
  serveur=""
}
trap finir EXIT
trap 'exit 143' TERM INT HUP

# The process started here runs: neither gone nor ended and waiting to be reaped (state Z, which
# kill -0 does not tell).
vivant() {
  local ligne etat
  { read -r ligne <"/proc/$1/stat"; } 2>/dev/null || return 1
  etat=${ligne##*) }
  [ "${etat%% *}" != Z ]
}

# Stops a process started here: TERM, and KILL if it is still there 3 s later (a server that
# hangs does not get to hold the script).
arreter() {
  local pid=$1 i
  kill "$pid" 2>/dev/null || true
  for ((i = 0; i < 30; i++)); do
    vivant "$pid" || break
    sleep 0.1 9>&-
  done
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

# The lock's descriptor (9) is open only during a start, and every process started meanwhile
# is given 9>&-.
prendre_verrou() {
  (umask 000 && : >>"$verrou") 2>/dev/null || true
  # Writable by all, and read-only is enough to take it where another user made it.
  { exec 9>>"$verrou"; } 2>/dev/null || exec 9<"$verrou"
  flock -w "$attente_verrou" 9
}
liberer_verrou() {
  { exec 9>&-; } 2>/dev/null || true
}

# Runs a client that looks at the display, for at most $delai_client seconds and never past the
# deadline (at least 1 s), without the lock's descriptor.
client() {
  local duree=$((limite - SECONDS))
  [ "$duree" -le "$delai_client" ] || duree=$delai_client
  [ "$duree" -ge 1 ] || duree=1
  timeout -k 1 "$duree" "$@" 9>&-
}

# The display answers: a client connects to it and reads its description.
repond() { client xdpyinfo -display "$1" >/dev/null 2>&1; }

# The display's socket is held by this server: the listening socket of the display
# (abstract name "@/tmp/.X11-unix/X<n>", in /proc/net/unix) is one of the server's open files.
# With -displayfd the server writes no /tmp/.X<n>-lock file to read its process id from.
a_ce_serveur() {
  local numero=$1 pid=$2 inode
  inode=$(awk -v nom="@/tmp/.X11-unix/X$numero" '$8 == nom && $6 == "01" { print $7; exit }' /proc/net/unix 9>&-)
  [ -n "$inode" ] && ls -l "/proc/$pid/fd" 2>/dev/null 9>&- | grep -q "socket:\[$inode\]" 9>&-
}

# The server's start, under the lock: status 1 (and $echec told, without the server's log)
# when it fails. Sets $numero.
echec=""
numero=""
lancer_serveur() {
  # The server writes its display number (a line) once it accepts connections.
  "$serveur_x" -displayfd 3 -screen 0 "${ecran}x24" -nolisten tcp 3>"$dossier/ecran" 9>&- >"$dossier/xvfb.log" 2>&1 &
  serveur=$!
  local ligne=""
  until [ -n "$numero" ] && repond ":$numero"; do
    if ! vivant "$serveur"; then
      echec="the virtual X server ended before its display answered"
      return 1
    fi
    if [ "$SECONDS" -ge "$limite" ]; then
      if [ -z "$numero" ]; then
        echec="the virtual X server gave no display number within $delai s"
      else
        echec="display :$numero did not answer within $delai s (each look stopped after at most $delai_client s)"
      fi
      return 1
    fi
    # A whole line, the number and its end of line.
    [ -n "$numero" ] || { read -r ligne <"$dossier/ecran" && numero=$ligne; } 2>/dev/null || true
    sleep 0.1 9>&-
  done
  # Its own display, alive and answering, before the manager is started on it.
  if ! vivant "$serveur" || ! a_ce_serveur "$numero" "$serveur" || ! repond ":$numero"; then
    echec="the virtual X server reported display :$numero, which is not its own or does not answer"
    return 1
  fi
}

# One start of the server and the manager; status 1 (and $echec told) when it fails, status 2
# when the lock stayed held (not worth another try).
demarrer() {
  echec=""
  numero=""
  rm -f "$dossier/ecran"
  # Taken one at a time: the server's choice of its number, until its display answers.
  if ! prendre_verrou; then
    liberer_verrou
    echec="the lock $verrou stayed held for $attente_verrou s"
    return 2
  fi
  limite=$((SECONDS + delai))
  local statut=0
  lancer_serveur || statut=$?
  liberer_verrou
  if [ "$statut" -ne 0 ]; then
    echec="$echec; the server ($serveur_x) said:
$(cat "$dossier/xvfb.log")"
    return 1
  fi
  export DISPLAY=":$numero"

  # The manager is in place once it names itself on the root window.
  openbox --sm-disable 9>&- >"$dossier/openbox.log" 2>&1 &
  gestionnaire=$!
  until client xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    if ! vivant "$gestionnaire" || [ "$SECONDS" -ge "$limite" ]; then
      if vivant "$gestionnaire"; then
        echec="the window manager on $DISPLAY was not in place within $delai s"
      else
        echec="the window manager on $DISPLAY ended before it was in place"
      fi
      echec="$echec; it said:
$(cat "$dossier/openbox.log")
The virtual X server of $DISPLAY said:
$(cat "$dossier/xvfb.log")"
      return 1
    fi
    sleep 0.1
  done
}

for essai in $(seq 1 "$essais"); do
  statut=0
  demarrer || statut=$?
  [ "$statut" -ne 0 ] || break
  arreter_affichage
  if [ "$statut" -eq 2 ]; then
    echo "The virtual desktop did not start: $echec" >&2
    exit 1
  fi
  if [ "$essai" -eq "$essais" ]; then
    echo "The virtual desktop did not start in $essais tries; the last one: $echec" >&2
    exit 1
  fi
  echo "The virtual desktop did not start (try $essai of $essais); trying again. It failed: $echec" >&2
done

export QT_QPA_PLATFORM=xcb
export KORDAVIN_TEST_BUREAU=1
"$@" &
commande=$!
statut=0
wait "$commande" || statut=$?
commande=""
exit "$statut"
