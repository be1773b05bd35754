# make uninstall PREFIX=...: cmake -DPREFIX=<prefix> -P cmake/Uninstall.cmake
# Removes the files that make install listed in <prefix>/share/kordavin/fichiers_installes.txt,
# then the program folder's emptied folders, and brings the prefix's MIME database and list
# of desktop entries up to date, and takes away the association the program wrote for the user
# who runs it. The data folder and the label files are the user's: they stay.

if(NOT PREFIX)
  message(FATAL_ERROR "Give the prefix: cmake -DPREFIX=<prefix> -P Uninstall.cmake")
endif()
get_filename_component(prefixe "${PREFIX}" ABSOLUTE)
set(liste "${prefixe}/share/kordavin/fichiers_installes.txt")
if(NOT EXISTS "${liste}")
  message(FATAL_ERROR "Kordavin is not installed under ${prefixe} (no ${liste})")
endif()

file(STRINGS "${liste}" fichiers)
foreach(f IN LISTS fichiers)
  # Only paths inside the prefix: a damaged list removes nothing outside it.
  if(f STREQUAL "" OR IS_ABSOLUTE "${f}" OR f MATCHES "(^|/)\\.\\.(/|$)")
    message(WARNING "Skipped: ${f}")
    continue()
  endif()
  if(EXISTS "${prefixe}/${f}" OR IS_SYMLINK "${prefixe}/${f}")
    message(STATUS "Removing: ${prefixe}/${f}")
    file(REMOVE "${prefixe}/${f}")
  endif()
endforeach()

# The program folder's folders, deepest first, when nothing else is left in them.
file(GLOB_RECURSE dossiers LIST_DIRECTORIES true "${prefixe}/share/kordavin/*")
list(APPEND dossiers "${prefixe}/share/kordavin")
list(SORT dossiers ORDER DESCENDING)
foreach(d IN LISTS dossiers)
  if(IS_DIRECTORY "${d}")
    file(GLOB reste "${d}/*" "${d}/.*")
    if(NOT reste)
      file(REMOVE_RECURSE "${d}")
    endif()
  endif()
endforeach()

include("${CMAKE_CURRENT_LIST_DIR}/BasesBureau.cmake")
kordavin_mettre_a_jour_bureau("${prefixe}/share")

# The association the installed program writes for its user at each start (the file type and
# a hidden entry naming the program): taken away with the program it names, so that a double
# click on a label file no longer points at a program that is gone. An association that names
# another copy of the program (a build folder, another prefix) stays.
if(DEFINED ENV{XDG_DATA_HOME} AND NOT "$ENV{XDG_DATA_HOME}" STREQUAL "")
  set(donnees_utilisateur "$ENV{XDG_DATA_HOME}")
elseif(DEFINED ENV{HOME})
  set(donnees_utilisateur "$ENV{HOME}/.local/share")
endif()
if(donnees_utilisateur)
  set(entree_utilisateur "${donnees_utilisateur}/applications/kordavin-file.desktop")
  set(type_utilisateur "${donnees_utilisateur}/mime/packages/kordavin-file.xml")
  if(EXISTS "${entree_utilisateur}")
    file(READ "${entree_utilisateur}" entree)
    string(FIND "${entree}" "${prefixe}/bin/kordavin" position)
    if(NOT position EQUAL -1)
      message(STATUS "Removing: ${entree_utilisateur}")
      file(REMOVE "${entree_utilisateur}" "${type_utilisateur}")
      kordavin_mettre_a_jour_bureau("${donnees_utilisateur}")
    endif()
  endif()
endif()
