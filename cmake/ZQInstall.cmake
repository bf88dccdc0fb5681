# `cmake --install`: the deliverable libraries, the headers, the web files
# folder and a CMake package configuration, so that an application writes
#   find_package(IWZQJQ REQUIRED)
#   target_link_libraries(app PRIVATE IWZQJQ::Core)
include(CMakePackageConfigHelpers)

set(ZQ_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/IWZQJQ)
set(ZQ_INSTALL_WEBDIR ${CMAKE_INSTALL_DATADIR}/iwzqjq/www)
set(ZQ_INSTALL_PLUGINDIR ${CMAKE_INSTALL_LIBDIR}/iwzqjq/plugins)

get_property(_zq_libs GLOBAL PROPERTY ZQ_EXPORTED_LIBRARIES)
get_property(_zq_plugins GLOBAL PROPERTY ZQ_PLUGINS)
install(TARGETS ${_zq_libs} EXPORT IWZQJQTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/iwzqjq)
install(TARGETS ${_zq_plugins} LIBRARY DESTINATION ${ZQ_INSTALL_PLUGINDIR})
install(EXPORT IWZQJQTargets NAMESPACE IWZQJQ:: DESTINATION ${ZQ_INSTALL_CMAKEDIR})

# Headers keep their repository paths: #include "platform/rtl/System.h".
foreach(_dir platform core components mobile ide)
  install(DIRECTORY ${ZQ_SOURCE_ROOT}/${_dir} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/iwzqjq
    FILES_MATCHING PATTERN "*.h" PATTERN "*.hpp" PATTERN "*.inc")
endforeach()

# The laid-out browser files an application serves.
install(DIRECTORY ${ZQ_WEB_FILES_DIR}/ DESTINATION ${ZQ_INSTALL_WEBDIR} OPTIONAL
  PATTERN ".zq-*" EXCLUDE)

configure_package_config_file(${ZQ_SOURCE_ROOT}/cmake/IWZQJQConfig.cmake.in
  ${CMAKE_BINARY_DIR}/IWZQJQConfig.cmake
  INSTALL_DESTINATION ${ZQ_INSTALL_CMAKEDIR}
  PATH_VARS ZQ_INSTALL_WEBDIR ZQ_INSTALL_PLUGINDIR CMAKE_INSTALL_INCLUDEDIR)
write_basic_package_version_file(${CMAKE_BINARY_DIR}/IWZQJQConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_BINARY_DIR}/IWZQJQConfig.cmake ${CMAKE_BINARY_DIR}/IWZQJQConfigVersion.cmake
  DESTINATION ${ZQ_INSTALL_CMAKEDIR})
