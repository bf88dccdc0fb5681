# Test, benchmark and fuzz helpers. Every test runs under ctest with the
# sanitizer settings below, the servers that browser tests start included.
set(ZQ_TEST_ENV
  "ASAN_OPTIONS=detect_leaks=1:abort_on_error=1"
  "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1")

# zq_unit_test(NAME SOURCES ... LIBS ... [ENV ...]): one GoogleTest executable
# per layer folder, its tests discovered by ctest.
function(zq_unit_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;ENV" ${ARGN})
  find_package(GTest REQUIRED)
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main zq_build_options)
  include(GoogleTest)
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
    PROPERTIES ENVIRONMENT "${ZQ_TEST_ENV};${T_ENV}"
    DISCOVERY_TIMEOUT 60)
endfunction()

# zq_glob_unit_test(NAME LIBS ... [ENV ...]): every .cpp of the calling folder
# as one test executable.
function(zq_glob_unit_test name)
  cmake_parse_arguments(T "" "" "LIBS;ENV" ${ARGN})
  file(GLOB _srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(_srcs)
    zq_unit_test(${name} SOURCES ${_srcs} LIBS ${T_LIBS} ENV ${T_ENV})
  endif()
endfunction()

# zq_browser_test(NAME <ctest name> FILE <test file> [WILL_FAIL] [TIMEOUT s]):
# a browser test (a Node module, see tests/browser/README.md) run by
# tests/browser/harness.mjs in headless Chromium. A test marked WILL_FAIL must
# fail through the page (script error, console error, failed request, bad
# status, off-server request, server fault); a fault of the harness itself
# (no Chromium, no server) still turns it red.
find_program(ZQ_NODE_EXECUTABLE node)
if(NOT ZQ_NODE_EXECUTABLE)
  # Leave the name: the browser tests then fail loudly instead of vanishing.
  set(ZQ_NODE_EXECUTABLE node)
endif()
function(zq_browser_test)
  cmake_parse_arguments(B "WILL_FAIL" "NAME;FILE;TIMEOUT" "" ${ARGN})
  if(NOT B_NAME OR NOT B_FILE)
    message(FATAL_ERROR "zq_browser_test needs NAME and FILE")
  endif()
  get_filename_component(_file ${B_FILE} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  if(NOT EXISTS ${_file})
    message(FATAL_ERROR "zq_browser_test(${B_NAME}): no file ${_file}")
  endif()
  if(NOT B_TIMEOUT)
    set(B_TIMEOUT 300)
  endif()
  set(_env ${ZQ_TEST_ENV} "ZQ_BIN_DIR=${ZQ_BIN_DIR}" "ZQ_SOURCE_DIR=${ZQ_SOURCE_ROOT}")
  if(B_WILL_FAIL)
    list(APPEND _env "ZQ_EXPECT_FAILURE=1")
  endif()
  add_test(NAME ${B_NAME}
    COMMAND ${ZQ_NODE_EXECUTABLE} ${ZQ_SOURCE_ROOT}/tests/browser/harness.mjs ${_file}
    WORKING_DIRECTORY ${ZQ_SOURCE_ROOT})
  set_tests_properties(${B_NAME} PROPERTIES
    ENVIRONMENT "${_env}"
    LABELS browser
    TIMEOUT ${B_TIMEOUT}
    WILL_FAIL ${B_WILL_FAIL})
endfunction()

# zq_benchmark(NAME SOURCES ... LIBS ...): one Google Benchmark program; built
# by the release configuration (ZQ_BUILD_BENCH), never run by the tests.
function(zq_benchmark name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} benchmark::benchmark benchmark::benchmark_main zq_build_options)
endfunction()

# zq_glob_benchmark(NAME LIBS ...): every .cpp of the calling folder as one
# benchmark program.
function(zq_glob_benchmark name)
  cmake_parse_arguments(T "" "" "LIBS" ${ARGN})
  file(GLOB _srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(_srcs)
    zq_benchmark(${name} SOURCES ${_srcs} LIBS ${T_LIBS})
  endif()
endfunction()

# zq_fuzz_target(NAME SOURCES ... LIBS ...): a libFuzzer program (the sources
# define LLVMFuzzerTestOneInput); only in the clang fuzz configuration
# (ZQ_BUILD_FUZZ), where `ninja zq_fuzz` builds them all.
if(ZQ_BUILD_FUZZ AND NOT TARGET zq_fuzz)
  add_custom_target(zq_fuzz)
endif()
function(zq_fuzz_target name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT ZQ_BUILD_FUZZ)
    return()
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} zq_build_options)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  add_dependencies(zq_fuzz ${name})
endfunction()
