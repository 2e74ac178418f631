# Installation, laid out as a Debian tool is: the program in bin/, its two
# modules in a directory of their own under lib/, the manual page, the bash
# completion and the documents under share/.
include(GNUInstallDirs)

# The installed program looks for its modules at ../lib/scenario-compiler
# from its own real directory (kInstalledModuleDir in src/platform/plugin.h),
# so these two places are fixed, whatever the prefix.
set(SC_PROGRAM_INSTALL_DIR bin)
set(SC_MODULE_INSTALL_DIR lib/scenario-compiler)
set(SC_DOC_INSTALL_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/scenario-compiler)

install(TARGETS scenario-compiler RUNTIME DESTINATION ${SC_PROGRAM_INSTALL_DIR})
if(SC_MODULES)
  install(TARGETS ${SC_MODULES} LIBRARY DESTINATION ${SC_MODULE_INSTALL_DIR})
endif()

# Debian keeps manual pages compressed, without a time stamp in the header.
set(SC_MAN_PAGE ${CMAKE_SOURCE_DIR}/dist/scenario-compiler.1)
set(SC_MAN_PAGE_GZ ${CMAKE_BINARY_DIR}/scenario-compiler.1.gz)
add_custom_command(OUTPUT ${SC_MAN_PAGE_GZ}
                   COMMAND gzip -9 -n -c ${SC_MAN_PAGE} > ${SC_MAN_PAGE_GZ}
                   DEPENDS ${SC_MAN_PAGE}
                   COMMENT "Compressing the manual page")
add_custom_target(man_page ALL DEPENDS ${SC_MAN_PAGE_GZ})
# Building the program alone (scripts/run.sh) must leave all an install needs.
add_dependencies(scenario-compiler man_page)
install(FILES ${SC_MAN_PAGE_GZ} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

install(FILES dist/scenario-compiler.bash
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/bash-completion/completions
        RENAME scenario-compiler)
install(FILES README.md DESTINATION ${SC_DOC_INSTALL_DIR})
install(DIRECTORY docs DESTINATION ${SC_DOC_INSTALL_DIR})
# The README and docs/authoring.md link to ../examples from beside them.
install(DIRECTORY examples DESTINATION ${SC_DOC_INSTALL_DIR})
# The editor set-up (docs/editors.md says how to use it).
install(DIRECTORY editors DESTINATION ${SC_DOC_INSTALL_DIR})

if(SC_TESTS)
  set(SC_INSTALL_TEST_ENV
      SC_WITH_WINDOW=$<BOOL:${FLTK_FOUND}> SC_WITH_DRAWING=$<BOOL:${CAIRO_FOUND}>)
  # The page renders without a single warning from the formatter.
  add_test(NAME man_page
           COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install/man_page_test.sh ${SC_MAN_PAGE})
  # The manual page and the completion know every command and option the
  # program's own help lists.
  add_test(NAME command_line_docs
           COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install/command_line_docs_test.sh
                   $<TARGET_FILE:scenario-compiler> ${SC_MAN_PAGE}
                   ${CMAKE_SOURCE_DIR}/dist/scenario-compiler.bash)
  add_test(NAME installed_program
           COMMAND ${CMAKE_COMMAND} -E env ${SC_INSTALL_TEST_ENV} CMAKE=${CMAKE_COMMAND}
                   bash ${CMAKE_SOURCE_DIR}/tests/install/installed_program_test.sh
                   ${CMAKE_BINARY_DIR})
  # Both tests install the build, and an install rewrites the build's
  # install_manifest.txt.
  set_tests_properties(installed_program PROPERTIES RESOURCE_LOCK install_manifest)
  # A build of its own from a copy of the tree: once, in the release build.
  if(NOT SC_SANITIZE)
    add_test(NAME readme_sequence
             COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install/readme_sequence_test.sh
                     ${CMAKE_SOURCE_DIR})
    set_tests_properties(readme_sequence PROPERTIES TIMEOUT 900)
  endif()
  if(FLTK_FOUND)
    add_test(NAME installed_window
             COMMAND ${CMAKE_COMMAND} -E env CMAKE=${CMAKE_COMMAND}
                     bash ${CMAKE_SOURCE_DIR}/tests/install/installed_window_test.sh
                     ${CMAKE_BINARY_DIR})
    set_tests_properties(installed_window PROPERTIES
                         RESOURCE_LOCK install_manifest SKIP_RETURN_CODE 77 TIMEOUT 120)
  endif()
endif()
