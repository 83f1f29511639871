# The installed library: the Qt-free static libraries, the API headers of
# include/tavo/ and, under include/tavo/detail/<folder>/, the internal
# headers those reach (cmake/TavoInstallHeaders.cmake); with a package
# configuration, so that a program uses it through
#
#   find_package(tavo REQUIRED)
#   target_link_libraries(app PRIVATE tavo::tavo)
#
# and includes "tavo/x.h", with PREFIX/include as its only include folder.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# tavo_install_library(<target> <folder>)
#   Installs a Qt-free library; tavo::tavo links it, and those of the
#   folder's headers that the API headers reach are installed with them. Call
#   it bottom up: the libraries are linked in that order.
function(tavo_install_library target folder)
  # Position independent, so that a shared object (the R package) can link
  # the installed static libraries too.
  set_target_properties(${target} PROPERTIES EXPORT_NAME ${folder} POSITION_INDEPENDENT_CODE ON)
  install(TARGETS ${target} EXPORT tavoTargets ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
  set_property(GLOBAL APPEND PROPERTY TAVO_INSTALLED_LIBRARIES ${target})
  set_property(GLOBAL APPEND PROPERTY TAVO_INSTALLED_FOLDERS ${folder})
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
  # The headers, a component of their own so that a test can install them
  # alone (tests/package/).
  get_property(folders GLOBAL PROPERTY TAVO_INSTALLED_FOLDERS)
  install(CODE "
    set(TAVO_SOURCE_DIR [[${PROJECT_SOURCE_DIR}]])
    set(TAVO_BINARY_DIR [[${PROJECT_BINARY_DIR}]])
    set(TAVO_FOLDERS [[${folders}]])
    set(TAVO_INCLUDEDIR [[${CMAKE_INSTALL_INCLUDEDIR}]])
    set(TAVO_STAGING_DIR [[${PROJECT_BINARY_DIR}/installed-headers]])
    include([[${PROJECT_SOURCE_DIR}/cmake/TavoInstallHeaders.cmake]])"
    COMPONENT headers)

  set(config_dir ${CMAKE_INSTALL_LIBDIR}/cmake/tavo)
  install(EXPORT tavoTargets NAMESPACE tavo:: DESTINATION ${config_dir})
  configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/tavoConfig.cmake.in
    ${PROJECT_BINARY_DIR}/tavoConfig.cmake INSTALL_DESTINATION ${config_dir})
  write_basic_package_version_file(${PROJECT_BINARY_DIR}/tavoConfigVersion.cmake
    COMPATIBILITY SameMajorVersion)
  install(FILES ${PROJECT_BINARY_DIR}/tavoConfig.cmake ${PROJECT_BINARY_DIR}/tavoConfigVersion.cmake
          DESTINATION ${config_dir})
endfunction()
