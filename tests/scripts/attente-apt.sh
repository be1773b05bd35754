#!/usr/bin/env bash
# The wait of scripts/install-deps.sh for another package manager, with scratch lock files, a
# stand-in apt-get (apt-get-factice.sh) and a holder that takes and lets go of a lock in a loop:
# apt-get failing on the lock is tried again until the deadline, which ends the install with
# its message; apt-get failing for another cause ends it at once with apt-get's words; apt-get
# is given the time left as its own lock time-out; nothing runs when every package is there.
# The real apt-get is never run: the stand-in is always given, and the package list is one
# package that is not installed (or ones that are).
# Usage: attente-apt.sh <source folder>
set -euo pipefail

source=$1
script=$source/scripts/install-deps.sh
tmp=$(mktemp -d)
mkdir -p "$tmp/lists" "$tmp/dpkg"
verrou=$tmp/lists/lock
: >"$verrou"
: >"$tmp/dpkg/lock-frontend"
export KORDAVIN_VERROUS_APT=$verrou:$tmp/dpkg/lock-frontend
export KORDAVIN_APT_GET=$source/tests/scripts/apt-get-factice.sh
export KORDAVIN_PAQUETS=kordavin-paquet-absent
export APT_FACTICE_JOURNAL=$tmp/apt-get.log
detenteur=""

nettoyer() {
  [ -z "$detenteur" ] || { kill "$detenteur" 2>/dev/null || true; wait "$detenteur" 2>/dev/null || true; }
  rm -rf "$tmp"
}
trap nettoyer EXIT

echouer() {
  echo "FAIL: $*" >&2
  exit 1
}

# Another package manager: takes the lock for 0.05 s, lets it go for 0.95 s, again and again.
detenir() {
  (
    trap 'exit 0' TERM
    while true; do
      flock "$verrou" sleep 0.05
      sleep 0.95
    done
  ) &
  detenteur=$!
}

# Runs the install with the stand-in in the given mode; sets $statut, $duree, $erreurs.
installer() {
  : >"$APT_FACTICE_JOURNAL"
  local debut=$SECONDS
  statut=0
  APT_FACTICE_MODE=$1 timeout -k 5 60 bash "$script" >"$tmp/sortie" 2>"$tmp/erreurs" || statut=$?
  duree=$((SECONDS - debut))
  erreurs=$(cat "$tmp/erreurs")
  echo "--- mode $1: status $statut after $duree s; apt-get run $(wc -l <"$APT_FACTICE_JOURNAL") times"
  cat "$tmp/erreurs"
  [ "$statut" -ne 124 ] || echouer "the install (mode $1) had not ended after 60 s"
}

# The lock time-outs given to apt-get, one a line, in order.
delais_donnes() {
  sed -n 's/^-o DPkg::Lock::Timeout=\([0-9]*\) .*/\1/p' "$APT_FACTICE_JOURNAL"
}

# Every run of apt-get had a lock time-out, at most the whole wait, never growing, and none
# was started past the deadline (a time-out of 0).
delais_decroissants() {
  local precedent=$1 d
  [ "$(delais_donnes | wc -l)" -eq "$(wc -l <"$APT_FACTICE_JOURNAL")" ] ||
    echouer "a run of apt-get without its lock time-out: $(cat "$APT_FACTICE_JOURNAL")"
  for d in $(delais_donnes); do
    [ "$d" -le "$precedent" ] || echouer "apt-get's lock time-outs grow: $(delais_donnes | tr '\n' ' ')"
    [ "$d" -ge 1 ] || echouer "apt-get was run past the deadline: $(delais_donnes | tr '\n' ' ')"
    precedent=$d
  done
}

detenir

# 1. apt-get fails on the lock again and again, its holder gone each time its failure is read:
# tried again until the deadline (6 s from the script's start), then the deadline's message.
export KORDAVIN_ATTENTE_APT=6
installer verrou
[ "$statut" -eq 1 ] || echouer "the install ended with status $statut, not at its deadline"
grep -q 'package locks after 6 s\|package locks for 6 s' <<<"$erreurs" ||
  echouer "the install did not say that the package locks stayed taken for 6 s"
[ "$(wc -l <"$APT_FACTICE_JOURNAL")" -ge 2 ] || echouer "apt-get failing on the lock was not tried again"
grep -qv '^-o DPkg::Lock::Timeout=[0-9]* update -q$' "$APT_FACTICE_JOURNAL" &&
  echouer "apt-get ran past its failing update: $(cat "$APT_FACTICE_JOURNAL")"
delais_decroissants 6
[ "$duree" -ge 5 ] || echouer "the install gave up after $duree s, before its deadline of 6 s"
# The deadline plus the last look at the locks and the last run of apt-get, on a loaded machine.
[ "$duree" -le 30 ] || echouer "the install took $duree s for a deadline of 6 s"
echo "ok: ended at its deadline"

# 2. apt-get fails for another cause while the holder comes and goes: at once, with its words.
export KORDAVIN_ATTENTE_APT=60
installer autre
[ "$statut" -eq 100 ] || echouer "the install ended with status $statut, not apt-get's 100"
grep -q 'E: Unable to locate package kordavin-paquet-absent' <<<"$erreurs" ||
  echouer "apt-get's words are not shown"
[ "$(wc -l <"$APT_FACTICE_JOURNAL")" -eq 1 ] || echouer "apt-get failing for another cause was tried again"
! grep -q 'package locks' <<<"$erreurs" || echouer "a failure for another cause reported as a lock held"
delais_decroissants 60
echo "ok: another failure ends the install at once"

kill "$detenteur"
wait "$detenteur" 2>/dev/null || true
detenteur=""

# 3. Locks free: update, then install, each with the time left as its lock time-out.
installer ok
[ "$statut" -eq 0 ] || echouer "the install ended with status $statut"
[ "$(wc -l <"$APT_FACTICE_JOURNAL")" -eq 2 ] || echouer "apt-get ran $(wc -l <"$APT_FACTICE_JOURNAL") times, not twice"
grep -q '^-o DPkg::Lock::Timeout=[0-9]* install -y -q --no-install-recommends kordavin-paquet-absent$' "$APT_FACTICE_JOURNAL" ||
  echouer "the missing package was not installed: $(cat "$APT_FACTICE_JOURNAL")"
delais_decroissants 60
echo "ok: installs with the time left as apt-get's lock time-out"

# 4. Every package there: nothing runs.
KORDAVIN_PAQUETS="bash coreutils" installer ok
[ "$statut" -eq 0 ] || echouer "the install with every package there ended with status $statut"
[ ! -s "$APT_FACTICE_JOURNAL" ] || echouer "apt-get ran with every package there"
echo "ok: nothing to do"
