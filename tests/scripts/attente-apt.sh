#!/usr/bin/env bash
# The wait of scripts/install-deps.sh for another package manager, with scratch lock files and a
# stand-in apt-get (apt-get-factice.sh) whose answers the test gives one run after the other.
# What is checked is what the install does with each answer it gets, never how many answers fit
# in a time, so that a busy machine (which only makes everything later) cannot change the
# outcome: apt-get failing on a lock that another process holds is tried again while the
# deadline allows; the deadline ends the wait with its message; apt-get failing for any other
# cause, a lock file it may not open included, ends the install at once with apt-get's words; a
# lock held by another process is waited for; apt-get is given the time left as its own lock
# time-out; nothing runs when every package is there.
# The real apt-get is never run: the stand-in is always given, and the package list is one
# package that is not installed (or ones that are).
# Usage: attente-apt.sh <source folder>
set -euo pipefail

source=$1
script=$source/scripts/install-deps.sh
tmp=$(mktemp -d)
mkdir -p "$tmp/lists" "$tmp/dpkg"
verrou=$tmp/lists/lock
frontal=$tmp/dpkg/lock-frontend
: >"$verrou"
: >"$frontal"
export KORDAVIN_VERROUS_APT=$verrou:$frontal
export KORDAVIN_APT_GET=$source/tests/scripts/apt-get-factice.sh
export KORDAVIN_PAQUETS=kordavin-paquet-absent
export APT_FACTICE_JOURNAL=$tmp/apt-get.log
export APT_FACTICE_REPONSES=$tmp/reponses
detenteur=""
installation=""

arreter() {
  [ -z "$1" ] || { kill "$1" 2>/dev/null || true; wait "$1" 2>/dev/null || true; }
}
nettoyer() {
  arreter "$installation"
  # The holder's own command ends with it: its file is made first.
  [ -z "$detenteur" ] || touch "$tmp/fin-3" "$tmp/fin-4"
  arreter "$detenteur"
  rm -rf "$tmp"
}
trap nettoyer EXIT

echouer() {
  echo "FAIL: $*" >&2
  exit 1
}

# Another package manager: flock takes dpkg's frontend lock and holds it until the file $1
# exists ($detenteur: its process); returns once the kernel lists the lock.
detenir() {
  flock -o "$frontal" bash -c 'until [ -e "$1" ]; do sleep 0.05; done' _ "$1" &
  detenteur=$!
  local inode
  inode=$(stat -c %i "$frontal")
  until grep -v -- '->' /proc/locks | awk -v p="$detenteur" -v i="$inode" '$5 == p && $6 ~ ":" i "$" { t = 1 } END { exit !t }'; do
    kill -0 "$detenteur" 2>/dev/null || echouer "the holder of the lock ended before taking it"
    sleep 0.05
  done
}
# The holder lets go (the file $1 made) and ends.
lacher() {
  : >"$1"
  wait "$detenteur" 2>/dev/null || true
  detenteur=""
}

# The longest an install may take here: only a hung install comes near it, whatever the load.
plafond=240

# Runs the install with the stand-in's answers given as arguments (the first for its first run,
# and so on; past them, APT_FACTICE_MODE); sets $statut, $duree, $erreurs.
installer() {
  : >"$APT_FACTICE_JOURNAL"
  printf '%s\n' "$@" >"$APT_FACTICE_REPONSES"
  [ $# -gt 0 ] || : >"$APT_FACTICE_REPONSES"
  local debut=$SECONDS
  statut=0
  timeout -k 5 "$plafond" bash "$script" >"$tmp/sortie" 2>"$tmp/erreurs" || statut=$?
  duree=$((SECONDS - debut))
  erreurs=$(cat "$tmp/erreurs")
  echo "--- answers ${*:-none} then ${APT_FACTICE_MODE:-none}: status $statut after $duree s; apt-get run $(runs) times"
  cat "$tmp/erreurs"
  [ "$statut" -ne 124 ] || echouer "the install had not ended after $plafond s"
}

runs() { wc -l <"$APT_FACTICE_JOURNAL"; }

# The commands given to apt-get, without their lock time-out, one a line, in order.
commandes() { sed 's/^-o DPkg::Lock::Timeout=[0-9]* //' "$APT_FACTICE_JOURNAL"; }

# The lock time-outs given to apt-get, one a line, in order.
delais_donnes() {
  sed -n 's/^-o DPkg::Lock::Timeout=\([0-9]*\) .*/\1/p' "$APT_FACTICE_JOURNAL"
}

# Every run of apt-get had a lock time-out, at most the whole wait, never growing, and none
# was started past the deadline (a time-out of 0) once the install had waited: only its first
# run may find the deadline passed (a machine so busy that the script's start outlasted it).
delais_decroissants() {
  local precedent=$1 d premier=1
  [ "$(delais_donnes | wc -l)" -eq "$(runs)" ] ||
    echouer "a run of apt-get without its lock time-out: $(cat "$APT_FACTICE_JOURNAL")"
  for d in $(delais_donnes); do
    [ "$d" -le "$precedent" ] || echouer "apt-get's lock time-outs grow: $(delais_donnes | tr '\n' ' ')"
    [ -n "$premier" ] || [ "$d" -ge 1 ] || echouer "apt-get was run past the deadline: $(delais_donnes | tr '\n' ' ')"
    precedent=$d
    premier=""
  done
}

# The lines the install is expected to have run, one per argument.
a_lance() {
  local attendu
  attendu=$(printf '%s\n' "$@")
  [ "$(commandes)" = "$attendu" ] ||
    echouer "apt-get ran $(commandes | tr '\n' '|'), not $(tr '\n' '|' <<<"$attendu")"
}

maj='update -q'
installation_paquet='install -y -q --no-install-recommends kordavin-paquet-absent'
export KORDAVIN_ATTENTE_APT=$plafond

# 1. Each failure on a lock that another process holds, in each of apt-get's wordings, is
# tried again (the same command), while the deadline is far: then update and install go
# through, and apt-get's words were shown.
export APT_FACTICE_MODE=ok
installer verrou tenu frontal verrou ok ok
[ "$statut" -eq 0 ] || echouer "the install ended with status $statut after failures on a held lock"
a_lance "$maj" "$maj" "$maj" "$maj" "$maj" "$installation_paquet"
grep -q "It is held by process 4242" <<<"$erreurs" || echouer "apt-get's words on the held lock are not shown"
! grep -q 'package locks' <<<"$erreurs" || echouer "the install said it stopped on the locks, and went on"
delais_decroissants "$plafond"
echo "ok: a failure on a held lock is tried again"

# 2. apt-get fails on a held lock at every run: the deadline (3 s from the script's start)
# ends the wait with its message. The install never gives up before its deadline (a loaded
# machine only makes it end later), starts no run past it, and runs nothing after the failing
# update.
export KORDAVIN_ATTENTE_APT=3
export APT_FACTICE_MODE=verrou
installer
[ "$statut" -eq 1 ] || echouer "the install ended with status $statut, not at its deadline"
grep -q 'package locks for 3 s\|package locks after 3 s' <<<"$erreurs" ||
  echouer "the install did not say that the package locks stayed taken for 3 s"
[ "$(runs)" -ge 1 ] || echouer "apt-get never ran"
[ -z "$(commandes | grep -vxF "$maj")" ] || echouer "apt-get ran past its failing update: $(commandes | tr '\n' '|')"
delais_decroissants 3
# The script's clock and this one may differ by one second at either end.
[ "$duree" -ge 2 ] || echouer "the install gave up after $duree s, before its deadline of 3 s"
echo "ok: the deadline ends the wait"

# 3. A lock held by another process all along: apt-get is not run, and the deadline's message
# names the process that holds the lock.
detenir "$tmp/fin-3"
installer
[ "$statut" -eq 1 ] || echouer "the install ended with status $statut while another process held the lock"
[ "$(runs)" -eq 0 ] || echouer "apt-get ran while another process held the lock: $(commandes | tr '\n' '|')"
grep -qF "still holds the package locks after 3 s: process $detenteur (flock)" <<<"$erreurs" ||
  echouer "the deadline's message does not name the holder $detenteur (flock)"
lacher "$tmp/fin-3"
echo "ok: a lock held all along is waited for until the deadline"

# 4. A lock held by another process until the install says it waits for it: once let go, the
# install goes through.
export KORDAVIN_ATTENTE_APT=$plafond
export APT_FACTICE_MODE=ok
detenir "$tmp/fin-4"
: >"$APT_FACTICE_JOURNAL"
: >"$APT_FACTICE_REPONSES"
# Emptied before the install starts: the words of the last case are not taken for its own.
: >"$tmp/erreurs"
(exec timeout -k 5 "$plafond" bash "$script" >"$tmp/sortie" 2>"$tmp/erreurs") &
installation=$!
until grep -q 'waiting for it to finish' "$tmp/erreurs" 2>/dev/null; do
  kill -0 "$installation" 2>/dev/null || break
  sleep 0.05
done
[ "$(runs)" -eq 0 ] || echouer "apt-get ran while another process held the lock"
lacher "$tmp/fin-4"
statut=0
wait "$installation" || statut=$?
installation=""
cat "$tmp/erreurs"
[ "$statut" -eq 0 ] || echouer "the install ended with status $statut once the lock was let go"
grep -q "Another package manager is at work (process [0-9]* (flock))" "$tmp/erreurs" ||
  echouer "the install did not say it waited for the holder"
a_lance "$maj" "$installation_paquet"
echo "ok: a lock let go is waited for"

# 5. Any failure that does not say the lock is held ends the install at once with apt-get's
# words, even when they name a lock file: another cause, a lock file apt-get may not open,
# dpkg's frontend lock refused for want of root. Tried again, these would take the whole
# deadline (60 s here) and be told as locks held by other package managers.
export KORDAVIN_ATTENTE_APT=60
for cas in "autre|E: Unable to locate package kordavin-paquet-absent" \
           "permission|E: Could not open lock file $verrou - open (13: Permission denied)" \
           "racine|are you root?"; do
  export APT_FACTICE_MODE=${cas%%|*}
  installer
  [ "$statut" -eq 100 ] || echouer "the install ($APT_FACTICE_MODE) ended with status $statut, not apt-get's 100"
  grep -qF -- "${cas#*|}" <<<"$erreurs" || echouer "apt-get's words ($APT_FACTICE_MODE) are not shown"
  [ "$(runs)" -eq 1 ] || echouer "apt-get failing with '$APT_FACTICE_MODE' was tried again"
  ! grep -q 'package locks' <<<"$erreurs" || echouer "a failure ($APT_FACTICE_MODE) reported as a lock held"
  delais_decroissants 60
done
echo "ok: any other failure ends the install at once"

# 6. Locks free: update, then install, each with the time left as its lock time-out.
export APT_FACTICE_MODE=ok
installer
[ "$statut" -eq 0 ] || echouer "the install ended with status $statut"
a_lance "$maj" "$installation_paquet"
delais_decroissants 60
echo "ok: installs with the time left as apt-get's lock time-out"

# 7. Every package there: nothing runs.
KORDAVIN_PAQUETS="bash coreutils" installer
[ "$statut" -eq 0 ] || echouer "the install with every package there ended with status $statut"
[ ! -s "$APT_FACTICE_JOURNAL" ] || echouer "apt-get ran with every package there"
echo "ok: nothing to do"
