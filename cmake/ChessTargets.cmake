# Helpers that give every test, fuzz and benchmark target the same shape.
include(GoogleTest)

# chess_test(NAME <binary> SOURCES ... LIBS ... [SLOW] [LAUNCHER <script>])
# One GoogleTest binary; SLOW labels all its tests "slow" so the default run skips them.
# LAUNCHER runs the binary through a script (window tests: a virtual display).
function(chess_test)
  cmake_parse_arguments(T "SLOW" "NAME;LAUNCHER" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest_main)
  if(T_LAUNCHER)
    set_target_properties(${T_NAME} PROPERTIES CROSSCOMPILING_EMULATOR ${T_LAUNCHER})
  endif()
  set(labels ${T_NAME})
  if(T_SLOW)
    list(APPEND labels slow)
  endif()
  # Listed after each build: CMake 3.25's PRE_TEST mode can write an include
  # file that includes itself, which silently drops the binary's tests.
  gtest_discover_tests(${T_NAME}
    DISCOVERY_TIMEOUT 60
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    PROPERTIES LABELS "${labels}" ENVIRONMENT "CHESS_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endfunction()

# chess_window_test(NAME <binary> SOURCES ... LIBS ...): a test binary that opens
# windows; it runs on its own Xvfb display with Mesa's software GL, both when CTest
# lists its tests and when it runs them, and saves screenshots to <build>/screenshots/.
function(chess_window_test)
  cmake_parse_arguments(W "" "NAME" "SOURCES;LIBS" ${ARGN})
  chess_test(NAME ${W_NAME}
    SOURCES ${W_SOURCES} ${PROJECT_SOURCE_DIR}/tests/platform/render/WindowFixture.cpp
    LIBS ${W_LIBS} platform_render
    LAUNCHER ${PROJECT_SOURCE_DIR}/tests/platform/render/with_display.sh)
  target_compile_definitions(${W_NAME} PRIVATE CHESS_SCREENSHOT_DIR="${CMAKE_BINARY_DIR}/screenshots")
endfunction()

# chess_fuzz(NAME <fuzz_x> SOURCES ... LIBS ...): built only in the clang fuzz tree.
function(chess_fuzz)
  cmake_parse_arguments(F "" "NAME" "SOURCES;LIBS" ${ARGN})
  if(NOT CHESS_FUZZ)
    return()
  endif()
  add_executable(${F_NAME} ${F_SOURCES})
  target_link_libraries(${F_NAME} PRIVATE ${F_LIBS})
  target_link_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
  set_target_properties(${F_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  add_dependencies(fuzz_targets ${F_NAME})
endfunction()

# chess_bench(NAME <bench_x> SOURCES ... LIBS ...): a Google Benchmark binary.
function(chess_bench)
  cmake_parse_arguments(B "" "NAME" "SOURCES;LIBS" ${ARGN})
  if(CHESS_FUZZ)
    return()
  endif()
  add_executable(${B_NAME} ${B_SOURCES})
  target_link_libraries(${B_NAME} PRIVATE ${B_LIBS} benchmark::benchmark)
endfunction()

# Adds every immediate sub-folder of the current folder that has a CMakeLists.txt,
# in name order, so that a folder of independent pieces needs no central list.
function(chess_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
