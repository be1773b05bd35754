#!/usr/bin/env bash
# Installs the program into a temporary prefix as make install does, then checks it as the
# desktop sees it: the desktop entry is valid, a label file (*.sgh) has the program's type and
# the program is that type's default, the label opens through xdg-open (the file manager's
# road) in the installed program, which finds its installed program folder; then uninstalls
# and checks that nothing of the program is left and the type is gone.
# Usage: installation.sh <build folder> <source folder>
set -euo pipefail

if [ "${1:-}" = "--dans-x" ]; then
  shift
  prefixe="$1"; etiquette="$2"; home="$3"
  # The file manager's road: xdg-open asks xdg-mime for the type and its default application,
  # then runs that desktop entry's Exec line.
  xdg-open "$etiquette" >"$home/xdg-open.log" 2>&1 &
  titre="Kordavin - v.[0-9]*\.[0-9]* - $(basename "$etiquette") - "
  fenetre=""
  for _ in $(seq 1 240); do
    arbre=$(xwininfo -root -tree 2>/dev/null || true)
    if grep -q '"Kordavin - Fichier manquant"\|"Kordavin - Erreur"' <<<"$arbre"; then
      echo "FAIL: the program shows an error window:" >&2
      grep '"Kordavin' <<<"$arbre" >&2
      break
    fi
    fenetre=$(grep -m1 "\"$titre\*\?\"" <<<"$arbre" | awk '{print $1}' || true)
    [ -n "$fenetre" ] && break
    sleep 0.5
  done
  pid=""
  if [ -n "$fenetre" ]; then
    pid=$(xprop -id "$fenetre" _NET_WM_PID | awk '{print $3}')
  fi
  if [ -z "$fenetre" ]; then
    echo "FAIL: no main window titled like '$titre' appeared; windows:" >&2
    xwininfo -root -tree | grep '"' >&2 || true
    cat "$home/xdg-open.log" >&2 || true
    # The program's message window, if it shows one, is closed with its program.
    autre=$(xwininfo -root -tree | grep -m1 '"Kordavin - ' | awk '{print $1}' || true)
    [ -n "$autre" ] && kill "$(xprop -id "$autre" _NET_WM_PID | awk '{print $3}')" 2>/dev/null
    exit 1
  fi
  # The program that opened it is the installed one.
  exe=$(readlink "/proc/$pid/exe")
  echo "opened: $(grep -m1 "\"$titre\*\?\"" <<<"$arbre" | cut -d\" -f2) ($exe, pid $pid)"
  kill "$pid"
  wait || true
  if [ "$exe" != "$prefixe/bin/kordavin" ]; then
    echo "FAIL: the window belongs to $exe, not to $prefixe/bin/kordavin" >&2
    exit 1
  fi
  exit 0
fi

build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefixe="$tmp/prefixe"
home="$tmp/home"
mkdir -p "$home/.local/share" "$home/.config" "$tmp/tmp" "$tmp/xdg-config"
mkdir -m 700 "$tmp/runtime"
echec=0
fail() { echo "FAIL: $*" >&2; echec=1; }

cmake --install "$build" --prefix "$prefixe" >"$tmp/install.log" 2>&1 || { cat "$tmp/install.log" >&2; exit 1; }

# Everything in its freedesktop place.
for f in bin/kordavin bin/kordavin-lecteur-xls share/kordavin/phrasesHP_multilingue.clp share/kordavin/Pictogrammes_SGH/exclam.jpg \
         share/kordavin/donnees/CED.clp share/kordavin/icons/document-open.png share/kordavin/aide \
         share/applications/kordavin.desktop share/mime/packages/kordavin-file.xml \
         share/icons/hicolor/48x48/apps/kordavin.png share/icons/hicolor/256x256/apps/kordavin.png \
         share/kordavin/fichiers_installes.txt; do
  [ -e "$prefixe/$f" ] || fail "$f is not installed"
done
[ -x "$prefixe/bin/kordavin" ] || fail "bin/kordavin is not executable"
[ -x "$prefixe/bin/kordavin-lecteur-xls" ] || fail "bin/kordavin-lecteur-xls is not executable"
# The program folder is the one of the build folder, file for file.
diff -rq "$build/share/kordavin" "$prefixe/share/kordavin" -x fichiers_installes.txt || fail "the program folder differs"

desktop-file-validate "$prefixe/share/applications/kordavin.desktop" || fail "desktop-file-validate"
grep -qxF "Exec=$prefixe/bin/kordavin %f" "$prefixe/share/applications/kordavin.desktop" ||
  fail "Exec does not name the installed program: $(grep ^Exec= "$prefixe/share/applications/kordavin.desktop")"
# A prefix with a blank and a quote: the program's path is quoted in Exec, as the desktop
# entry's rules say, and the entry stays valid.
autre="$tmp/pré \"fixe\" 2"
cmake --install "$build" --prefix "$autre" >"$tmp/install2.log" 2>&1 || { cat "$tmp/install2.log" >&2; exit 1; }
desktop-file-validate "$autre/share/applications/kordavin.desktop" || fail "desktop-file-validate, quoted Exec"
grep -qxF 'Exec="'"$tmp"'/pré \\"fixe\\" 2/bin/kordavin" %f' "$autre/share/applications/kordavin.desktop" ||
  fail "quoted Exec: $(grep ^Exec= "$autre/share/applications/kordavin.desktop")"

# The desktop as a user of this prefix sees it: the installed MIME database and desktop entries
# only, a home of its own.
export HOME="$home" XDG_DATA_HOME="$home/.local/share" XDG_CONFIG_HOME="$home/.config" \
       XDG_CACHE_HOME="$home/.cache" XDG_DATA_DIRS="$prefixe/share" XDG_CONFIG_DIRS="$tmp/xdg-config" \
       TMPDIR="$tmp/tmp" XDG_RUNTIME_DIR="$tmp/runtime"
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID QT_QPA_PLATFORM DISPLAY \
      WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS

etiquette="$tmp/étiquettes/méthanol.sgh"
mkdir -p "$(dirname "$etiquette")"
cp "$source/docs/exemples/methanol.sgh" "$etiquette"

type=$(xdg-mime query filetype "$etiquette")
[ "$type" = "application/x-kordavin-file" ] || fail "xdg-mime query filetype gives '$type'"
defaut=$(xdg-mime query default application/x-kordavin-file)
[ "$defaut" = "kordavin.desktop" ] || fail "xdg-mime query default gives '$defaut'"

if [ $echec -eq 0 ]; then
  xvfb-run -a -s "-screen 0 1366x768x24" bash "$0" --dans-x "$prefixe" "$etiquette" "$home" || fail "opening the label"
  # The installed program copied its program folder's first data into the data folder.
  [ -f "$home/.local/share/Brelvane/Kordavin/CED.clp" ] || fail "the data folder did not get the program folder's data"
  # The association the program writes for its user at each start is no second menu entry, and
  # the installed program stays the type's default.
  for e in "$home/.local/share/applications/"*.desktop; do
    grep -qx "NoDisplay=true" "$e" || fail "$(basename "$e") is a second menu entry"
    desktop-file-validate "$e" || fail "desktop-file-validate $(basename "$e")"
  done
  defaut=$(xdg-mime query default application/x-kordavin-file)
  [ "$defaut" = "kordavin.desktop" ] || fail "after a start, xdg-mime query default gives '$defaut'"
fi

# make uninstall: nothing of the program is left, the label file and the data folder stay.
cmake -DPREFIX="$prefixe" -P "$source/cmake/Uninstall.cmake" >"$tmp/uninstall.log" || { cat "$tmp/uninstall.log" >&2; fail "uninstall"; }
reste=$(cd "$prefixe" && find . -type f \( -path './bin/*' -o -path './share/kordavin*' -o -name '*kordavin*' \) | sort)
[ -z "$reste" ] || fail "left after uninstall: $reste"
[ ! -e "$prefixe/share/kordavin" ] || fail "share/kordavin is left"
type=$(xdg-mime query filetype "$etiquette")
[ "$type" != "application/x-kordavin-file" ] || fail "the type is still known after uninstall"
[ -f "$etiquette" ] && [ -f "$home/.local/share/Brelvane/Kordavin/CED.clp" ] || fail "uninstall removed user files"

exit $echec
