# Run by CPack on its staging folder before it builds the package, to do what Debian's helpers
# do: the programs stripped of their symbols and of the sections that only name the compiler,
# the manual pages compressed, and the package's copyright and changelog (compressed) added.

set(racine "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(NOT EXISTS "${racine}/bin/nubrik")
  # Other layouts of the staging folder, by CPack version.
  set(racine "${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
if(NOT EXISTS "${racine}/bin/nubrik")
  message(FATAL_ERROR "the staging folder ${CPACK_TEMPORARY_INSTALL_DIRECTORY} holds no bin/nubrik")
endif()

find_program(STRIP strip REQUIRED)
foreach(programme nubrik nubrik-info)
  execute_process(COMMAND "${STRIP}" --remove-section=.comment --remove-section=.note
                          "${racine}/bin/${programme}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()

find_program(GZIP gzip REQUIRED)
file(GLOB pages "${racine}/${CPACK_NUBRIK_MANDIR}/man1/*.1")
foreach(page IN LISTS pages)
  execute_process(COMMAND "${GZIP}" -9nf "${page}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()

set(doc "${racine}/${CPACK_NUBRIK_DATADIR}/doc/nubrik")
file(MAKE_DIRECTORY "${doc}")
file(COPY "${CPACK_NUBRIK_SOURCE}/copyright" DESTINATION "${doc}"
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
file(COPY "${CPACK_NUBRIK_SOURCE}/changelog" DESTINATION "${doc}"
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
execute_process(COMMAND "${GZIP}" -9nf "${doc}/changelog" COMMAND_ERROR_IS_FATAL ANY)
