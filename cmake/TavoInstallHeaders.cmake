# Installs the API headers of include/tavo/ and, under
# include/tavo/detail/<folder>/, the internal headers they reach through
# their #include lines, no other. Run by `cmake --install` (TavoPackage.cmake
# sets the variables below), so the set is read from the headers as they are
# at install time: as the API headers stop including internal ones, fewer
# are installed.
#
# An installed header includes "tavo/x.h" and "tavo/detail/<folder>/x.h"
# only, so that it compiles with nothing but PREFIX/include on the include
# path; inside the tree the same headers say "core/x.h", which the layers'
# include paths resolve.
#
#   TAVO_SOURCE_DIR     the source tree
#   TAVO_BINARY_DIR     the build tree (include/tavo/version.h is made there)
#   TAVO_FOLDERS        the folders of the installed libraries (core;random;...)
#   TAVO_INCLUDEDIR     where the headers go, relative to the prefix
#   TAVO_STAGING_DIR    a folder of the build tree for the rewritten copies

# An install script runs with the policies of old CMake unless it says so.
cmake_policy(PUSH)
cmake_policy(VERSION 3.25)

list(JOIN TAVO_FOLDERS "|" folders)
set(include_line "#[ \t]*include[ \t]*\"")

# The file a quoted include names, by the tree's own include paths.
function(tavo_header_source name out)
  set(${out} "" PARENT_SCOPE)
  if(name MATCHES "^tavo/")
    foreach(root ${TAVO_SOURCE_DIR}/include ${TAVO_BINARY_DIR}/include)
      if(EXISTS ${root}/${name})
        set(${out} ${root}/${name} PARENT_SCOPE)
        return()
      endif()
    endforeach()
  elseif(name MATCHES "^(${folders})/" AND EXISTS ${TAVO_SOURCE_DIR}/${name})
    set(${out} ${TAVO_SOURCE_DIR}/${name} PARENT_SCOPE)
  endif()
endfunction()

# Where a header goes under the include folder, as its includers name it.
function(tavo_installed_name name out)
  if(name MATCHES "^tavo/")
    set(${out} ${name} PARENT_SCOPE)
  else()
    set(${out} tavo/detail/${name} PARENT_SCOPE)
  endif()
endfunction()

# One staging folder per prefix: two installs of one build may run at once.
string(MD5 prefix_key "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(staging ${TAVO_STAGING_DIR}/${prefix_key})
file(REMOVE_RECURSE ${staging})
file(GLOB queue RELATIVE ${TAVO_SOURCE_DIR}/include ${TAVO_SOURCE_DIR}/include/tavo/*.h)
file(GLOB made RELATIVE ${TAVO_BINARY_DIR}/include ${TAVO_BINARY_DIR}/include/tavo/*.h)
list(APPEND queue ${made})
set(seen)
while(queue)
  list(POP_FRONT queue name)
  if(name IN_LIST seen)
    continue()
  endif()
  list(APPEND seen ${name})
  tavo_header_source(${name} source)
  file(READ ${source} text)
  string(REGEX MATCHALL "${include_line}[^\"]+\"" includes "${text}")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^${include_line}([^\"]+)\"$" "\\1" included "${line}")
    tavo_header_source(${included} found)
    if(NOT found)
      message(FATAL_ERROR "${source} includes \"${included}\", which is neither an API header "
                          "nor a header of an installed library (${TAVO_FOLDERS}): "
                          "an installed copy could not find it")
    endif()
    list(APPEND queue ${included})
  endforeach()
  string(REGEX REPLACE "(${include_line})(${folders})/" "\\1tavo/detail/\\2/" text "${text}")
  tavo_installed_name(${name} installed)
  file(WRITE ${staging}/${installed} "${text}")
endwhile()

list(SORT seen)
foreach(name IN LISTS seen)
  tavo_installed_name(${name} installed)
  get_filename_component(folder ${installed} DIRECTORY)
  file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${TAVO_INCLUDEDIR}/${folder}" TYPE FILE
       FILES ${staging}/${installed})
endforeach()

cmake_policy(POP)
