#!/usr/bin/env bash
# A stand-in for apt-get, for the test of scripts/install-deps.sh. It notes its arguments, a
# line a run, in APT_FACTICE_JOURNAL, then as APT_FACTICE_MODE says:
#   verrou  fails on the package lock as apt-get update does: it waits until the first lock of
#           KORDAVIN_VERROUS_APT is taken by another process, and says so once that process has
#           let go again (the holder is gone when the failure is read);
#   autre   fails for another cause, at once;
#   ok      succeeds.
set -euo pipefail

echo "$*" >>"$APT_FACTICE_JOURNAL"
verrou=${KORDAVIN_VERROUS_APT%%:*}
case "$APT_FACTICE_MODE" in
  verrou)
    for ((i = 0; i < 500; i++)); do
      if ! flock -n "$verrou" true; then
        until flock -n "$verrou" true; do sleep 0.01; done
        echo "E: Could not get lock $verrou - open (11: Resource temporarily unavailable)" >&2
        echo "E: Unable to lock directory ${verrou%/*}/" >&2
        exit 100
      fi
      sleep 0.01
    done
    echo "stand-in apt-get: the lock $verrou was never taken by another process" >&2
    exit 0
    ;;
  autre)
    echo "E: Unable to locate package kordavin-paquet-absent" >&2
    exit 100
    ;;
  ok)
    exit 0
    ;;
esac
