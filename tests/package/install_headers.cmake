# cmake -DBUILD_DIR=B -DPREFIX=P -P install_headers.cmake: installs the
# headers of the build B, and nothing else, into a fresh prefix P.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --component headers
                        --prefix ${PREFIX}
                OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
