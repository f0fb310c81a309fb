#!/usr/bin/python3
"""pluvenco.storm frente a la misma tormenta escrita con numpy, en una sola
ejecución: una tormenta de 150 bloques (750 min en pasos de 5), por las dos
relaciones y en orden general.

La versión numpy evalúa la relación de una vez sobre los 150 tiempos, toma
las diferencias y coloca los bloques alternando alrededor del centro, como
haría un hidrólogo con numpy; se comprueba que da los mismos bloques que
pluvenco antes de medir. El resultado es el cociente de tiempos por tormenta.

Uso: PYTHONPATH=build/python /usr/bin/python3 bench/python/tormenta.py
"""

import resource
import sys
import timeit

import numpy as np

import pluvenco

DURACION, PASO = 750, 5


def profundidad_5_2_ic(t, p24, fr):
    th = t / 60.0
    k = 28.0 ** 0.1
    return th * p24 / 24.0 * fr ** ((k - th ** 0.1) / (k - 1.0))


def profundidad_tipica(t, a, b, c, d):
    return t / 60.0 * (c / (t ** a + b) ** d)


def orden_general(n):
    """Posición en el tiempo de cada bloque calculado, en bloques alternos."""
    posicion = np.empty(n, dtype=np.intp)
    mitad, c = n // 2, n
    for i in range(1, mitad + 1):
        posicion[c - 2] = i - 1
        posicion[c - 1] = n - i
        c -= 2
    if c == 1:
        posicion[0] = mitad
    return posicion


def tormenta_numpy(relacion, **parametros):
    n = -(-DURACION // PASO)
    t = np.arange(1, n + 1) * (DURACION / n)
    acumulada = relacion(t, **parametros)
    bloques = np.diff(acumulada, prepend=0.0)
    arreglada = np.empty(n)
    arreglada[orden_general(n)] = bloques
    return arreglada


CASOS = [
    ("5.2-IC", dict(curve="dgc", p24=100, fr=10), profundidad_5_2_ic, dict(p24=100, fr=10)),
    ("ecuación típica", dict(curve="idf", a=1, b=10, c=1000, d=0.8), profundidad_tipica,
     dict(a=1, b=10, c=1000, d=0.8)),
]


def por_llamada(funcion):
    veces, total = timeit.Timer(funcion).autorange()
    return min(timeit.repeat(funcion, number=veces, repeat=5)) / veces


def main():
    peor = None
    for nombre, argumentos, relacion, parametros in CASOS:
        s = pluvenco.storm(duration=DURACION, step=PASO, **argumentos)
        propia = tormenta_numpy(relacion, **parametros)
        if s.n != 150 or not np.allclose(s.blocks, propia, rtol=1e-12, atol=0):
            sys.exit(f"{nombre}: la versión numpy no da la misma tormenta")
        t_pluvenco = por_llamada(lambda: pluvenco.storm(duration=DURACION, step=PASO, **argumentos))
        t_numpy = por_llamada(lambda: tormenta_numpy(relacion, **parametros))
        cociente = t_numpy / t_pluvenco
        peor = cociente if peor is None else min(peor, cociente)
        print(f"{nombre:16} pluvenco {t_pluvenco * 1e6:8.2f} µs   numpy {t_numpy * 1e6:8.2f} µs"
              f"   pluvenco es {cociente:.1f} veces más rápido")
    memoria = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss
    print(f"memoria máxima del proceso: {memoria / 1024:.1f} MiB")
    print(f"peor cociente: {peor:.1f} (se pide al menos 3)")


if __name__ == "__main__":
    main()
