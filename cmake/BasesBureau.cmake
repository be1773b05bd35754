# kordavin_mettre_a_jour_bureau(<share folder>): brings the desktop's MIME database and list of
# desktop entries under <share folder> up to date after files were put there or taken away.
function(kordavin_mettre_a_jour_bureau share)
  find_program(KORDAVIN_UPDATE_MIME update-mime-database)
  find_program(KORDAVIN_UPDATE_DESKTOP update-desktop-database)
  if(KORDAVIN_UPDATE_MIME AND IS_DIRECTORY "${share}/mime/packages")
    execute_process(COMMAND "${KORDAVIN_UPDATE_MIME}" "${share}/mime")
  endif()
  if(KORDAVIN_UPDATE_DESKTOP AND IS_DIRECTORY "${share}/applications")
    execute_process(COMMAND "${KORDAVIN_UPDATE_DESKTOP}" -q "${share}/applications")
  endif()
endfunction()
