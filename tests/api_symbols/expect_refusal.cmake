# cmake "-DCHECK=<the check's command>" -DOBJECTS=<folder> -P expect_refusal.cmake:
# the symbol check, run on the probe's objects, fails and names the internal
# function the probe calls.
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${CHECK} probe=${OBJECTS} RESULT_VARIABLE status OUTPUT_VARIABLE out
                ERROR_VARIABLE out)
message("${out}")
if(status EQUAL 0)
  message(FATAL_ERROR "the check passed an object that calls an internal function")
endif()
set(expected "probe calls tavo::Erf, which no public header declares (include/tavo/)\n"
             "probe: 1 internal call\n")
string(JOIN "" expected ${expected})
if(NOT out STREQUAL expected)
  message(FATAL_ERROR "the check failed, but did not say that the probe calls tavo::Erf")
endif()
