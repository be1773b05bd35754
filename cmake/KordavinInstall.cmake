# Installation under a prefix (make install PREFIX=..., that is cmake --install --prefix):
#
#   <prefix>/bin/kordavin                                   the program
#   <prefix>/bin/kordavin-lecteur-xls                       its .xls reader, found beside it
#   <prefix>/share/kordavin/                                its program folder
#   <prefix>/share/applications/kordavin.desktop            the desktop entry
#   <prefix>/share/mime/packages/kordavin-file.xml          the type of label files (*.sgh)
#   <prefix>/share/icons/hicolor/<size>/apps/kordavin.png   the icon
#
# The program finds its program folder at <folder of the program>/../share/kordavin/, as in
# the build folder: the two folder names are fixed here, whatever GNUInstallDirs would say.
# The list of installed files is kept in the program folder for make uninstall
# (cmake/Uninstall.cmake), which thus needs no build folder.

install(TARGETS kordavin kordavin-lecteur-xls RUNTIME DESTINATION bin)
install(DIRECTORY resources/program/ DESTINATION share/kordavin)
install(DIRECTORY resources/donnees/ DESTINATION share/kordavin/donnees)
install(DIRECTORY resources/icons/ DESTINATION share/kordavin/icons)
install(FILES resources/desktop/kordavin-file.xml DESTINATION share/mime/packages)
install(DIRECTORY resources/desktop/hicolor DESTINATION share/icons)

# The desktop entry names the installed program by its full path (known at install time
# only); then the list of installed files; then the desktop's caches of the prefix.
install(CODE "set(KORDAVIN_DESKTOP_IN \"${CMAKE_SOURCE_DIR}/resources/desktop/kordavin.desktop.in\")
set(KORDAVIN_DESKTOP_OUT \"${CMAKE_BINARY_DIR}/kordavin.desktop\")")
install(SCRIPT cmake/InstallDesktop.cmake)
