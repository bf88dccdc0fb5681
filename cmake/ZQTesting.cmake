# Test, benchmark and fuzz helpers. Every test runs under ctest with the
# sanitizer settings below, the servers that browser tests start included.
set(ZQ_TEST_ENV
  "ASAN_OPTIONS=detect_leaks=1:abort_on_error=1"
  "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1"
  # Design pages in tests reach only files below the design folder: nothing
  # from the network, whatever a page links.
  "ZQ_DESIGN_LOCAL_ONLY=1")

# The time scale of the tests (ZQ_TEST_TIME_SCALE, default 1; a busy or slow
# machine sets 2, 3, 1.5 ...). Read here at configure time (`make test`
# configures on every run), it multiplies ctest's own time limits, the last
# guard against a hang; the browser harness reads the variable from its
# environment at run time and multiplies its per-step budgets with it
# (tests/browser/README.md).
set(ZQ_TEST_TIME_SCALE 1)
if(DEFINED ENV{ZQ_TEST_TIME_SCALE} AND NOT "$ENV{ZQ_TEST_TIME_SCALE}" STREQUAL "")
  set(ZQ_TEST_TIME_SCALE "$ENV{ZQ_TEST_TIME_SCALE}")
endif()
if(NOT ZQ_TEST_TIME_SCALE MATCHES "^([0-9]+)(\\.([0-9]+))?$" OR ZQ_TEST_TIME_SCALE MATCHES "^0+(\\.0+)?$")
  message(FATAL_ERROR "ZQ_TEST_TIME_SCALE must be a positive number (1, 2, 1.5), not '${ZQ_TEST_TIME_SCALE}'")
endif()

# zq_scaled_timeout(OUT seconds): seconds times ZQ_TEST_TIME_SCALE, rounded up.
function(zq_scaled_timeout out seconds)
  string(REGEX MATCH "^([0-9]+)(\\.([0-9]+))?$" _m "${ZQ_TEST_TIME_SCALE}")
  set(_frac "${CMAKE_MATCH_3}000")
  string(SUBSTRING "${_frac}" 0 3 _frac)
  math(EXPR _permille "${CMAKE_MATCH_1} * 1000 + 1${_frac} - 1000")
  math(EXPR _scaled "(${seconds} * ${_permille} + 999) / 1000")
  set(${out} ${_scaled} PARENT_SCOPE)
endfunction()

# A call to a design page's browser waits up to a minute in tests (times the
# scale, at most the setting's ten minutes): a loaded machine can hold a
# screenshot for more than the product's ten seconds.
zq_scaled_timeout(_zq_call_s 60)
if(_zq_call_s GREATER 600)
  set(_zq_call_s 600)
endif()
list(APPEND ZQ_TEST_ENV "ZQ_DESIGN_CALL_MS=${_zq_call_s}000")

# zq_unit_test(NAME SOURCES ... LIBS ... [ENV ...] [SHARDS n]): one GoogleTest
# executable per layer folder, run by ctest as one test named after the
# program: every case in one process, since each process pays the sanitizers'
# start and the loading of the shared layers (seconds), while a case takes
# milliseconds. gtest prints the failing cases by name ("[  FAILED  ]
# Suite.Case") and, with --gtest_brief=1, the output of failing cases only.
# SHARDS n (a long program) splits it into n ctest tests NAME.1 ... NAME.n,
# each running every n-th case (gtest's own sharding), so that `ctest -j`
# stays balanced. One case: GTEST_FILTER=Suite.Case ctest -R NAME, or the
# program with --gtest_filter (docs/development.md).
function(zq_unit_test name)
  cmake_parse_arguments(T "" "SHARDS" "SOURCES;LIBS;ENV" ${ARGN})
  find_package(GTest REQUIRED)
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main zq_build_options)
  zq_scaled_timeout(_timeout 600)
  if(NOT T_SHARDS OR T_SHARDS LESS 2)
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1 WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
    set_tests_properties(${name} PROPERTIES
      ENVIRONMENT "${ZQ_TEST_ENV};${T_ENV}" LABELS unit TIMEOUT ${_timeout})
    return()
  endif()
  foreach(_i RANGE 1 ${T_SHARDS})
    math(EXPR _index "${_i} - 1")
    add_test(NAME ${name}.${_i} COMMAND ${name} --gtest_brief=1 WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
    set_tests_properties(${name}.${_i} PROPERTIES
      ENVIRONMENT "${ZQ_TEST_ENV};${T_ENV};GTEST_TOTAL_SHARDS=${T_SHARDS};GTEST_SHARD_INDEX=${_index}"
      LABELS unit TIMEOUT ${_timeout})
  endforeach()
endfunction()

# zq_glob_unit_test(NAME LIBS ... [ENV ...] [SHARDS n]): every .cpp of the calling folder
# as one test executable.
function(zq_glob_unit_test name)
  cmake_parse_arguments(T "" "SHARDS" "LIBS;ENV" ${ARGN})
  file(GLOB _srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(_srcs)
    zq_unit_test(${name} SOURCES ${_srcs} LIBS ${T_LIBS} ENV ${T_ENV} SHARDS ${T_SHARDS})
  endif()
endfunction()

# zq_browser_test(NAME <ctest name> FILE <test file> [WILL_FAIL] [TIMEOUT s]):
# a browser test (a Node module, see tests/browser/README.md) run by
# tests/browser/harness.mjs in headless Chromium. A test marked WILL_FAIL must
# fail through the page (script error, console error, failed request, bad
# status, off-server request, server fault); a fault of the harness itself
# (no Chromium, no server) still turns it red. TIMEOUT (default 300 s, times
# ZQ_TEST_TIME_SCALE) is ctest's last guard; the harness's per-step budgets
# end a slow test first, naming the step.
find_program(ZQ_NODE_EXECUTABLE node)
if(NOT ZQ_NODE_EXECUTABLE)
  # Leave the name: the browser tests then fail loudly instead of vanishing.
  set(ZQ_NODE_EXECUTABLE node)
endif()
function(zq_browser_test)
  cmake_parse_arguments(B "WILL_FAIL" "NAME;FILE;TIMEOUT" "ENV" ${ARGN})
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
  zq_scaled_timeout(B_TIMEOUT ${B_TIMEOUT})
  set(_env ${ZQ_TEST_ENV} "ZQ_BIN_DIR=${ZQ_BIN_DIR}" "ZQ_SOURCE_DIR=${ZQ_SOURCE_ROOT}" ${B_ENV})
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

# zq_fuzz_target(NAME SOURCES ... LIBS ... [CORPUS dir]): a libFuzzer program
# (the sources define LLVMFuzzerTestOneInput) with its seed corpus (a folder
# of the calling folder); only in the clang fuzz configuration
# (ZQ_BUILD_FUZZ), where `ninja zq_fuzz` builds them all. The build folder's
# zq_fuzz_targets.txt lists every program and its corpus, one a line, for
# tests/fuzz/run_short.sh (a short run of each).
if(ZQ_BUILD_FUZZ AND NOT TARGET zq_fuzz)
  add_custom_target(zq_fuzz)
  file(WRITE ${CMAKE_BINARY_DIR}/zq_fuzz_targets.txt "")
endif()
function(zq_fuzz_target name)
  cmake_parse_arguments(T "" "CORPUS" "SOURCES;LIBS" ${ARGN})
  if(NOT ZQ_BUILD_FUZZ)
    return()
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} zq_build_options)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  add_dependencies(zq_fuzz ${name})
  set(_corpus "")
  if(T_CORPUS)
    set(_corpus "${CMAKE_CURRENT_SOURCE_DIR}/${T_CORPUS}")
  endif()
  file(APPEND ${CMAKE_BINARY_DIR}/zq_fuzz_targets.txt "${ZQ_BIN_DIR}/${name}\t${_corpus}\n")
endfunction()
