# Translations of the viewer, included by viewer/CMakeLists.txt.
#
# The build compiles velmor_mediaplayer_<code>.ts into .qm files beside the
# viewer in bin/ and places Qt's own translations (Debian's qttranslations5-l10n)
# there too. `cmake --build build --target update_translations` runs lupdate over
# the viewer's sources, which adds new texts to the .ts files for translation.
find_package(Qt5LinguistTools 5.15 REQUIRED)

set(VELMOR_TRANSLATION_DIR ${CMAKE_CURRENT_LIST_DIR})
set(VELMOR_TS_FILES
  ${VELMOR_TRANSLATION_DIR}/velmor_mediaplayer_ko.ts
  ${VELMOR_TRANSLATION_DIR}/velmor_mediaplayer_en.ts
  ${VELMOR_TRANSLATION_DIR}/velmor_mediaplayer_ja.ts
)
set_source_files_properties(${VELMOR_TS_FILES} PROPERTIES
  OUTPUT_LOCATION ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
qt5_add_translation(VELMOR_QM_FILES ${VELMOR_TS_FILES} OPTIONS -silent)

# Debian's qt_<code>.qm only names the module catalogues it is made of, which
# are loaded from the same folder; they are placed beside it.
get_target_property(_velmor_qmake Qt5::qmake IMPORTED_LOCATION)
execute_process(COMMAND ${_velmor_qmake} -query QT_INSTALL_TRANSLATIONS
  OUTPUT_VARIABLE VELMOR_QT_TRANSLATIONS OUTPUT_STRIP_TRAILING_WHITESPACE)
set(VELMOR_QT_QM_FILES)
foreach(_code ko ja)
  if(NOT EXISTS ${VELMOR_QT_TRANSLATIONS}/qt_${_code}.qm)
    message(WARNING "qt_${_code}.qm not found in ${VELMOR_QT_TRANSLATIONS}: "
                    "run scripts/setup-deps (package qttranslations5-l10n)")
  endif()
  foreach(_catalogue qt qtbase qtscript qtmultimedia qtxmlpatterns)
    set(_source ${VELMOR_QT_TRANSLATIONS}/${_catalogue}_${_code}.qm)
    if(EXISTS ${_source})
      set(_target ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${_catalogue}_${_code}.qm)
      add_custom_command(OUTPUT ${_target}
        COMMAND ${CMAKE_COMMAND} -E copy ${_source} ${_target}
        DEPENDS ${_source} VERBATIM)
      list(APPEND VELMOR_QT_QM_FILES ${_target})
    endif()
  endforeach()
endforeach()

add_custom_target(viewer_translations ALL DEPENDS ${VELMOR_QM_FILES} ${VELMOR_QT_QM_FILES})

add_custom_target(update_translations
  COMMAND Qt5::lupdate -silent -no-obsolete -locations none -extensions cpp,h,ui
          ${CMAKE_SOURCE_DIR}/viewer -ts ${VELMOR_TS_FILES}
  VERBATIM)
