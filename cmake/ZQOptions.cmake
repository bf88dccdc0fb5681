# Compiler flags shared by every target of the project.
add_library(zq_build_options INTERFACE)
target_compile_options(zq_build_options INTERFACE -Wall -Wextra)
target_include_directories(zq_build_options INTERFACE
  $<BUILD_INTERFACE:${CMAKE_SOURCE_DIR}>
  $<INSTALL_INTERFACE:include/iwzqjq>)
if(ZQ_SANITIZE)
  set(_zq_san -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_compile_options(zq_build_options INTERFACE ${_zq_san})
  target_link_options(zq_build_options INTERFACE ${_zq_san})
endif()
find_package(Threads REQUIRED)
target_link_libraries(zq_build_options INTERFACE Threads::Threads)

# zq_layer(NAME SOURCES ... DEPS ...): one platform or core layer, built as a
# static library of position-independent objects that the shared libraries
# take in whole.
function(zq_layer name)
  cmake_parse_arguments(L "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${L_SOURCES})
  target_link_libraries(${name} PUBLIC zq_build_options ${L_DEPS} PRIVATE ${L_PRIVATE_DEPS})
endfunction()

# zq_glob_layer(NAME DEPS ... [PRIVATE_DEPS ...]): a layer made of every .cpp of
# the calling folder; nothing is built while the folder has no source yet.
function(zq_glob_layer name)
  cmake_parse_arguments(L "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB _srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(_srcs)
    zq_layer(${name} SOURCES ${_srcs} DEPS ${L_DEPS} PRIVATE_DEPS ${L_PRIVATE_DEPS})
  endif()
endfunction()
