# Builds the page in the browser into DESTINO with emscripten, as
# scripts/web.sh does; a second run rebuilds only what changed.
# Run as: cmake -DFUENTE=<source> -DDESTINO=<folder> -DEMCMAKE=<emcmake> -P construir_pagina.cmake
cmake_minimum_required(VERSION 3.25)

set(ENV{NODE_PATH} /usr/share/nodejs)
# Under the locale debhelper compiles in, which the compiler cache hashes:
# the package's page build then finds these objects.
set(ENV{LC_ALL} C.UTF-8)
set(_lanzador)
find_program(_ccache ccache)
if(_ccache)
  set(_lanzador -DCMAKE_CXX_COMPILER_LAUNCHER=${_ccache})
endif()
if(NOT EXISTS ${DESTINO}/CMakeCache.txt)
  execute_process(COMMAND ${EMCMAKE} ${CMAKE_COMMAND} -S ${FUENTE} -B ${DESTINO} -G Ninja
                          -DCMAKE_BUILD_TYPE=Release ${_lanzador}
                  RESULT_VARIABLE _resultado)
  if(NOT _resultado EQUAL 0)
    message(FATAL_ERROR "The browser build could not be configured")
  endif()
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${DESTINO} RESULT_VARIABLE _resultado)
if(NOT _resultado EQUAL 0)
  message(FATAL_ERROR "The browser build failed")
endif()
