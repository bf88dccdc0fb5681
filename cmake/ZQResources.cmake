# zq_add_resources(NAME [TYPE type] FILES [RESNAME=]path ...)
#
# Compiles files into the program as resources that `rtl::TResourceStream`
# opens by name (icons, wizard templates, bitmaps). NAME becomes a target to
# link against; it is taken in whole so that every resource registers itself
# even though no code refers to it by symbol. A resource's name is RESNAME
# when given, else the file name without its extension, upper-cased, with
# every character that is not a letter or a digit turned into "_"
# ("icons/jq-button.png" -> "JQ_BUTTON"). TYPE defaults to RCDATA. Relative
# paths are taken from the calling folder.
#
# Run as a script (cmake -P) this file writes one generated source; that is
# how the build step embeds each file.

if(CMAKE_SCRIPT_MODE_FILE AND DEFINED ZQ_RES_IN)
  file(READ "${ZQ_RES_IN}" _hex HEX)
  string(LENGTH "${_hex}" _len)
  math(EXPR _size "${_len} / 2")
  # Two hex digits per byte -> "0x..," with a line break every 32 bytes.
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," _bytes "${_hex}")
  string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){32})" "\\1\n" _bytes "${_bytes}")
  file(WRITE "${ZQ_RES_OUT}"
"// Generated from ${ZQ_RES_IN}; do not edit.
#include \"platform/rtl/Streams.h\"

namespace {
alignas(16) const unsigned char kData[] = {
${_bytes}
0x00};
const bool kRegistered = rtl::RegisterResource(\"${ZQ_RES_NAME}\", \"${ZQ_RES_TYPE}\", kData, ${_size});
}  // namespace
")
  return()
endif()

function(zq_add_resources name)
  cmake_parse_arguments(R "" "TYPE" "FILES" ${ARGN})
  if(NOT R_TYPE)
    set(R_TYPE RCDATA)
  endif()
  set(_script ${CMAKE_CURRENT_FUNCTION_LIST_FILE})
  set(_sources)
  foreach(entry IN LISTS R_FILES)
    if(entry MATCHES "^([A-Za-z0-9_]+)=(.+)$")
      set(_res ${CMAKE_MATCH_1})
      set(_path ${CMAKE_MATCH_2})
    else()
      set(_path ${entry})
      get_filename_component(_res ${entry} NAME_WE)
      string(TOUPPER "${_res}" _res)
      string(REGEX REPLACE "[^A-Z0-9]" "_" _res "${_res}")
    endif()
    get_filename_component(_abs ${_path} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    set(_out ${CMAKE_CURRENT_BINARY_DIR}/${name}_res/${_res}.cpp)
    add_custom_command(
      OUTPUT ${_out}
      COMMAND ${CMAKE_COMMAND} -DZQ_RES_IN=${_abs} -DZQ_RES_OUT=${_out} -DZQ_RES_NAME=${_res}
              -DZQ_RES_TYPE=${R_TYPE} -P ${_script}
      DEPENDS ${_abs} ${_script}
      COMMENT "Embedding resource ${_res}"
      VERBATIM)
    list(APPEND _sources ${_out})
  endforeach()
  add_library(${name}_objects STATIC ${_sources})
  # The resources register with zq_rtl's registry. With shared layers
  # (ZQ_SHARED_LAYERS) the layer or program taking them links zq_rtl or a
  # library holding it, which resolves in any link order; a link of their own
  # would bring the layer library along into a deliverable (which holds zq_rtl
  # itself or links the one that does).
  target_link_libraries(${name}_objects PUBLIC zq_build_options)
  if(NOT ZQ_SHARED_LAYERS)
    target_link_libraries(${name}_objects PUBLIC zq_rtl)
  endif()
  add_library(${name} INTERFACE)
  target_link_libraries(${name} INTERFACE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${name}_objects>")
endfunction()
