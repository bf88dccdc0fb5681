# Compiler flags shared by every target of the project, and the helpers that
# make a layer library out of a folder.

add_library(zq_build_options INTERFACE)
# Warnings are fixed where they arise, never silenced (a known false report
# of the compiler is switched off where it fires, with a comment);
# ZQ_WERROR (on in the test configuration) makes any warning stop the build. -Woverloaded-virtual:
# a derived class that declares one overload of a virtual method hides the
# base's others; bring them in with a using-declaration.
option(ZQ_WERROR "Treat compiler warnings as errors" OFF)
target_compile_options(zq_build_options INTERFACE -Wall -Wextra -Woverloaded-virtual
  $<$<BOOL:${ZQ_WERROR}>:-Werror>)
# g++ 12 at -O2/-O3 reports -Wrestrict for std::string's in-place copy when a
# short literal is assigned, inserted or joined (a known false report of that
# release, fixed in g++ 13); it fires in many units of an optimised build and
# never in an unoptimised one, so it is off for g++ 12's optimised builds only.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(zq_build_options INTERFACE $<$<NOT:$<CONFIG:Debug>>:-Wno-restrict>)
endif()
# Include trees generated at configure time (core/framework/CMakeLists.txt:
# the framework's layer guards).
set(ZQ_GENERATED_INCLUDE_DIR ${CMAKE_BINARY_DIR}/zq_include)
target_include_directories(zq_build_options INTERFACE
  $<BUILD_INTERFACE:${CMAKE_SOURCE_DIR}>
  $<INSTALL_INTERFACE:include/iwzqjq>)

# The test configuration: every object and every program carries the address
# and undefined-behaviour sanitizers, and no report is recovered from.
set(ZQ_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
if(ZQ_SANITIZE)
  target_compile_options(zq_build_options INTERFACE ${ZQ_SANITIZER_FLAGS})
  target_link_options(zq_build_options INTERFACE ${ZQ_SANITIZER_FLAGS})
endif()

# The fuzz configuration (clang): the libraries are instrumented for libFuzzer's
# coverage; only the fuzz programs themselves link the fuzzer's main.
if(ZQ_BUILD_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "ZQ_BUILD_FUZZ needs clang (configure with -DCMAKE_CXX_COMPILER=clang++)")
  endif()
  target_compile_options(zq_build_options INTERFACE -fsanitize=fuzzer-no-link)
endif()

# ZQ_COMPRESS_DEBUG (on in the test configuration): the linker writes the
# debug sections of every program and shared library compressed (zlib), a
# fraction of their size; gdb and the sanitizers' symbolizer read them as they
# are. Objects stay as the compiler wrote them, so the compiler cache still
# serves every configuration.
option(ZQ_COMPRESS_DEBUG "Compress the debug sections of linked programs and libraries" OFF)
if(ZQ_COMPRESS_DEBUG)
  target_link_options(zq_build_options INTERFACE -Wl,--compress-debug-sections=zlib)
endif()

find_package(Threads REQUIRED)
target_link_libraries(zq_build_options INTERFACE Threads::Threads)

# zq_layer(NAME SOURCES ... DEPS ... [PRIVATE_DEPS ...]): one platform, core,
# component or plug-in layer, built as a static library of position-independent
# objects that the deliverable shared libraries take in whole
# (cmake/ZQDeliverables.cmake).
#
# ZQ_SHARED_LAYERS (on in the test configuration) builds each layer as a shared
# library instead. A test program or test server then links the layers it
# names as shared libraries (found through the build tree's RPATH) and no
# longer carries a copy of every layer below it: with the sanitizers' data and
# relocations each static copy cost 100-400 MB per program. The deliverables
# stay self-contained either way: in this mode they are linked from the layers'
# objects (compiled once) and the layers' outside libraries. Every object of a
# layer is loaded with it, so registrations made by static initialisers run as
# in the deliverables. The release configuration keeps static layers.
option(ZQ_SHARED_LAYERS "Build the layer libraries as shared libraries (test configuration)" OFF)
function(zq_layer name)
  cmake_parse_arguments(L "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  if(ZQ_SHARED_LAYERS)
    add_library(${name} SHARED ${L_SOURCES})
  else()
    add_library(${name} STATIC ${L_SOURCES})
  endif()
  target_link_libraries(${name} PUBLIC zq_build_options ${L_DEPS} PRIVATE ${L_PRIVATE_DEPS})
  # What the layer links besides other layers: a deliverable made of the
  # layer's objects links these itself (cmake/ZQDeliverables.cmake).
  set_target_properties(${name} PROPERTIES ZQ_LAYER_LINKS "${L_DEPS};${L_PRIVATE_DEPS}")
  zq_declare_layer(${name})
endfunction()

# zq_link_beside_plugins(TARGET LAYERS ... DELIVERABLES ...): what a program
# or module that shares its process with the design-time plug-ins links (the
# design host, a demo plug-in). With shared layers (the test configuration)
# the plug-ins loaded are the layer libraries, and it links the layers they
# link; with static layers (the release) the plug-ins are the deliverables
# (dclIWZQJQ*), and it links the deliverables they link. Either way every
# layer is in the process once: a static copy beside the deliverable's would
# keep registries of its own, which the plug-ins never fill.
function(zq_link_beside_plugins target)
  cmake_parse_arguments(L "" "" "LAYERS;DELIVERABLES" ${ARGN})
  if(ZQ_SHARED_LAYERS)
    target_link_libraries(${target} PRIVATE ${L_LAYERS} zq_build_options)
  else()
    target_link_libraries(${target} PRIVATE ${L_DELIVERABLES} zq_build_options)
  endif()
endfunction()

# zq_declare_layer(NAME): NAME stands for layers (a layer, or an interface
# target that only gathers layers, like zq_framework); a deliverable never
# links it as an outside library.
function(zq_declare_layer name)
  set_property(GLOBAL APPEND PROPERTY ZQ_LAYER_NAMES ${name})
endfunction()

# zq_glob_layer(NAME DEPS ... [PRIVATE_DEPS ...]): a layer made of every .cpp of
# the calling folder. While the folder has no source yet the layer is an
# interface target that only passes its dependencies on, so that the layers
# above can name it from the start.
function(zq_glob_layer name)
  cmake_parse_arguments(L "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB _srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(_srcs)
    zq_layer(${name} SOURCES ${_srcs} DEPS ${L_DEPS} PRIVATE_DEPS ${L_PRIVATE_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE zq_build_options ${L_DEPS})
    set_target_properties(${name} PROPERTIES ZQ_LAYER_LINKS "${L_DEPS}")
    zq_declare_layer(${name})
  endif()
endfunction()
