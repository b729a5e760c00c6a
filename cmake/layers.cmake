# The layers (README, "Layout"), enforced by the compiler: every library compiles against an
# include root of its own in the build tree (build/layers/<layer>/) that holds, as links into the
# source tree, only the folders and files its layer may reach. An include from anywhere else,
# say a view's `#include "engine/torrent_engine.h"`, fails to compile: "No such file". Libraries
# link their root PRIVATE, so a consumer never inherits what its dependencies may reach. The
# programs, tests and benchmarks see the whole tree (their folders add the project root).
#
# kelvor_layer(<layer> <entry>...) makes the target kelvor_layer_<layer>. An entry is a folder
# (with everything under it), a file, or `<folder>/*`: the headers directly in that folder,
# without its subfolders (the model's values without the store and the views).
function(kelvor_layer layer)
    set(root ${CMAKE_BINARY_DIR}/layers/${layer})
    set(wanted)
    foreach(entry ${ARGN})
        if(entry MATCHES "^(.*)/\\*$")
            file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/${CMAKE_MATCH_1}/*.h)
        else()
            set(headers ${entry})
        endif()
        foreach(path ${headers})
            if(NOT EXISTS ${PROJECT_SOURCE_DIR}/${path})
                message(FATAL_ERROR "The layer ${layer} names ${path}, which does not exist")
            endif()
            list(APPEND wanted ${root}/${path})
            get_filename_component(parent ${root}/${path} DIRECTORY)
            file(MAKE_DIRECTORY ${parent})
            if(NOT IS_SYMLINK ${root}/${path})
                file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${path} ${root}/${path} SYMBOLIC)
            endif()
        endforeach()
    endforeach()
    # A link the layer no longer names goes (only the link, never what it points to).
    file(GLOB_RECURSE present LIST_DIRECTORIES true ${root}/*)
    foreach(path ${present})
        get_filename_component(parent ${path} DIRECTORY)
        if(IS_SYMLINK ${path} AND NOT IS_SYMLINK ${parent} AND NOT path IN_LIST wanted)
            file(REMOVE ${path})
        endif()
    endforeach()
    add_library(kelvor_layer_${layer} INTERFACE)
    target_include_directories(kelvor_layer_${layer} INTERFACE ${root})
endfunction()

# What the model's values reach: their own headers and the engine's two value types.
set(KELVOR_MODEL_VALUES model/* engine/seeding_goal.h engine/engine_error.h)

kelvor_layer(engine engine)
kelvor_layer(platform platform)
kelvor_layer(model ${KELVOR_MODEL_VALUES})
kelvor_layer(feeds ${KELVOR_MODEL_VALUES} model/feeds)
kelvor_layer(remote ${KELVOR_MODEL_VALUES} model/remote)
kelvor_layer(store model/* model/feeds model/store engine platform)
kelvor_layer(server model/* model/feeds model/store engine platform server)
kelvor_layer(ui ${KELVOR_MODEL_VALUES} model/feeds model/views model/store platform ui)
# Each view reaches the model's values and itself; the Feeds view also the feeds' port.
file(GLOB KELVOR_VIEW_FOLDERS CONFIGURE_DEPENDS LIST_DIRECTORIES true RELATIVE ${PROJECT_SOURCE_DIR}/model/views
    ${PROJECT_SOURCE_DIR}/model/views/*)
foreach(view ${KELVOR_VIEW_FOLDERS})
    if(IS_DIRECTORY ${PROJECT_SOURCE_DIR}/model/views/${view})
        set(extra)
        if(view STREQUAL "feeds")
            set(extra model/feeds)
        endif()
        kelvor_layer(view_${view} ${KELVOR_MODEL_VALUES} model/views/${view} ${extra})
    endif()
endforeach()

# What the compiler cannot see, scripts/check_layers fails the build on before the views compile
# (and the test layers_respected): includes spelled relative to the including file (`../`, or a
# path that resolves only from its folder) and includes split over lines.
file(GLOB_RECURSE KELVOR_LAYERED_SOURCES CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/engine/*.h ${PROJECT_SOURCE_DIR}/engine/*.cpp
    ${PROJECT_SOURCE_DIR}/model/*.h ${PROJECT_SOURCE_DIR}/model/*.cpp
    ${PROJECT_SOURCE_DIR}/platform/*.h ${PROJECT_SOURCE_DIR}/platform/*.cpp
    ${PROJECT_SOURCE_DIR}/server/*.h ${PROJECT_SOURCE_DIR}/server/*.cpp
    ${PROJECT_SOURCE_DIR}/ui/*.h ${PROJECT_SOURCE_DIR}/ui/*.cpp
    ${PROJECT_SOURCE_DIR}/app/*.h ${PROJECT_SOURCE_DIR}/app/*.cpp)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/layers.checked
    COMMAND ${PROJECT_SOURCE_DIR}/scripts/check_layers ${PROJECT_SOURCE_DIR}
    COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/layers.checked
    DEPENDS ${PROJECT_SOURCE_DIR}/scripts/check_layers ${KELVOR_LAYERED_SOURCES}
    COMMENT "Checking that no include is spelled relative to its file or split over lines")
add_custom_target(kelvor_layers ALL DEPENDS ${CMAKE_BINARY_DIR}/layers.checked)
