#!/usr/bin/env bash
# The display start of scripts/avec-gestionnaire-fenetres.sh against an X server that takes
# connections and never answers them (serveur-x-muet.py, given in place of Xvfb): the start
# ends by its deadline and says why, with the server's words; stopped (TERM) or killed (KILL)
# while a client waits on that server, it leaves no process holding its lock; and a start with
# the real Xvfb then goes through.
# Usage: demarrage-affichage.sh <source folder>
set -euo pipefail

source=$1
script=$source/scripts/avec-gestionnaire-fenetres.sh
muet=$source/tests/scripts/serveur-x-muet.py
tmp=$(mktemp -d)
verrou=$tmp/verrou
export KORDAVIN_VERROU_AFFICHAGE=$verrou
export SERVEUR_MUET_JOURNAL=$tmp/muet.log
demarrage=""

nettoyer() {
  [ -z "$demarrage" ] || kill -KILL "$demarrage" 2>/dev/null || true
  # The stand-in servers a killed start could not stop.
  if [ -f "$SERVEUR_MUET_JOURNAL" ]; then
    awk '$1 == "pid" { print $2 }' "$SERVEUR_MUET_JOURNAL" | xargs -r kill -KILL 2>/dev/null || true
  fi
  rm -rf "$tmp"
}
trap nettoyer EXIT

echouer() {
  echo "FAIL: $*" >&2
  exit 1
}

# The processes that have the lock file open, one "pid command" a line.
detenteurs() {
  local pid
  { find /proc/[0-9]*/fd -lname "$verrou" 2>/dev/null || true; } | cut -d/ -f3 | sort -u |
    while read -r pid; do
      echo "$pid $(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)"
    done
}

# The process id of a client (xdpyinfo) that waits on the stand-in's display; nothing if none.
client_en_attente() {
  local numero fichier comm
  numero=$(awk '$1 == "pid" { print $4 }' "$SERVEUR_MUET_JOURNAL")
  for fichier in $(grep -lzx -- ":$numero" /proc/[0-9]*/cmdline 2>/dev/null || true); do
    comm=""
    read -r comm <"${fichier%cmdline}comm" 2>/dev/null || true
    if [ "$comm" = xdpyinfo ]; then
      fichier=${fichier#/proc/}
      echo "${fichier%%/*}"
      return 0
    fi
  done
}

verrou_libre() {
  local qui
  qui=$(detenteurs)
  [ -z "$qui" ] || echouer "$1: processes still hold the lock file:
$qui"
  flock -n "$verrou" true || echouer "$1: the lock is still taken"
}

# Waits (at most 60 s) until the stand-in has taken a connection it will never answer.
attendre_connexion() {
  local i
  for ((i = 0; i < 600; i++)); do
    grep -q '^connection' "$SERVEUR_MUET_JOURNAL" 2>/dev/null && return 0
    sleep 0.1
  done
  echouer "no client connected to the stand-in server in 60 s"
}

# 1. The deadline: 5 s a try, three tries, each client stopped within the deadline.
debut=$SECONDS
statut=0
KORDAVIN_SERVEUR_X=$muet KORDAVIN_DELAI_AFFICHAGE=5 \
  timeout -k 5 120 bash "$script" true >"$tmp/sortie" 2>"$tmp/erreurs" || statut=$?
duree=$((SECONDS - debut))
cat "$tmp/erreurs"
[ "$statut" -ne 124 ] || echouer "the start on a server that never answers had not ended after 120 s"
[ "$statut" -ne 0 ] || echouer "the start on a server that never answers succeeded"
grep -q 'did not start in 3 tries' "$tmp/erreurs" || echouer "no final message after three tries"
[ "$(grep -c 'did not answer within 5 s' "$tmp/erreurs")" -eq 3 ] ||
  echouer "each of the three tries does not say that its display did not answer within its deadline"
[ "$(grep -c 'stand-in X server: display :[0-9]* takes connections and never answers' "$tmp/erreurs")" -eq 3 ] ||
  echouer "the server's log is not shown for each try"
# Three tries of 5 s, each client's last look cut at the deadline, each server stopped: far
# from the minutes a client left to wait on that server would take.
[ "$duree" -le 60 ] || echouer "the start took $duree s"
verrou_libre "after a start that ended at its deadline"
echo "ok: ended at its deadline after $duree s"

# 2. Stopped (TERM) while a client waits on the server: the lock is let go and the server
# stopped.
: >"$SERVEUR_MUET_JOURNAL"
KORDAVIN_SERVEUR_X=$muet KORDAVIN_DELAI_AFFICHAGE=60 bash "$script" true 2>"$tmp/erreurs" &
demarrage=$!
attendre_connexion
kill -TERM "$demarrage"
statut=0
wait "$demarrage" || statut=$?
demarrage=""
[ "$statut" -eq 143 ] || echouer "the start stopped by TERM ended with status $statut"
verrou_libre "after a start stopped by TERM"
pid_muet=$(awk '$1 == "pid" { print $2 }' "$SERVEUR_MUET_JOURNAL")
! kill -0 "$pid_muet" 2>/dev/null || echouer "the server of a start stopped by TERM is still there"
echo "ok: stopped by TERM, nothing holds the lock"

# 3. Killed (KILL) while a client waits on the server: the client and the server are left
# behind, and neither holds the lock; it is free at once.
: >"$SERVEUR_MUET_JOURNAL"
KORDAVIN_SERVEUR_X=$muet KORDAVIN_DELAI_AFFICHAGE=60 bash "$script" true 2>"$tmp/erreurs" &
demarrage=$!
attendre_connexion
# While a client waits, the start alone has the lock file open (looked at until the same
# client is seen before and after the look: then it was there during it).
vu=""
for ((i = 0; i < 100; i++)); do
  avant=$(client_en_attente)
  qui=$(detenteurs)
  apres=$(client_en_attente)
  if [ -n "$avant" ] && [ "$avant" = "$apres" ]; then
    vu=1
    break
  fi
  sleep 0.1
done
[ -n "$vu" ] || echouer "no client seen waiting on the stand-in server"
[ "$(cut -d' ' -f1 <<<"$qui")" = "$demarrage" ] ||
  echouer "while a client waits, other processes than the start have the lock file open:
$qui"
kill -KILL "$demarrage"
{ wait "$demarrage"; } 2>/dev/null || true
demarrage=""
verrou_libre "after a start killed while its client waits"
echo "ok: killed, its client left behind does not hold the lock"

# 4. A start with the real Xvfb goes through on the same lock (the machine's own lock held
# meanwhile, so that it does not race with the other starts of the machine for a number).
statut=0
flock -o -w 300 /tmp/kordavin-affichage.lock \
  bash "$script" sh -c 'xdpyinfo >/dev/null' || statut=$?
[ "$statut" -eq 0 ] || echouer "a start with the real X server then failed (status $statut)"
echo "ok: a start with Xvfb then went through"
