# Installs the build into PREFIX and checks that every file a desktop needs is where it looks.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "installation failed: ${output}")
endif()

set(expected
    bin/kelvor
    bin/kelvor-console
    share/man/man1/kelvor.1.gz
    share/man/man1/kelvor-console.1.gz
    share/applications/org.kelvor.Kelvor.desktop
    share/systemd/user/kelvor-console.service
    share/metainfo/org.kelvor.Kelvor.metainfo.xml
    share/icons/hicolor/scalable/apps/org.kelvor.Kelvor.svg)
foreach(size IN LISTS ICON_SIZES)
    list(APPEND expected share/icons/hicolor/${size}x${size}/apps/org.kelvor.Kelvor.png)
endforeach()
foreach(file IN LISTS expected)
    if(NOT EXISTS ${PREFIX}/${file})
        message(FATAL_ERROR "missing after installation: ${file}")
    endif()
endforeach()

# The entry starts the program by the path it was installed to (the configured prefix, which
# --prefix does not change) and hands over what it opens.
file(READ ${PREFIX}/share/applications/org.kelvor.Kelvor.desktop entry)
if(NOT entry MATCHES "\nExec=/[^\n]*/bin/kelvor %U\n")
    message(FATAL_ERROR "the entry does not start the installed program: ${entry}")
endif()
if(NOT entry MATCHES "\nMimeType=x-scheme-handler/magnet;application/x-bittorrent;\n")
    message(FATAL_ERROR "the entry does not handle magnet links and torrent files: ${entry}")
endif()
# The service starts the installed console by its path.
file(READ ${PREFIX}/share/systemd/user/kelvor-console.service unit)
if(NOT unit MATCHES "\nExecStart=/[^\n]*/bin/kelvor-console --serve\n")
    message(FATAL_ERROR "the service does not start the installed console: ${unit}")
endif()
# The package's own files stay out of a user's installation.
if(EXISTS ${PREFIX}/share/doc/kelvor)
    message(FATAL_ERROR "the Debian documents were installed: ${PREFIX}/share/doc/kelvor")
endif()
file(REMOVE_RECURSE ${PREFIX})
