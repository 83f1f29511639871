# The installed library: the Qt-free static libraries, the API headers of
# include/tavo/ and, under include/tavo/detail/<folder>/, the headers of the
# Qt-free folders they rest on; with a package configuration, so that a
# program uses it through
#
#   find_package(tavo REQUIRED)
#   target_link_libraries(app PRIVATE tavo::tavo)
#
# and includes "tavo/x.h" (and, until the API covers everything, "core/x.h"
# and the like).
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(TAVO_DETAIL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/tavo/detail)

# tavo_install_library(<target> <folder>)
#   Installs a Qt-free library with the headers of its folder; tavo::tavo
#   links it. Call it bottom up: the libraries are linked in that order.
function(tavo_install_library target folder)
  # Position independent, so that a shared object (the R package) can link
  # the installed static libraries too.
  set_target_properties(${target} PROPERTIES EXPORT_NAME ${folder} POSITION_INDEPENDENT_CODE ON)
  target_include_directories(${target} INTERFACE $<INSTALL_INTERFACE:${TAVO_DETAIL_INCLUDEDIR}>)
  install(TARGETS ${target} EXPORT tavoTargets ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/${folder}/ DESTINATION ${TAVO_DETAIL_INCLUDEDIR}/${folder}
          FILES_MATCHING PATTERN "*.h")
  set_property(GLOBAL APPEND PROPERTY TAVO_INSTALLED_LIBRARIES ${target})
endfunction()

# tavo_api, installed as tavo::tavo: the API headers over every installed
# library. The front ends link it like any other program would.
function(tavo_add_api)
  configure_file(${PROJECT_SOURCE_DIR}/include/tavo/version.h.in
                 ${PROJECT_BINARY_DIR}/include/tavo/version.h @ONLY)
  add_library(tavo_api INTERFACE)
  set_target_properties(tavo_api PROPERTIES EXPORT_NAME tavo)
  target_include_directories(tavo_api INTERFACE
    $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/include>
    $<BUILD_INTERFACE:${PROJECT_BINARY_DIR}/include>
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
  get_property(libraries GLOBAL PROPERTY TAVO_INSTALLED_LIBRARIES)
  list(REVERSE libraries)  # a static library before those it uses
  target_link_libraries(tavo_api INTERFACE ${libraries})

  install(TARGETS tavo_api EXPORT tavoTargets)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/tavo/ ${PROJECT_BINARY_DIR}/include/tavo/
          DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/tavo FILES_MATCHING PATTERN "*.h")

  set(config_dir ${CMAKE_INSTALL_LIBDIR}/cmake/tavo)
  install(EXPORT tavoTargets NAMESPACE tavo:: DESTINATION ${config_dir})
  configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/tavoConfig.cmake.in
    ${PROJECT_BINARY_DIR}/tavoConfig.cmake INSTALL_DESTINATION ${config_dir})
  write_basic_package_version_file(${PROJECT_BINARY_DIR}/tavoConfigVersion.cmake
    COMPATIBILITY SameMajorVersion)
  install(FILES ${PROJECT_BINARY_DIR}/tavoConfig.cmake ${PROJECT_BINARY_DIR}/tavoConfigVersion.cmake
          DESTINATION ${config_dir})
endfunction()
