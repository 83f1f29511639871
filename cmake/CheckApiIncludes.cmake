cmake_minimum_required(VERSION 3.25)
# Run by tavo_front_end (TavoLayers.cmake) before a front end compiles:
# refuses a quoted include of a folder other than the allowed ones, naming
# the file and the line. SOURCES and ALLOWED are lists joined by "|".
string(REPLACE "|" ";" sources "${SOURCES}")
string(REPLACE "|" ";" allowed "${ALLOWED}")
set(refused "")
foreach(file IN LISTS sources)
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"/]+/")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"/]+)/.*" "\\1" folder "${line}")
    if(NOT folder IN_LIST allowed)
      string(APPEND refused "\n  ${file}: ${line}")
    endif()
  endforeach()
endforeach()
if(refused)
  message(FATAL_ERROR "A front end reaches the core through tavo/... headers only "
                      "(allowed here: ${allowed}):${refused}")
endif()
file(TOUCH ${STAMP})
