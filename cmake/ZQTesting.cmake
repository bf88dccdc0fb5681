# zq_unit_test(NAME SOURCES ... LIBS ...): one GoogleTest executable per layer
# folder, its tests discovered by ctest with the sanitizer settings.
set(ZQ_TEST_ENV
  "ASAN_OPTIONS=detect_leaks=1:abort_on_error=1"
  "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1")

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
