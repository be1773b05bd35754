#!/usr/bin/env bash
# Runs a command on a virtual X display of 1366 x 768 pixels with a window manager (openbox):
# the desktop a user has, where the manager, not the program alone, decides where a window
# opens. The display and the manager end with the command; its exit code is returned.
set -euo pipefail

if [ "${1:-}" != "--dans-xvfb" ]; then
  exec xvfb-run -a -s "-screen 0 1366x768x24 -nolisten tcp" bash "$0" --dans-xvfb "$@"
fi
shift

openbox --sm-disable >/dev/null 2>&1 &
gestionnaire=$!
trap 'kill "$gestionnaire" 2>/dev/null || true; wait "$gestionnaire" 2>/dev/null || true' EXIT

# The manager is in place once it names itself on the root window (at most 10 s).
for _ in $(seq 100); do
  if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then break; fi
  sleep 0.1
done
if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
  echo "the window manager did not start on $DISPLAY" >&2
  exit 1
fi

export QT_QPA_PLATFORM=xcb
export KORDAVIN_TEST_BUREAU=1
"$@"
