#!/usr/bin/env python3
"""The plain way to make a batch of storms: read the storms file, compute each
storm in Python and json.dump it to OUT/NAME.json, without any syncing.
bench_lote_comparar times pluvenco-cli against it.

    python3 tormentas.py STORMS.csv OUT
"""
import csv
import json
import math
import os
import sys


def profundidad_dgc(th, p24, fr):
    k = 28.0 ** 0.1
    return (th * p24) / 24.0 * fr ** ((k - th ** 0.1) / (k - 1.0))


def profundidad_tipica(t, a, b, c, d):
    return t / 60.0 * (c / (t ** a + b) ** d)


def incrementos(fila):
    duracion = float(fila["duration"])
    paso = float(fila["step"])
    n = math.trunc(duracion / paso)
    if duracion / paso > n:
        n += 1
        paso = duracion / n
    a, b, c, d = (float(fila[x]) for x in "abcd")
    p24, fr = float(fila["p24"]), float(fila["fr"])
    anterior, bloques = 0.0, []
    for k in range(1, n + 1):
        t = k * paso
        actual = (profundidad_dgc(t / 60.0, p24, fr) if fila["curve"] == "dgc"
                  else profundidad_tipica(t, a, b, c, d))
        bloques.append(actual - anterior)
        anterior = actual
    return paso, bloques


def ordenar(orden, inc):
    n = len(inc)
    i = [0.0] + inc
    h = [0.0] * (n + 1)
    mitad, c = n // 2, n
    if orden == "general":
        for k in range(1, mitad + 1):
            h[k], h[n - k + 1] = i[c - 1], i[c]
            c -= 2
        if c == 1:
            h[mitad + 1] = i[1]
    elif orden == "centrada":
        for k in range(1, mitad + 1):
            h[k] = h[n - k + 1] = (i[c] + i[c - 1]) / 2
            c -= 2
        if n != 2 * mitad:
            h[mitad + 1] = i[1]
    else:
        c, s, p = n + 1, -2, 0
        for _ in range(n - 1):
            c += s
            if c >= 3:
                p += 1
                h[p] = i[c]
            else:
                s = 2
                m = (i[1] + i[2]) * 0.5
                h[p + 1] = h[p + 2] = m
                p += 2
                c = 2 if c == 1 else 1
    return h[1:]


def etiqueta(x):
    return repr(x).removesuffix(".0")


def main():
    entrada, salida = sys.argv[1], sys.argv[2]
    os.makedirs(salida, exist_ok=True)
    with open(entrada, newline="") as f:
        for fila in csv.DictReader(f):
            paso, inc = incrementos(fila)
            tope = 5 * (math.trunc(max(inc) / 5) + 1)
            tope_i = tope * 60 / paso
            tormenta = {
                "curve": fila["curve"], "order": fila["order"],
                "duration_min": int(fila["duration"]), "step_min": paso,
                "step_text": etiqueta(paso), "blocks": len(inc),
                "increments_mm": inc, "hyetograph_mm": ordenar(fila["order"], inc),
                "total_mm": sum(inc), "depth_top_mm": tope, "intensity_top_mm_h": tope_i,
                "peak_intensity_mm_h": max(inc) * 60 / paso,
                "labels": {"xx": fila["duration"], "yy": etiqueta(tope),
                           "y1": etiqueta(tope / 4), "y2": etiqueta(tope / 2),
                           "y3": etiqueta(tope * 3 / 4), "yint": etiqueta(tope_i),
                           "y1i": etiqueta(tope_i / 4), "y2i": etiqueta(tope_i / 2),
                           "y3i": etiqueta(tope_i * 3 / 4)},
            }
            with open(os.path.join(salida, fila["name"] + ".json"), "w") as destino:
                json.dump(tormenta, destino, separators=(",", ":"))
                destino.write("\n")


if __name__ == "__main__":
    main()
