# Installation and packages. `cmake --install build` puts the three programs
# in bin/, their manual pages (gzip -9n) in share/man/man1/ and the licence
# and the changelog in share/doc/gleaner-pigeon/ under the prefix;
# `cpack -G DEB` and `cpack -G TGZ` in the build folder make the packages,
# with the programs stripped. Nothing of the tests is installed.
# The package's version is the project's (project() in the top CMakeLists);
# each program keeps its own version in its banner. The package is made
# here from its own source, so it is a native one: no Debian revision, and
# its changelog, in Debian's form, is changelog.gz.
include(GNUInstallDirs)

set(CPACK_PACKAGE_NAME gleaner-pigeon)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT
    "gleaner and pigeon developers <developers@gleaner-pigeon.example>")
set(package_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_PACKAGE_NAME})

find_program(GZIP_PROGRAM gzip REQUIRED)
set(packaged ${CMAKE_BINARY_DIR}/packaged)

# gz_file(OUTPUT SOURCE): OUTPUT is SOURCE compressed as Debian wants it:
# the best compression, and no name or time stamp inside, so the same
# source always gives the same bytes.
function(gz_file output source)
  get_filename_component(name ${output} NAME_WLE)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${packaged}/${name}
    COMMAND ${GZIP_PROGRAM} -9nf ${packaged}/${name}
    DEPENDS ${source}
    VERBATIM)
endfunction()

set(man_pages)
foreach(program gleaner pigeon pckeys)
  gz_file(${packaged}/${program}.1.gz ${CMAKE_SOURCE_DIR}/doc/${program}.1)
  list(APPEND man_pages ${packaged}/${program}.1.gz)
endforeach()
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.in
               ${packaged}/source/changelog @ONLY)
gz_file(${packaged}/changelog.gz ${packaged}/source/changelog)
add_custom_target(packaged_files ALL
                  DEPENDS ${man_pages} ${packaged}/changelog.gz)

install(TARGETS gleaner pigeon pckeys
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${package_doc_dir}
        RENAME copyright)
install(FILES ${packaged}/changelog.gz DESTINATION ${package_doc_dir})

set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "thread marker and mail merger for a TAPCIS data directory")
# Lines of at most 80 characters, as Debian's control file wants them.
set(CPACK_PACKAGE_DESCRIPTION
    "gleaner marks the new forum threads that TAPCIS left in its data
directory for TAPCIS to read in its next run; pigeon files the EasyPlex
mail received and sent into one message file per correspondent. pckeys
shows which PC key each key press of the terminal becomes.")
set(CPACK_GENERATOR "DEB;TGZ")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libstdc++6, libncursesw6, libtinfo6")
include(CPack)
