# The deliverables: shared libraries made of whole layer libraries, and the
# design-time plug-ins. A layer joins a deliverable by one line in a list below;
# a layer that does not exist yet (or has no source yet) is passed over.
#
# Every symbol of a layer goes into its shared library (whole-archive linking),
# so that registrations made by static initialisers survive and an application
# finds every function. A library above links the ones below it: the layers
# below are never copied into it a second time.

# Run-time library: the platform stand-ins and the core subsystems, bottom up.
set(ZQ_CORE_LAYERS
  zq_rtl          # platform/rtl
  zq_classes      # platform/classes
  zq_vcl          # platform/vcl
  zq_db           # platform/db
  zq_net          # platform/net
  zq_web          # platform/web
  zq_ide          # platform/ide
  zq_json         # core/json
  zq_framework_common    # core/framework/common
  zq_framework_options   # core/framework/options
  zq_framework_jqui      # core/framework/jqui
  zq_framework_controls  # core/framework/controls
  zq_framework_services  # core/framework/services
  zq_framework_startup   # core/framework/startup
  zq_widgets      # core/widgets
  zq_design       # core/design
)
# Desktop components.
set(ZQ_COMPS_LAYERS
  zq_comps_basic       # components/basic
  zq_comps_inputs      # components/inputs
  zq_comps_containers  # components/containers
  zq_comps_grid        # components/grid
  zq_comps_rich        # components/rich
  zq_comps_services    # components/services
)
# Mobile components.
set(ZQ_MOBILE_LAYERS
  zq_mobile            # mobile
)
# Design-time plug-ins (ide/), one per run-time library.
set(ZQ_DCL_CORE_LAYERS zq_dcl_core)
set(ZQ_DCL_COMPS_LAYERS zq_dcl_comps)
set(ZQ_DCL_MOBILE_LAYERS zq_dcl_mobile)

set(ZQ_LIBRARY_SUFFIX _140_230)

# _zq_take_layers(<target> <layer>...): link every existing layer whole into
# <target>. Layers without sources yet (interface targets) pass on their
# dependencies only. Shared layers (ZQ_SHARED_LAYERS, cmake/ZQOptions.cmake)
# are not linked: their objects go into <target> and so do the outside
# libraries they link, so that the deliverable needs no layer library.
function(_zq_take_layers target)
  set(_whole "")
  get_property(_layer_names GLOBAL PROPERTY ZQ_LAYER_NAMES)
  foreach(layer IN LISTS ARGN)
    if(NOT TARGET ${layer})
      continue()
    endif()
    get_target_property(_type ${layer} TYPE)
    if(ZQ_SHARED_LAYERS)
      if(_type STREQUAL "SHARED_LIBRARY")
        target_sources(${target} PRIVATE $<TARGET_OBJECTS:${layer}>)
      endif()
      target_link_libraries(${target} PRIVATE zq_build_options)
      get_target_property(_links ${layer} ZQ_LAYER_LINKS)
      foreach(_link IN LISTS _links)
        if(NOT _link IN_LIST _layer_names)
          target_link_libraries(${target} PRIVATE ${_link})
        endif()
      endforeach()
      continue()
    endif()
    if(_type STREQUAL "STATIC_LIBRARY")
      list(APPEND _whole "$<TARGET_FILE:${layer}>")
    endif()
    # The plain link brings the layer's own dependencies (system libraries)
    # and the rebuild order; its objects are all in already.
    target_link_libraries(${target} PRIVATE ${layer})
  endforeach()
  if(_whole)
    list(JOIN _whole " " _files)
    target_link_options(${target} PRIVATE "SHELL:-Wl,--whole-archive ${_files} -Wl,--no-whole-archive")
  endif()
endfunction()

# _zq_deliverable(<target> <export name> <kind SHARED|MODULE|PLUGIN> LAYERS ... LINKS ...)
# A PLUGIN is a plug-in other plug-ins link (the core one, for its editor
# bases): a shared library, installed with the plug-ins.
function(_zq_deliverable target export_name kind)
  cmake_parse_arguments(D "" "" "LAYERS;LINKS" ${ARGN})
  if(kind STREQUAL "PLUGIN")
    add_library(${target} SHARED)
  else()
    add_library(${target} ${kind})
  endif()
  # A library with no layer yet still builds (an empty shared object), so that
  # everything that names it configures from the start.
  target_sources(${target} PRIVATE ${ZQ_SOURCE_ROOT}/cmake/ZQLibraryInfo.cpp)
  target_compile_definitions(${target} PRIVATE ZQ_LIBRARY_NAME="${target}")
  target_link_libraries(${target} PUBLIC ${D_LINKS})
  _zq_take_layers(${target} ${D_LAYERS})
  target_include_directories(${target} INTERFACE
    $<BUILD_INTERFACE:${ZQ_SOURCE_ROOT}>
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/iwzqjq>)
  set_target_properties(${target} PROPERTIES EXPORT_NAME ${export_name})
  if(ZQ_SANITIZE)
    # A program that loads an instrumented library must carry the sanitizer
    # run-time itself.
    target_link_options(${target} INTERFACE ${ZQ_SANITIZER_FLAGS})
    target_compile_options(${target} PRIVATE ${ZQ_SANITIZER_FLAGS})
  endif()
  if(kind STREQUAL "SHARED")
    add_library(IWZQJQ::${export_name} ALIAS ${target})
    set_property(GLOBAL APPEND PROPERTY ZQ_EXPORTED_LIBRARIES ${target})
  else()
    # Installed plug-ins find one another beside them and the run-time
    # libraries two folders up (lib/iwzqjq/plugins -> lib).
    set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN;$ORIGIN/../..")
    set_property(GLOBAL APPEND PROPERTY ZQ_PLUGINS ${target})
  endif()
endfunction()

_zq_deliverable(IWZQJQCore${ZQ_LIBRARY_SUFFIX} Core SHARED
  LAYERS ${ZQ_CORE_LAYERS}
  LINKS Threads::Threads)
_zq_deliverable(IWZQJQComps${ZQ_LIBRARY_SUFFIX} Comps SHARED
  LAYERS ${ZQ_COMPS_LAYERS}
  LINKS IWZQJQCore${ZQ_LIBRARY_SUFFIX})
_zq_deliverable(IWZQJQMobile${ZQ_LIBRARY_SUFFIX} Mobile SHARED
  LAYERS ${ZQ_MOBILE_LAYERS}
  LINKS IWZQJQCore${ZQ_LIBRARY_SUFFIX})

# The desktop and mobile plug-ins link the core one: the design host loads it
# once, and their editors derive from its exported bases.
_zq_deliverable(dclIWZQJQCore${ZQ_LIBRARY_SUFFIX} DclCore PLUGIN
  LAYERS ${ZQ_DCL_CORE_LAYERS}
  LINKS IWZQJQCore${ZQ_LIBRARY_SUFFIX})
_zq_deliverable(dclIWZQJQComps${ZQ_LIBRARY_SUFFIX} DclComps MODULE
  LAYERS ${ZQ_DCL_COMPS_LAYERS}
  LINKS IWZQJQComps${ZQ_LIBRARY_SUFFIX} dclIWZQJQCore${ZQ_LIBRARY_SUFFIX})
_zq_deliverable(dclIWZQJQMobile${ZQ_LIBRARY_SUFFIX} DclMobile MODULE
  LAYERS ${ZQ_DCL_MOBILE_LAYERS}
  LINKS IWZQJQMobile${ZQ_LIBRARY_SUFFIX} dclIWZQJQCore${ZQ_LIBRARY_SUFFIX})
