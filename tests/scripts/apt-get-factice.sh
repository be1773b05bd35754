#!/usr/bin/env bash
# A stand-in for apt-get, for the test of scripts/install-deps.sh. It notes its arguments, a
# line a run, in APT_FACTICE_JOURNAL, then gives one answer, at once. The answer is the first
# line of the file APT_FACTICE_REPONSES, which the run takes away (when the file is given and
# holds a line), else APT_FACTICE_MODE:
#   verrou      fails on a lock another process holds, as apt-get update does (older words);
#   tenu        the same in newer words ("It is held by process");
#   frontal     fails on dpkg's frontend lock that another process holds;
#   permission  fails on a lock file it may not open ("13: Permission denied");
#   racine      fails on dpkg's frontend lock for want of root ("are you root?");
#   autre       fails for another cause;
#   ok          succeeds.
set -euo pipefail

echo "$*" >>"$APT_FACTICE_JOURNAL"
verrou=${KORDAVIN_VERROUS_APT%%:*}
frontal=${KORDAVIN_VERROUS_APT##*:}
reponse=$APT_FACTICE_MODE
if [ -n "${APT_FACTICE_REPONSES:-}" ] && [ -s "$APT_FACTICE_REPONSES" ]; then
  reponse=$(head -n 1 "$APT_FACTICE_REPONSES")
  sed -i 1d "$APT_FACTICE_REPONSES"
fi
case "$reponse" in
  verrou)
    echo "E: Could not get lock $verrou - open (11: Resource temporarily unavailable)" >&2
    echo "E: Unable to lock directory ${verrou%/*}/" >&2
    exit 100
    ;;
  tenu)
    echo "E: Could not get lock $verrou. It is held by process 4242 (apt-get)" >&2
    echo "N: Be aware that removing the lock file is not a solution and may break your system." >&2
    echo "E: Unable to lock directory ${verrou%/*}/" >&2
    exit 100
    ;;
  frontal)
    echo "E: Could not get lock $frontal. It is held by process 4243 (unattended-upgr)" >&2
    echo "E: Unable to acquire the dpkg frontend lock ($frontal), is another process using it?" >&2
    exit 100
    ;;
  permission)
    echo "E: Could not open lock file $verrou - open (13: Permission denied)" >&2
    echo "E: Unable to lock directory ${verrou%/*}/" >&2
    exit 100
    ;;
  racine)
    echo "E: Could not open lock file $frontal - open (13: Permission denied)" >&2
    echo "E: Unable to acquire the dpkg frontend lock ($frontal), are you root?" >&2
    exit 100
    ;;
  autre)
    echo "E: Unable to locate package kordavin-paquet-absent" >&2
    exit 100
    ;;
  ok)
    exit 0
    ;;
  *)
    echo "stand-in apt-get: unknown answer '$reponse'" >&2
    exit 2
    ;;
esac
