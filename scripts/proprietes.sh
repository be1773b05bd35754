#!/usr/bin/env bash
# The long run of the properties (make proprietes): every CTest entry labelled "proprietes",
# with KORDAVIN_PROPRIETES=longues (each property's long number of cases), without the time
# limit of `make test`, JOBS entries side by side. The seed is KORDAVIN_PROPRIETES_GRAINE when
# set, else one drawn from the clock; each property prints its seed, cases and time, and a
# failure the shrunk case with the two variables that reproduce it.
# Usage: scripts/proprietes.sh <build folder> [jobs] [ctest regex]
set -uo pipefail
BUILD=${1:?build folder}
JOBS=${2:-1}
FILTRE=${3:-}
export KORDAVIN_PROPRIETES=longues
export KORDAVIN_PROPRIETES_GRAINE=${KORDAVIN_PROPRIETES_GRAINE:-$(( $(date +%s) % 1000000007 ))}
echo "== properties, long run: seed KORDAVIN_PROPRIETES_GRAINE=$KORDAVIN_PROPRIETES_GRAINE"
LOGS="$BUILD/proprietes-logs"
rm -rf "$LOGS"
mkdir -p "$LOGS"
# Each entry's command and environment, as CTest would run it.
mapfile -t ENTREES < <(cd "$BUILD" && ctest --show-only=json-v1 -L proprietes ${FILTRE:+-R "$FILTRE"} |
  python3 -c '
import json, shlex, sys
for t in json.load(sys.stdin)["tests"]:
    env = []
    for p in t.get("properties", []):
        if p["name"] == "ENVIRONMENT":
            env = p["value"]
    env = [e for e in env if not e.startswith("KORDAVIN_DUREE_SUITE=")]
    print(t["name"] + "\t" + " ".join(shlex.quote(e) for e in env) + "\t" + " ".join(shlex.quote(a) for a in t["command"]))
')
if [ ${#ENTREES[@]} -eq 0 ]; then
  echo "no property found in $BUILD (build the tests first)" >&2
  exit 1
fi
echec=0
courir() {
  local nom=$1 env=$2 cmd=$3 debut=$SECONDS
  if (cd "$BUILD" && eval "env $env KORDAVIN_DUREE_SUITE=86400 $cmd") > "$LOGS/$nom.log" 2>&1; then
    echo "passed  $nom ($((SECONDS - debut)) s)"
  else
    echo "FAILED  $nom ($((SECONDS - debut)) s): $LOGS/$nom.log"
    return 1
  fi
}
actifs=0
for e in "${ENTREES[@]}"; do
  IFS=$'\t' read -r nom env cmd <<<"$e"
  courir "$nom" "$env" "$cmd" &
  actifs=$((actifs + 1))
  if [ "$actifs" -ge "$JOBS" ]; then
    wait -n || echec=1
    actifs=$((actifs - 1))
  fi
done
while [ "$actifs" -gt 0 ]; do
  wait -n || echec=1
  actifs=$((actifs - 1))
done
grep -h "cases, " "$LOGS"/*.log 2>/dev/null | sed 's/^/  /'
exit $echec
