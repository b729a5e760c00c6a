# Fails when a translation misses a text of today's sources: lupdate brings a copy of each .ts file
# up to date, and every message left unfinished (a new or changed text) or vanished (a text no
# longer in the sources) is named. kelvor_en.ts is checked for its plural forms only.
#   cmake -DLUPDATE=... -DSOURCE_LIST=... -DSOURCE_DIR=... -DWORK_DIR=... -DTS_FILES=a.ts;b.ts -P check_translations.cmake
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
set(failures 0)
foreach(ts IN LISTS TS_FILES)
    get_filename_component(name "${ts}" NAME)
    set(copy "${WORK_DIR}/${name}")
    file(COPY_FILE "${ts}" "${copy}")
    set(options -locations none -I "${SOURCE_DIR}")
    if(name STREQUAL "kelvor_en.ts")
        list(APPEND options -pluralonly)
    endif()
    execute_process(COMMAND "${LUPDATE}" ${options} "@${SOURCE_LIST}" -ts "${copy}"
        RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT status EQUAL 0)
        message(SEND_ERROR "lupdate failed on ${name}:\n${output}")
        math(EXPR failures "${failures} + 1")
        continue()
    endif()
    file(READ "${copy}" text)
    # One message per match: its source and a translation marked unfinished, vanished or obsolete.
    string(REGEX MATCHALL "<source>[^<]*</source>[^<]*(<comment>[^<]*</comment>[^<]*)?<translation type=\"(unfinished|vanished|obsolete)\""
        untranslated "${text}")
    foreach(entry IN LISTS untranslated)
        string(REGEX REPLACE "^<source>([^<]*)</source>.*type=\"([a-z]+)\"$" "\\2: \\1" entry "${entry}")
        message("${name}: ${entry}")
        math(EXPR failures "${failures} + 1")
    endforeach()
endforeach()
if(failures GREATER 0)
    message(FATAL_ERROR "${failures} message(s) need translating: update with `cmake --build build --target update_translations` and translate them (see the README).")
endif()
