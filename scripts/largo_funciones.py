#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Lists the functions of the project's C++ files longer than a limit (100
lines by default) and fails if there is any: a function should fit on a
screen. The bodies are found by counting braces once comments, strings and
character literals are blanked out; a brace opens a function when it comes,
at the level of a namespace or a class, after a parenthesis and with no '='
outside parentheses (which would make it a table or an initializer). The
preprocessor's lines are left out.

Usage: largo_funciones.py [--limite N] [--todas] FOLDER_OR_FILE...
"""
import argparse
import os
import re
import sys

CARPETAS_FUERA = {"build", ".git", "corpus", "__pycache__", "node_modules"}


def separa_digitos(texto, i):
    """Whether the quote at i separates a number's digits (1'000), not opens a
    character (u'&', L'x')."""
    j = i - 1
    while j >= 0 and (texto[j].isalnum() or texto[j] == "_"):
        j -= 1
    palabra = texto[j + 1:i]
    return bool(palabra) and palabra[0].isdigit()


def sin_comentarios(texto):
    """The text with comments, strings and character literals blanked,
    line ends kept so that line numbers stay."""
    salida = []
    i, n = 0, len(texto)
    while i < n:
        c = texto[i]
        if texto.startswith("//", i):
            fin = texto.find("\n", i)
            fin = n if fin < 0 else fin
            salida.append(" " * (fin - i))
            i = fin
        elif texto.startswith("/*", i):
            fin = texto.find("*/", i + 2)
            fin = n if fin < 0 else fin + 2
            salida.append(re.sub(r"[^\n]", " ", texto[i:fin]))
            i = fin
        elif c == "R" and texto.startswith('R"', i) and (i == 0 or not (texto[i - 1].isalnum() or texto[i - 1] == "_")):
            abre = texto.find("(", i)
            delimitador = texto[i + 2:abre]
            fin = texto.find(")" + delimitador + '"', abre)
            fin = n if fin < 0 else fin + len(delimitador) + 2
            salida.append('""' + re.sub(r"[^\n]", " ", texto[i + 2:fin]))
            i = fin
        elif c == '"' or (c == "'" and not separa_digitos(texto, i)):
            j = i + 1
            while j < n and texto[j] != c:
                j += 2 if texto[j] == "\\" else 1
            salida.append(c + " " * (j - i - 1) + c)
            i = j + 1
        else:
            salida.append(c)
            i += 1
    return "".join(salida)


def sin_preprocesador(texto):
    """The text with the preprocessor's lines (and their continuations) blanked."""
    lineas = texto.split("\n")
    sigue = False
    for i, linea in enumerate(lineas):
        if sigue or linea.lstrip().startswith("#"):
            sigue = linea.endswith("\\")
            lineas[i] = " " * len(linea)
    return "\n".join(lineas)


def funciones(texto):
    """(first line, last line, header) of every function body of the text."""
    limpio = sin_preprocesador(sin_comentarios(texto))
    pila = []            # kinds of the open braces: 'ambito', 'funcion', 'otra', 'inicio'
    cabecera_inicio = 0  # where the text before the next brace starts
    linea = 1
    lineas_en = []
    for i, c in enumerate(limpio):
        lineas_en.append(linea)
        if c == "\n":
            linea += 1
    encontradas = []
    abiertas = []        # (start offset of header) for open functions
    for i, c in enumerate(limpio):
        if c in ";":
            if all(k == "ambito" for k in pila):
                cabecera_inicio = i + 1
        elif c == "{":
            en_ambito = all(k == "ambito" for k in pila)
            cabecera = limpio[cabecera_inicio:i]
            plana = " ".join(cabecera.split())
            if not en_ambito:
                pila.append("otra")
            elif re.search(r"\b(namespace|class|struct|union|enum)\b", plana) and "(" not in plana.split("{")[0] \
                    or plana.startswith('extern ""'):
                pila.append("ambito")
                cabecera_inicio = i + 1
            elif i > 0 and (limpio[i - 1].isalnum() or limpio[i - 1] in "_>"):
                # A member initialized with braces in a constructor's list.
                pila.append("inicio")
            elif "(" in plana and not re.search(r"=", re.sub(r"\([^()]*\)", "", re.sub(r"\([^()]*\)", "", plana))):
                pila.append("funcion")
                inicio = cabecera_inicio + len(cabecera) - len(cabecera.lstrip())
                abiertas.append((inicio, plana))
            else:
                pila.append("otra")
        elif c == "}" and pila:
            tipo = pila.pop()
            if tipo == "funcion":
                inicio, plana = abiertas.pop()
                encontradas.append((lineas_en[inicio], lineas_en[i], plana))
            if tipo != "inicio" and all(k == "ambito" for k in pila):
                cabecera_inicio = i + 1
    return encontradas


def archivos(rutas):
    for ruta in rutas:
        if os.path.isfile(ruta):
            yield ruta
            continue
        for carpeta, subcarpetas, nombres in os.walk(ruta):
            subcarpetas[:] = sorted(s for s in subcarpetas if s not in CARPETAS_FUERA and not s.startswith("build"))
            for nombre in sorted(nombres):
                if nombre.endswith((".cpp", ".h")):
                    yield os.path.join(carpeta, nombre)


def main():
    argumentos = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    argumentos.add_argument("--limite", type=int, default=100)
    argumentos.add_argument("--todas", action="store_true", help="list every function, longest first")
    argumentos.add_argument("rutas", nargs="+")
    leidos = argumentos.parse_args()
    todas = []
    for ruta in archivos(leidos.rutas):
        with open(ruta, encoding="utf-8", errors="replace") as f:
            for primera, ultima, cabecera in funciones(f.read()):
                todas.append((ultima - primera + 1, ruta, primera, cabecera))
    todas.sort(key=lambda t: -t[0])
    largas = [t for t in todas if t[0] > leidos.limite]
    for largo, ruta, primera, cabecera in (todas if leidos.todas else largas):
        print(f"{ruta}:{primera}: {largo} líneas: {cabecera[:100]}")
    print(f"{len(todas)} funciones; {len(largas)} de más de {leidos.limite} líneas", file=sys.stderr)
    return 1 if largas else 0


if __name__ == "__main__":
    sys.exit(main())
