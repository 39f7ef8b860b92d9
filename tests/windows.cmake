# The unit tests of the Windows build, cross-compiled and run under wine (the
# build's crosscompiling emulator). GoogleTest is built from the sources that
# Debian's libgtest-dev ships, with the cross compiler.
set(QP_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources for the cross build")
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${QP_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

# The Windows host itself: the file layer's Win32 side and the console backend.
file(GLOB qp_win_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/windows/*_test.cpp)
qp_test(windows_host_tests SOURCES ${qp_win_sources}
  ${CMAKE_CURRENT_SOURCE_DIR}/dos/text_decoding_test.cpp DEPS qp_term qp_pc qp_dos)
# program_resources_test reads the version resource and manifest of each .exe.
string(REPLACE "/" "\\\\" qp_win_bin "Z:${CMAKE_BINARY_DIR}/bin")
target_compile_definitions(windows_host_tests PRIVATE QP_WIN_BIN="${qp_win_bin}")
target_link_libraries(windows_host_tests PRIVATE version)
add_dependencies(windows_host_tests kwqinst quipper kwansi kwinfo kwset kwsample)

# The host-neutral suites that the Windows build must pass too: screens and
# programs on the headless backend, the parsers, the key table. Suites built on
# POSIX processes, signals, modes and links, or on a PATH split on ":", stay
# with the native build.
set(qp_here ${CMAKE_CURRENT_SOURCE_DIR})
qp_test(windows_toolkit_tests
  SOURCES ${qp_here}/pc/screen_console_test.cpp
          ${qp_here}/toolkit/menu/vertical_menu_test.cpp
          ${qp_here}/toolkit/entry/entry_screen_test.cpp
          ${qp_here}/toolkit/entry/field_editor_test.cpp
          ${qp_here}/term/key_table_test.cpp
          ${qp_here}/term/cell_style_test.cpp
          ${qp_here}/term/size_notice_test.cpp
  DEPS qp_term qp_toolkit qp_headless qp_pc qp_dos)
# find_area_test drops its file from the page cache to read it from the disk
# (POSIX calls); the search itself is host-neutral and runs in the native build.
qp_test(windows_installer_tests
  SOURCES ${qp_here}/installer/options/option_fields_test.cpp
          ${qp_here}/installer/options/options_screen_test.cpp
          ${qp_here}/installer/spine/status_line_test.cpp
  DEPS qp_sample qp_installer_spine qp_installer_options qp_installer_core qp_headless
       qp_toolkit qp_pc qp_dos)
target_compile_definitions(windows_installer_tests PRIVATE QP_TEST_HELP_DIR="${CMAKE_BINARY_DIR}/bin")
add_dependencies(windows_installer_tests kwqinst_help)
qp_test(windows_sessions_tests
  SOURCES ${qp_here}/keyboard/sample/keyboard_run_test.cpp
          ${qp_here}/keyboard/sample/sample_help_test.cpp
  DEPS qp_sample qp_keyboard qp_installer_spine qp_installer_core qp_headless
       qp_toolkit qp_pc qp_dos)
target_compile_definitions(windows_sessions_tests PRIVATE QP_TEST_HELP_DIR="${CMAKE_BINARY_DIR}/bin")
add_dependencies(windows_sessions_tests kwqinst_help)
file(GLOB qp_keyboard_sources CONFIGURE_DEPENDS ${qp_here}/keyboard/*_test.cpp)
# target_test makes files read-only by mode bits; help_update_test expects its
# scratch path short enough for a message to fit on one row; keyboard_save_test
# makes the disk full with a file-size limit.
list(REMOVE_ITEM qp_keyboard_sources ${qp_here}/keyboard/target_test.cpp
     ${qp_here}/keyboard/help_update_test.cpp ${qp_here}/keyboard/keyboard_save_test.cpp)
qp_test(windows_keyboard_tests SOURCES ${qp_keyboard_sources}
  DEPS qp_keyboard qp_headless qp_pc qp_dos)
qp_test(windows_tools_tests
  SOURCES ${qp_here}/tagutil/command_line_test.cpp
          ${qp_here}/tagutil/conversion_test.cpp
          ${qp_here}/ansiview/ansi_copy_test.cpp
          ${qp_here}/ansiview/command_tail_test.cpp
          ${qp_here}/ansiview/sequence_filter_test.cpp
          ${qp_here}/ansiview/console_command_test.cpp
          ${qp_here}/programs/kwsample/kwsample_test.cpp
  DEPS qp_tagutil qp_ansiview qp_kwsample qp_dos)

# The file layer's host-neutral suites. Left with the native build:
# replace_file_test (owners, modes, symbolic and hard links, fork; the Win32
# save and each failure of its placing are in windows/dos_host_test.cpp) and
# text_decoding_test, which windows_host_tests already runs.
set(qp_dos_here ${qp_here}/dos)
qp_test(windows_dos_tests
  SOURCES ${qp_dos_here}/code_page_437_test.cpp
          ${qp_dos_here}/locale_text_test.cpp
          ${qp_dos_here}/locate_file_test.cpp
          ${qp_dos_here}/name_resolution_test.cpp
          ${qp_dos_here}/new_file_test.cpp
          ${qp_dos_here}/same_file_test.cpp
          ${qp_dos_here}/file_test.cpp
          ${qp_dos_here}/file_lock_test.cpp
          ${qp_dos_here}/drive_map_test.cpp
  DEPS qp_headless qp_pc qp_dos)
# Cases that cannot run here: symbolic links, which wine does not make
# (CreateNewFile.NeverTouches..., SameFile.FollowsNamesAndLinks...,
# File.TellsWhenItsNameLeadsElsewhere: WindowsFile.StillAtItsNameSees... has a
# replacement under the name instead); the POSIX
# separators, "/" between directories and ":" in PATH (JoinPath, LocateFile's
# two searches: WindowsPaths in windows/dos_host_test.cpp has Windows' own);
# case matching of our own in each component (ResolveName: on Windows the
# file system matches names without regard to case itself).
set_tests_properties(windows_dos_tests PROPERTIES ENVIRONMENT
  "GTEST_FILTER=-File.TellsWhenItsNameLeadsElsewhere:CreateNewFile.NeverTouchesWhatHasTheNameAlready:SameFile.FollowsNamesAndLinksToTheFileItself:JoinPath.AddsOneSeparator:LocateFile.SearchesNameThenOwnDirectoryThenPathInOrder:LocateFile.FindsLowerCaseFileInPathDirectory:ResolveName.*")

# The journal's saves and their undoing after a crash, in folders of
# non-ASCII names too. Left with the native build: journal_posix_test (a
# file-size limit for the full disk, a symbolic link at the journal's name),
# link_rule_test (symbolic links by their owners, run as root; on Windows a
# name is used as it stands, and its one host-neutral case, the wording of
# the refusals, is shared code), pending_removal_test (POSIX signals: the
# Windows side keeps nothing to remove) and file_kind_posix_test (FIFOs,
# sockets and devices by the POSIX file types).
target_sources(windows_dos_tests PRIVATE ${qp_dos_here}/journal_test.cpp
  ${qp_here}/support/left_save_file_win32.cpp)
target_sources(windows_host_tests PRIVATE ${qp_here}/support/left_save_file_win32.cpp)

# kwinfo and kwset on the library, and the tag file and kwqinst's start-up.
# Left with the native build: kwset_test.cpp (POSIX stamps with localtime_r,
# modes, a file-size limit by setrlimit and a shell pipeline of the programs;
# the .exe files' own round trips are wine_unicode_e2e and wine_editors_e2e),
# and in kwinfo_test.cpp the read-only case (nanosecond POSIX stamps), the
# FIFOs and the name a killed save left (POSIX file types, fork and signals),
# the program run through a POSIX shell in three locales, and KwinfoPathsTest
# (the paths on this machine through POSIX folders, HOME, XDG_CONFIG_HOME and
# the kwset program beside kwinfo).
qp_test(windows_reader_tests
  SOURCES ${qp_here}/programs/kwinfo/kwinfo_test.cpp
          ${qp_here}/programs/kwset/kwset_refusal_test.cpp
          ${qp_here}/programs/kwset/kwset_editor_sets_test.cpp
  DEPS qp_kwset qp_kwinfo qp_sample)
qp_test(windows_startup_tests
  SOURCES ${qp_here}/tagutil/tag_file_test.cpp
          ${qp_here}/installer/spine/startup_test.cpp
  DEPS qp_sample qp_tagutil qp_installer_spine qp_installer_core qp_headless qp_toolkit qp_pc
       qp_dos)
target_compile_definitions(windows_startup_tests PRIVATE QP_TEST_HELP_DIR="${CMAKE_BINARY_DIR}/bin")
add_dependencies(windows_startup_tests kwqinst_help)

# The console backend alone, for the tmux test of keys, blink and restoring.
add_executable(console_probe ${qp_here}/windows/console_probe.cpp)
target_include_directories(console_probe PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(console_probe PRIVATE qp_term qp_pc qp_dos qp_warnings)
set_target_properties(console_probe PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)

# End to end under wine in tmux: the programs drawn through wine's console.
# The kwqinst flows are the native build's own scripts, run on the .exe files.
list(JOIN CMAKE_CROSSCOMPILING_EMULATOR " " qp_wine)
file(GLOB qp_wine_e2e CONFIGURE_DEPENDS ${qp_here}/e2e/windows/*_e2e.sh)
foreach(script ${qp_wine_e2e} ${qp_here}/e2e/options_e2e.sh ${qp_here}/e2e/keyboard_e2e.sh
        ${qp_here}/e2e/colours_e2e.sh)
  get_filename_component(name ${script} NAME_WE)
  if(NOT name MATCHES "^wine_")
    set(name wine_${name})
  endif()
  add_test(NAME ${name} COMMAND bash ${script})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QP_BIN=${CMAKE_BINARY_DIR}/bin;QP_WINE=${qp_wine};QP_PROBE=$<TARGET_FILE:console_probe>"
    SKIP_RETURN_CODE 77
    TIMEOUT 180)
endforeach()

# The zip that ./dev windows makes, made once more into a folder of its own.
add_test(NAME windows_zip_layout COMMAND bash ${qp_here}/windows/zip_layout.sh)
set_tests_properties(windows_zip_layout PROPERTIES
  ENVIRONMENT "QP_WIN_BUILD=${CMAKE_BINARY_DIR};QP_VERSION=${PROJECT_VERSION};QP_CPACK=${CMAKE_CPACK_COMMAND};QP_CMAKE=${CMAKE_COMMAND}"
  TIMEOUT 120)

# One scripted session of every program on both builds, the files compared
# byte for byte; the native build is the one beside this (build/ by default).
set(QP_NATIVE_BUILD ${PROJECT_SOURCE_DIR}/build CACHE PATH
    "The native build whose files the Windows build's must equal")
add_subdirectory(programs/scenario ${CMAKE_BINARY_DIR}/tests/scenario)
add_test(NAME same_bytes_as_native COMMAND bash ${qp_here}/programs/scenario/compare.sh)
set_tests_properties(same_bytes_as_native PROPERTIES
  ENVIRONMENT "QP_NATIVE_BUILD=${QP_NATIVE_BUILD};QP_WIN_BUILD=${CMAKE_BINARY_DIR};QP_WINE=${qp_wine}"
  SKIP_RETURN_CODE 77
  TIMEOUT 120)
