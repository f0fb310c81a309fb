# Checks the layering of the sources: the front ends (ui/, cli/, python/)
# never include each other's headers, pluvenco-cli and Python include nothing
# of the window's side, the layers below them include neither
# front end nor, except qt_painter/, any Qt header, and the core, the writers,
# the chart and the storms file's rule book include nothing of the window's
# side (ui_adapter/).
# Run as: cmake -DRAIZ=<source folder> -P comprobar_capas.cmake
cmake_minimum_required(VERSION 3.25)

function(cabeceras_de carpeta salida)
  file(GLOB lista RELATIVE "${RAIZ}/${carpeta}" "${RAIZ}/${carpeta}/*.h")
  set(${salida} ${lista} PARENT_SCOPE)
endfunction()

# Every `#include "x.h"` or `#include <Qx>` of the sources of a folder, as
# "file: include" lines.
function(inclusiones_de carpeta salida)
  file(GLOB_RECURSE fuentes "${RAIZ}/${carpeta}/*.h" "${RAIZ}/${carpeta}/*.cpp")
  set(todas)
  foreach(fuente IN LISTS fuentes)
    file(STRINGS "${fuente}" lineas REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]+[\">]")
    foreach(linea IN LISTS lineas)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">].*$" "\\1" nombre "${linea}")
      file(RELATIVE_PATH relativa "${RAIZ}" "${fuente}")
      list(APPEND todas "${relativa}|${nombre}")
    endforeach()
  endforeach()
  set(${salida} ${todas} PARENT_SCOPE)
endfunction()

set(fallos)

# Fails for each include of `carpeta` that names a header of `prohibida`.
function(prohibir carpeta prohibida)
  cabeceras_de(${prohibida} ajenas)
  inclusiones_de(${carpeta} incluidas)
  foreach(par IN LISTS incluidas)
    string(REPLACE "|" ";" partes "${par}")
    list(GET partes 0 archivo)
    list(GET partes 1 nombre)
    get_filename_component(base "${nombre}" NAME)
    if(base IN_LIST ajenas)
      list(APPEND fallos "${archivo} includes ${nombre} from ${prohibida}/")
    endif()
  endforeach()
  set(fallos ${fallos} PARENT_SCOPE)
endfunction()

# Fails for each Qt header included in `carpeta`.
function(sin_qt carpeta)
  inclusiones_de(${carpeta} incluidas)
  foreach(par IN LISTS incluidas)
    string(REPLACE "|" ";" partes "${par}")
    list(GET partes 0 archivo)
    list(GET partes 1 nombre)
    if(nombre MATCHES "^Q[A-Za-z]+$" OR nombre MATCHES "^Qt")
      list(APPEND fallos "${archivo} includes the Qt header ${nombre}")
    endif()
  endforeach()
  set(fallos ${fallos} PARENT_SCOPE)
endfunction()

prohibir(cli ui)
prohibir(ui cli)
# pluvenco-cli and the Python module call the core directly, with no window.
foreach(frente cli python)
  prohibir(${frente} ui_adapter)
endforeach()
prohibir(python ui)
prohibir(python cli)
foreach(abajo engine encoding files chart output batch ui_adapter qt_painter)
  prohibir(${abajo} ui)
  prohibir(${abajo} cli)
  prohibir(${abajo} python)
endforeach()
foreach(abajo engine encoding files chart output batch ui_adapter)
  sin_qt(${abajo})
  prohibir(${abajo} qt_painter)
endforeach()
# The storm core, the writers and the chart know no window: the window's
# fields, labels and buttons live in ui_adapter/, the window's side of the core.
foreach(abajo engine encoding files chart output batch)
  prohibir(${abajo} ui_adapter)
endforeach()
# The storms file's rule book sits on the writers and is read by the front
# ends that run a batch; no layer below it reads it, and it saves no file
# itself: where the files go is each front end's (a folder, a zip).
foreach(abajo engine encoding files chart output ui_adapter qt_painter)
  prohibir(${abajo} batch)
endforeach()
prohibir(batch files)
# The writers sit on the core, the chart, the encodings and the file saves;
# none of those four reads a writer, and the core reads none of them.
foreach(abajo engine encoding files chart)
  prohibir(${abajo} output)
endforeach()
foreach(abajo encoding files chart)
  prohibir(engine ${abajo})
endforeach()
prohibir(encoding files)
prohibir(files encoding)

if(fallos)
  list(JOIN fallos "\n  " texto)
  message(FATAL_ERROR "Layering broken:\n  ${texto}")
endif()
message(STATUS "Layers kept")
