# The build keeps the layers: core <- random <- estimators, diversity <- runs,
# then plot <- app, cli. No library sees the project root. Each folder gets a
# view under the build tree, a directory holding one link to that folder, and
# a library's include path holds the view of its own folder and, through its
# links, the views of the libraries below it. So "runs/run_loop.h" compiles in
# runs/ and above, and in core/ it is "No such file or directory": an include
# that points up a layer needs a link that points up, which is plain to see
# in the CMake files.

# tavo_include_folders(<target> <folder>...)
#   Lets <target> and whatever links it include "<folder>/x.h" for each
#   folder named (the target's own, relative to the project root).
function(tavo_include_folders target)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    set(scope PRIVATE)
  elseif(type STREQUAL "INTERFACE_LIBRARY")
    set(scope INTERFACE)
  else()
    set(scope PUBLIC)
  endif()
  # The public headers of include/tavo/ that hold only the API's own types
  # (the log, the observer, the shape of a job) are the vocabulary every
  # layer speaks, so every library sees include/. A public header that rests
  # on a layer compiles only in that layer and above: its includes keep the
  # order.
  target_include_directories(${target} ${scope} $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/include>
                                                $<BUILD_INTERFACE:${PROJECT_BINARY_DIR}/include>)
  foreach(folder IN LISTS ARGN)
    tavo_folder_view(${folder} view)
    target_include_directories(${target} ${scope} $<BUILD_INTERFACE:${view}>)
  endforeach()
endfunction()

# The view of one folder: <build>/include-views/<folder>/<folder> -> the
# folder in the source tree.
function(tavo_folder_view folder out)
  set(source ${PROJECT_SOURCE_DIR}/${folder})
  if(NOT IS_DIRECTORY ${source})
    message(FATAL_ERROR "tavo_include_folders: no folder ${source}")
  endif()
  set(view ${PROJECT_BINARY_DIR}/include-views/${folder})
  if(NOT IS_SYMLINK ${view}/${folder})
    file(MAKE_DIRECTORY ${view})
    file(CREATE_LINK ${source} ${view}/${folder} SYMBOLIC)
  endif()
  set(${out} ${view} PARENT_SCOPE)
endfunction()

# A library that still puts the project root on its include path would open
# every layer to whatever links it; the configure step refuses it.
function(tavo_check_no_root_includes)
  get_property(targets DIRECTORY ${ARGN} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${ARGN} PROPERTY SUBDIRECTORIES)
  foreach(target IN LISTS targets)
    get_target_property(dirs ${target} INTERFACE_INCLUDE_DIRECTORIES)
    get_target_property(own ${target} INCLUDE_DIRECTORIES)
    foreach(dir IN LISTS dirs own)
      if(dir STREQUAL PROJECT_SOURCE_DIR OR dir STREQUAL "$<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>")
        message(FATAL_ERROR "${target} puts the project root on its include path; "
                            "use tavo_include_folders(${target} <its folder>) instead")
      endif()
    endforeach()
  endforeach()
  foreach(subdir IN LISTS subdirs)
    tavo_check_no_root_includes(${subdir})
  endforeach()
endfunction()

# tavo_front_end(<target> <folder> [MAY_INCLUDE <folder>...])
#   A front end (tavo-cli, the window) reaches the computation through the
#   public API alone: its sources include "tavo/x.h", their own folder's
#   headers and those of the folders named, nothing else. The API headers
#   rest on the Qt-free folders, so these stay on the include path; the
#   build refuses, before compiling <target>, a source of <folder> that
#   names one of them itself.
function(tavo_front_end target folder)
  cmake_parse_arguments(ARG "" "" "MAY_INCLUDE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.h
       ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
  set(allowed tavo ${folder} ${ARG_MAY_INCLUDE})
  list(JOIN sources "|" joined_sources)
  list(JOIN allowed "|" joined_allowed)
  set(script ${PROJECT_SOURCE_DIR}/cmake/CheckApiIncludes.cmake)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}_api_includes.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DSOURCES=${joined_sources} -DALLOWED=${joined_allowed}
            -DSTAMP=${stamp} -P ${script}
    DEPENDS ${sources} ${script}
    COMMENT "Checking that ${folder}/ includes only the API"
    VERBATIM)
  add_custom_target(${target}_api_includes DEPENDS ${stamp})
  add_dependencies(${target} ${target}_api_includes)
endfunction()
