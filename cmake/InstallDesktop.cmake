# Run by cmake --install (see KordavinInstall.cmake): writes the desktop entry with the full
# path of the installed program, writes the list of installed files into the program folder,
# and, when installing for real (no DESTDIR), brings the prefix's MIME database and list of
# desktop entries up to date so that label files open with the program at once.

set(prefixe "${CMAKE_INSTALL_PREFIX}")
set(programme "${prefixe}/bin/kordavin")

# Exec: the path as it is when it holds only plain characters (xdg-open of xdg-utils reads
# no quotes there); otherwise quoted as desktop entries quote an argument ('"', '`', '$' and
# '\' take a backslash, '%' is doubled), then the backslashes doubled once more for the
# string value.
if(programme MATCHES "^[A-Za-z0-9/._+,:@=-]+$")
  set(KORDAVIN_EXEC "${programme}")
else()
  set(exec "${programme}")
  string(REPLACE "\\" "\\\\" exec "${exec}")
  string(REPLACE "\"" "\\\"" exec "${exec}")
  string(REPLACE "`" "\\`" exec "${exec}")
  string(REPLACE "$" "\\$" exec "${exec}")
  string(REPLACE "%" "%%" exec "${exec}")
  set(exec "\"${exec}\"")
  string(REPLACE "\\" "\\\\" KORDAVIN_EXEC "${exec}")
endif()
configure_file("${KORDAVIN_DESKTOP_IN}" "${KORDAVIN_DESKTOP_OUT}" @ONLY)
file(INSTALL DESTINATION "${prefixe}/share/applications" TYPE FILE FILES "${KORDAVIN_DESKTOP_OUT}")

# The installed files, relative to the prefix, the list itself included.
set(liste "share/kordavin/fichiers_installes.txt")
set(racine "$ENV{DESTDIR}${prefixe}/")
set(lignes "${liste}\n")
foreach(f IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
  string(FIND "${f}" "${racine}" debut)
  if(debut EQUAL 0)
    string(LENGTH "${racine}" n)
    string(SUBSTRING "${f}" ${n} -1 f)
  endif()
  string(APPEND lignes "${f}\n")
endforeach()
file(WRITE "${racine}${liste}" "${lignes}")
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${racine}${liste}")

if("$ENV{DESTDIR}" STREQUAL "")
  include("${CMAKE_CURRENT_LIST_DIR}/BasesBureau.cmake")
  kordavin_mettre_a_jour_bureau("${prefixe}/share")
endif()
