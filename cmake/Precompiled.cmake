# The tests' and the benchmarks' precompiled headers, each owned by a library of one empty file that
# also carries the settings its users compile with (a precompiled header is used only by files
# compiled as it was). Included before the game's libraries are defined: ninja starts the ready steps
# in the order they are written, and every test and benchmark waits for its header, so the headers
# come first.

# GCC before 13 leaves the standard library's own "#pragma GCC diagnostic" lines out of a
# precompiled header, so the false alarms <bits/char_traits.h> turns off for itself (array bounds and
# string lengths in std::string's copies) go off in the files that use the header. Every target with
# a precompiled header turns off the same three.
set(SKYHANGAR_PCH_OPTIONS)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  set(SKYHANGAR_PCH_OPTIONS -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)
endif()

option(SKYHANGAR_QUICK_TESTS "Compile the tests' own code for a quick build (-O1 -g1 in an optimised build)" ON)

function(skyhangar_empty_source out name)
  set(file "${CMAKE_BINARY_DIR}/${name}.cpp")
  file(CONFIGURE OUTPUT "${file}" CONTENT "// ${name}: a precompiled header and its settings, no code.\n")
  set(${out} "${file}" PARENT_SCOPE)
endfunction()

# The tests: every test file links this (PUBLIC: the same settings for the header and the files).
skyhangar_empty_source(test_settings_source skyhangar_test_settings)
add_library(skyhangar_test_settings OBJECT "${test_settings_source}")
target_include_directories(skyhangar_test_settings PUBLIC ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(skyhangar_test_settings PUBLIC skyhangar_game skyhangar_sdl GTest::gtest GTest::gmock GTest::gtest_main)
target_compile_definitions(skyhangar_test_settings PUBLIC
  SKYHANGAR_BIN="$<TARGET_FILE:skyhangar>"
  SKYHANGAR_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
# The real window's test talks to its X server itself; without the X11 client library it skips.
pkg_check_modules(X11 QUIET IMPORTED_TARGET x11)
if(X11_FOUND)
  target_link_libraries(skyhangar_test_settings PUBLIC PkgConfig::X11)
  target_compile_definitions(skyhangar_test_settings PUBLIC SKYHANGAR_HAVE_X11=1)
endif()
# The tests' own code is compiled for a quick build rather than quick code: the game under test keeps
# the build type's optimisation and debugging information (and a Debug build, the sanitizers', is
# left as it is). Backtraces keep their functions and lines; for a debugger's view of a test's local
# variables, configure with -DSKYHANGAR_QUICK_TESTS=OFF.
if(SKYHANGAR_QUICK_TESTS)
  target_compile_options(skyhangar_test_settings PUBLIC $<$<CONFIG:RelWithDebInfo,Release,MinSizeRel>:-O1 -g1>)
endif()
target_compile_options(skyhangar_test_settings PUBLIC ${SKYHANGAR_PCH_OPTIONS})
# What nearly every test includes.
target_precompile_headers(skyhangar_test_settings PRIVATE
  <gtest/gtest.h> <gmock/gmock.h>
  <algorithm> <chrono> <cmath> <filesystem> <fstream> <functional> <map> <memory> <optional> <set>
  <sstream> <string> <string_view> <vector>
  "${CMAKE_SOURCE_DIR}/src/platform/scene/Scene.h" "${CMAKE_SOURCE_DIR}/src/platform/scene/Widgets.h"
  "${CMAKE_SOURCE_DIR}/src/platform/store/Store.h" "${CMAKE_SOURCE_DIR}/src/core/GameManager.h"
  "${CMAKE_SOURCE_DIR}/src/scene/GameHost.h")

# The benchmarks: what most of them include.
skyhangar_empty_source(bench_settings_source bench_precompiled)
add_library(bench_precompiled OBJECT "${bench_settings_source}")
target_link_libraries(bench_precompiled PUBLIC skyhangar_game skyhangar_sdl benchmark::benchmark)
target_compile_options(bench_precompiled PRIVATE ${SKYHANGAR_PCH_OPTIONS})
target_precompile_headers(bench_precompiled PRIVATE
  <benchmark/benchmark.h> <chrono> <filesystem> <memory> <string> <vector>
  "${CMAKE_SOURCE_DIR}/src/platform/store/Store.h" "${CMAKE_SOURCE_DIR}/src/core/GameManager.h"
  "${CMAKE_SOURCE_DIR}/src/scene/GameHost.h")
