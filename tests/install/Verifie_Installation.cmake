# Installs the build into an empty prefix and checks that every file is where a desktop looks for
# it, the same as its source, and consistent with the others (Exec, Icon, launchable).

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE code OUTPUT_VARIABLE sortie ERROR_VARIABLE sortie)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${code}):\n${sortie}")
endif()

set(echecs "")
macro(echec texte)
  string(APPEND echecs "  ${texte}\n")
endmacro()

# Installed files that must be copies of a source file.
set(copies
  "${DATADIR}/applications/nubrik.desktop=data/nubrik.desktop"
  "${DATADIR}/metainfo/io.github.nubrik.nubrik.metainfo.xml=data/io.github.nubrik.nubrik.metainfo.xml"
  "${DATADIR}/thumbnailers/nubrik.thumbnailer=data/nubrik.thumbnailer"
  "${DATADIR}/icons/hicolor/scalable/apps/nubrik.svg=data/icons/nubrik.svg"
  "${MANDIR}/man1/nubrik.1=data/man/nubrik.1"
  "${MANDIR}/man1/nubrik-info.1=data/man/nubrik-info.1"
)
foreach(taille 16 32 48 256)
  list(APPEND copies "${DATADIR}/icons/hicolor/${taille}x${taille}/apps/nubrik.png=data/icons/nubrik-${taille}.png")
endforeach()
foreach(paire IN LISTS copies)
  string(REPLACE "=" ";" paire "${paire}")
  list(GET paire 0 installe)
  list(GET paire 1 source)
  if(NOT EXISTS "${PREFIX}/${installe}")
    echec("missing: ${installe}")
    continue()
  endif()
  file(SHA256 "${PREFIX}/${installe}" h_installe)
  file(SHA256 "${SOURCE_DIR}/${source}" h_source)
  if(NOT h_installe STREQUAL h_source)
    echec("${installe} differs from ${source}")
  endif()
endforeach()

# Each PNG has the size of its theme folder (width and height at bytes 16 to 23 of the header).
foreach(taille 16 32 48 256)
  set(png "${PREFIX}/${DATADIR}/icons/hicolor/${taille}x${taille}/apps/nubrik.png")
  if(EXISTS "${png}")
    file(READ "${png}" entete LIMIT 24 HEX)
    string(SUBSTRING "${entete}" 0 16 signature)
    string(SUBSTRING "${entete}" 32 8 largeur)
    string(SUBSTRING "${entete}" 40 8 hauteur)
    math(EXPR largeur "0x${largeur}")
    math(EXPR hauteur "0x${hauteur}")
    if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT largeur EQUAL taille OR NOT hauteur EQUAL taille)
      echec("${png} is not a ${taille} x ${taille} PNG (${largeur} x ${hauteur})")
    endif()
  endif()
endforeach()

# Both programs, executable.
foreach(programme nubrik nubrik-info)
  set(chemin "${PREFIX}/${BINDIR}/${programme}")
  if(NOT EXISTS "${chemin}")
    echec("missing: ${BINDIR}/${programme}")
  else()
    execute_process(COMMAND test -x "${chemin}" RESULT_VARIABLE x)
    if(NOT x EQUAL 0)
      echec("${BINDIR}/${programme} is not executable")
    endif()
  endif()
endforeach()

# The entry launches an installed program and names an installed icon; the metainfo launches the entry.
set(entree "${PREFIX}/${DATADIR}/applications/nubrik.desktop")
if(EXISTS "${entree}")
  file(STRINGS "${entree}" exec REGEX "^Exec=")
  file(STRINGS "${entree}" icone REGEX "^Icon=")
  if(NOT exec STREQUAL "Exec=nubrik %f")
    echec("desktop entry: ${exec}")
  endif()
  string(REPLACE "Icon=" "" icone "${icone}")
  if(NOT EXISTS "${PREFIX}/${DATADIR}/icons/hicolor/scalable/apps/${icone}.svg")
    echec("desktop entry names the icon '${icone}', which is not installed")
  endif()
  execute_process(COMMAND "${DESKTOP_FILE_VALIDATE}" "${entree}" RESULT_VARIABLE v OUTPUT_VARIABLE m ERROR_VARIABLE m)
  if(NOT v EQUAL 0)
    echec("installed desktop entry does not validate: ${m}")
  endif()
endif()
# The thumbnailer runs an installed program, which draws a thumbnail with no display.
set(vignetteur "${PREFIX}/${DATADIR}/thumbnailers/nubrik.thumbnailer")
if(EXISTS "${vignetteur}")
  file(STRINGS "${vignetteur}" essai REGEX "^TryExec=")
  string(REPLACE "TryExec=" "" essai "${essai}")
  if(NOT EXISTS "${PREFIX}/${BINDIR}/${essai}")
    echec("the thumbnailer tries '${essai}', which is not installed")
  endif()
  set(vignette "${PREFIX}/vignette.png")
  execute_process(COMMAND env -u DISPLAY -u WAYLAND_DISPLAY "${PREFIX}/${BINDIR}/nubrik-info" --thumbnail -s 64
                          "${SOURCE_DIR}/samples/cube.stl" "${vignette}"
                  RESULT_VARIABLE v OUTPUT_VARIABLE m ERROR_VARIABLE m)
  if(NOT v EQUAL 0 OR NOT EXISTS "${vignette}")
    echec("the installed nubrik-info made no thumbnail (${v}): ${m}")
  endif()
endif()
set(metainfo "${PREFIX}/${DATADIR}/metainfo/io.github.nubrik.nubrik.metainfo.xml")
if(EXISTS "${metainfo}")
  file(READ "${metainfo}" texte)
  if(NOT texte MATCHES "<launchable type=\"desktop-id\">nubrik.desktop</launchable>")
    echec("the metainfo does not launch nubrik.desktop")
  endif()
endif()

if(echecs)
  message(FATAL_ERROR "installation into ${PREFIX}:\n${echecs}")
endif()
message(STATUS "installation into ${PREFIX}: every file in place")
