# The game in the player's language, from po/: the program's messages as .mo files (staged in
# the ready-to-run folder's locale/ and installed under share/locale), the desktop entry and the
# AppStream metadata merged with their translations by msgfmt, and the man page translated by
# po4a. Included by packaging/CMakeLists.txt, whose folders and generated files it uses.
find_program(MSGFMT_PROGRAM msgfmt)
find_program(PO4A_PROGRAM po4a)
if(NOT MSGFMT_PROGRAM OR NOT PO4A_PROGRAM)
    message(FATAL_ERROR "msgfmt or po4a is missing; scripts/test installs gettext and po4a")
endif()

set(po_folder ${PROJECT_SOURCE_DIR}/po)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${po_folder}/LINGUAS)
file(STRINGS ${po_folder}/LINGUAS linguas REGEX "^[^#]")
set(MORVANE_LANGUAGES)
foreach(line IN LISTS linguas)
    string(STRIP "${line}" language)
    if(language)
        list(APPEND MORVANE_LANGUAGES ${language})
    endif()
endforeach()
set(po_files)
foreach(language IN LISTS MORVANE_LANGUAGES)
    list(APPEND po_files ${po_folder}/${language}.po)
endforeach()

# The messages: the program finds locale/ beside itself in the build, share/locale installed.
set(translations)
foreach(language IN LISTS MORVANE_LANGUAGES)
    set(mo ${MORVANE_GAME_DIR}/locale/${language}/LC_MESSAGES/morvane.mo)
    add_custom_command(
        OUTPUT ${mo}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${MORVANE_GAME_DIR}/locale/${language}/LC_MESSAGES
        COMMAND ${MSGFMT_PROGRAM} --check -o ${mo} ${po_folder}/${language}.po
        DEPENDS ${po_folder}/${language}.po
        COMMENT "Building the ${language} messages"
        VERBATIM)
    list(APPEND translations ${mo})
    install(FILES ${mo} DESTINATION ${CMAKE_INSTALL_LOCALEDIR}/${language}/LC_MESSAGES)
endforeach()

# The menu entry and the metadata, each one file holding every language.
set(desktop ${generated}/${MORVANE_ID}.desktop)
# The tests read the entry's commands.
set(MORVANE_DESKTOP_ENTRY ${desktop} CACHE INTERNAL "the built desktop entry")
add_custom_command(
    OUTPUT ${desktop}
    COMMAND ${MSGFMT_PROGRAM} --desktop --template=${CMAKE_CURRENT_SOURCE_DIR}/${MORVANE_ID}.desktop.in
        -d ${po_folder} -o ${desktop}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${MORVANE_ID}.desktop.in ${po_files} ${po_folder}/LINGUAS
    COMMENT "Merging the translations into the desktop entry"
    VERBATIM)
set(metainfo ${generated}/${MORVANE_ID}.metainfo.xml)
add_custom_command(
    OUTPUT ${metainfo}
    COMMAND ${MSGFMT_PROGRAM} --xml --template=${generated}/english/${MORVANE_ID}.metainfo.xml
        -d ${po_folder} -o ${metainfo}
    DEPENDS ${generated}/english/${MORVANE_ID}.metainfo.xml ${po_files} ${po_folder}/LINGUAS
    COMMENT "Merging the translations into the AppStream metadata"
    VERBATIM)
list(APPEND translations ${desktop} ${metainfo})

# The man pages: po4a writes each language's page with CMake's placeholders still in, and they
# are filled in as the English page is. po4a leaves the .po files alone (--no-update) and is made to write
# every page (--force), since with the catalogues outside its output folder it would otherwise
# take an old page for a current one.
set(man_po_folder ${po_folder}/man)
set(man_sources)
set(man_pages)
foreach(language IN LISTS MORVANE_LANGUAGES)
    list(APPEND man_sources ${generated}/man/${language}/morvane.6.in)
    list(APPEND man_pages ${generated}/man/${language}/morvane.6)
endforeach()
file(GLOB man_translation_files ${man_po_folder}/*.po ${man_po_folder}/*.add)
add_custom_command(
    OUTPUT ${man_sources}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${generated}/man
    COMMAND ${PO4A_PROGRAM} --quiet --no-update --force --srcdir ${PROJECT_SOURCE_DIR}
        --destdir ${generated}/man ${man_po_folder}/po4a.cfg
    DEPENDS ${man_po_folder}/po4a.cfg ${man_translation_files} ${CMAKE_CURRENT_SOURCE_DIR}/morvane.6.in
    COMMENT "Translating the man page"
    VERBATIM)
foreach(language IN LISTS MORVANE_LANGUAGES)
    set(page ${generated}/man/${language}/morvane.6)
    add_custom_command(
        OUTPUT ${page}
        COMMAND ${CMAKE_COMMAND} -DINPUT=${page}.in -DOUTPUT=${page}
            -DMORVANE_RELEASE_DATE=${MORVANE_RELEASE_DATE} -DPROJECT_VERSION=${PROJECT_VERSION}
            -DMORVANE_FULL_GAMEDATADIR=${MORVANE_FULL_GAMEDATADIR}
            -DMORVANE_FULL_PROGRAMDIR=${MORVANE_FULL_PROGRAMDIR}
            -P ${CMAKE_CURRENT_SOURCE_DIR}/FillIn.cmake
        DEPENDS ${page}.in ${CMAKE_CURRENT_SOURCE_DIR}/FillIn.cmake
        VERBATIM)
    install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/${language}/man6)
endforeach()
list(APPEND translations ${man_pages})

add_custom_target(morvane_translations ALL DEPENDS ${translations})
add_dependencies(morvane morvane_translations)
