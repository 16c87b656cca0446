# Translations of the shown texts, one Qt Linguist file per language in
# resources/translations ("vorndek_<language>.ts"); the source texts are the
# system's own (Korean), so Korean has none. lrelease (Debian qt6-l10n-tools)
# turns each into a .qm file, compiled in as ":/i18n/vorndek_<language>.qm".
set(VORNDEK_LANGUAGES en)

set(qt_tools_hints)
if(QT_HOST_PATH)
  list(APPEND qt_tools_hints "${QT_HOST_PATH}/${QT6_HOST_INFO_BINDIR}" "${QT_HOST_PATH}/lib/qt6/bin")
endif()
list(APPEND qt_tools_hints "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}")
find_program(VORNDEK_LRELEASE NAMES lrelease HINTS ${qt_tools_hints})
find_program(VORNDEK_LUPDATE NAMES lupdate HINTS ${qt_tools_hints})
if(NOT VORNDEK_LRELEASE)
  message(FATAL_ERROR "lrelease not found: install qt6-l10n-tools (scripts/deps.sh)")
endif()

set(translation_dir ${CMAKE_CURRENT_LIST_DIR}/translations)
set(qm_dir ${CMAKE_CURRENT_BINARY_DIR}/i18n)
file(MAKE_DIRECTORY ${qm_dir})
set(qm_files)
set(ts_files)
foreach(language IN LISTS VORNDEK_LANGUAGES)
  set(ts ${translation_dir}/vorndek_${language}.ts)
  set(qm ${qm_dir}/vorndek_${language}.qm)
  add_custom_command(OUTPUT ${qm}
    COMMAND ${VORNDEK_LRELEASE} -silent ${ts} -qm ${qm}
    DEPENDS ${ts} VERBATIM)
  list(APPEND ts_files ${ts})
  list(APPEND qm_files ${qm})
endforeach()
qt_add_resources(vorndek_resources translations PREFIX /i18n BASE ${qm_dir} FILES ${qm_files})

# The folders whose texts are translated: every folder of the system.
set(VORNDEK_TRANSLATED_FOLDERS resources platform toolkit core controls mainscreen tools screens settings
    skineditor app CACHE INTERNAL "")
set(VORNDEK_TS_DIR ${translation_dir} CACHE INTERNAL "")
set(VORNDEK_LUPDATE_OPTIONS -locations none -extensions cpp,h CACHE INTERNAL "")

# After changing a shown text or a template: cmake --build build --target
# vorndek_update_translations, then translate the new entries with Qt
# Linguist (linguist resources/translations/vorndek_<language>.ts).
if(VORNDEK_LUPDATE)
  add_custom_target(vorndek_update_translations
    COMMAND vorndek_template_texts ${CMAKE_CURRENT_LIST_DIR}/templates/texts.cpp
    COMMAND ${VORNDEK_LUPDATE} -silent -no-obsolete ${VORNDEK_LUPDATE_OPTIONS} ${VORNDEK_TRANSLATED_FOLDERS}
            -ts ${ts_files}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    VERBATIM)
endif()
