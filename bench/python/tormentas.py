#!/usr/bin/python3
"""pluvenco.storms frente a las mismas tormentas calculadas con numpy de una
vez, en una sola ejecución: N tormentas de 24 bloques (120 min en pasos de 5)
de la 5.2-IC en orden general, con P24 y FR distintos en cada una, y la tabla
de bloques entera (tormenta, bloque, inicio, fin, lluvia, acumulada,
intensidad) en las dos.

La versión numpy evalúa la relación sobre una matriz N x 24, toma las
diferencias, coloca los bloques alternando y arma las mismas columnas; se
comprueba que da los mismos bloques antes de medir. Después, la memoria: el
máximo del proceso al dar M tormentas como DataFrame frente al tamaño del
DataFrame (se pide no más de un 10 % por encima).

Dos numpy en la misma ejecución: el de la instalación, que en una máquina con
AVX-512 eleva con su pow vectorial (otra función, más rápida, que en parte de
los valores da otra última cifra), y el mismo numpy con esas instrucciones
apagadas (NPY_DISABLE_CPU_FEATURES), que eleva con el pow de la biblioteca de
C, el de pluvenco: los mismos dígitos. Este segundo se mide en un proceso hijo
que repite la medida entera.

Uso: PYTHONPATH=build/python /usr/bin/python3 bench/python/tormentas.py [N] [M]
"""

import math
import os
import resource
import subprocess
import sys
import time
import warnings

import numpy as np

import pluvenco
from tormenta import orden_general, profundidad_5_2_ic

DURACION, PASO = 120, 5
BLOQUES = DURACION // PASO


def tabla_numpy(p24, fr):
    n = len(p24)
    t = np.arange(1, BLOQUES + 1) * float(PASO)
    acumulada = profundidad_5_2_ic(t[None, :], p24[:, None], fr[:, None])
    bloques = np.diff(acumulada, axis=1, prepend=0.0)
    arreglada = np.empty_like(bloques)
    arreglada[:, orden_general(BLOQUES)] = bloques
    return {
        "storm": np.repeat(np.arange(n), BLOQUES),
        "block": np.tile(np.arange(1, BLOQUES + 1), n),
        "start_min": np.tile(t - PASO, n),
        "end_min": np.tile(t, n),
        "depth_mm": arreglada.ravel(),
        "cumulative_mm": np.cumsum(arreglada, axis=1).ravel(),
        "intensity_mm_h": arreglada.ravel() * (60.0 / PASO),
    }


def tabla_pluvenco(p24, fr):
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", pluvenco.StormWarning)
        return pluvenco.storms(curve="dgc", p24=p24, fr=fr, duration=DURACION, step=PASO).blocks


def maximo_residente():
    """El máximo de memoria residente del proceso (VmHWM), en bytes."""
    with open("/proc/self/status") as f:
        for linea in f:
            if linea.startswith("VmHWM:"):
                return int(linea.split()[1]) * 1024
    return resource.getrusage(resource.RUSAGE_SELF).ru_maxrss * 1024


def maximo_desde_ahora():
    """Vuelve a contar el máximo desde la memoria de ahora, y la da."""
    with open("/proc/self/clear_refs", "w") as f:
        f.write("5")
    return maximo_residente()


def mejor_de(funcion, veces=5):
    tiempos = []
    for _ in range(veces):
        inicio = time.perf_counter()
        funcion()
        tiempos.append(time.perf_counter() - inicio)
    return min(tiempos)


# Lo que numpy sabe hacer con AVX-512 y el proceso hijo apaga.
AVX512 = ("AVX512F", "AVX512CD", "AVX512_KNL", "AVX512_KNM", "AVX512_SKX", "AVX512_CLX", "AVX512_CNL",
          "AVX512_ICL", "AVX512_SPR")
HIJO = "--pow-de-c"


def pow_como_c():
    """Si el pow de numpy da, bit a bit, el de la biblioteca de C."""
    azar = np.random.default_rng(3)
    x, y = azar.uniform(7, 12, 20_000), azar.uniform(-1, 1.5, 20_000)
    return np.power(x, y).tobytes() == np.array([math.pow(a, b) for a, b in zip(x, y)]).tobytes()


def medir_velocidad(n):
    azar = np.random.default_rng(7)
    p24 = azar.uniform(20, 200, n)
    fr = azar.uniform(7, 12, n)
    propia = tabla_numpy(p24, fr)
    suya = tabla_pluvenco(p24, fr)
    lluvia = np.asarray(suya["depth_mm"])
    if len(lluvia) != n * BLOQUES or not np.allclose(lluvia, propia["depth_mm"], rtol=1e-12, atol=1e-12):
        sys.exit("la versión numpy no da las mismas tormentas")
    del propia, suya, lluvia
    t_numpy = mejor_de(lambda: tabla_numpy(p24, fr))
    t_pluvenco = mejor_de(lambda: tabla_pluvenco(p24, fr))
    cual = "pow de la biblioteca de C" if pow_como_c() else "pow vectorial de numpy, otros dígitos"
    print(f"{n} tormentas de {BLOQUES} bloques, con la tabla: pluvenco.storms {t_pluvenco:.3f} s, "
          f"numpy ({cual}) {t_numpy:.3f} s; pluvenco es {t_numpy / t_pluvenco:.2f} veces más rápido "
          "(se pide 1,5)", flush=True)


def main():
    if len(sys.argv) > 1 and sys.argv[1] == HIJO:
        medir_velocidad(int(sys.argv[2]))
        return
    n = int(sys.argv[1]) if len(sys.argv) > 1 else 100_000
    m = int(sys.argv[2]) if len(sys.argv) > 2 else 0
    medir_velocidad(n)
    if not pow_como_c():
        entorno = dict(os.environ, NPY_DISABLE_CPU_FEATURES=" ".join(
            f for f in AVX512 if np.core._multiarray_umath.__cpu_features__.get(f)))
        subprocess.run([sys.executable, __file__, HIJO, str(n)], env=entorno, check=True)
    azar = np.random.default_rng(11)

    if m:
        p24, fr = azar.uniform(20, 200, m), azar.uniform(7, 12, m)
        antes = maximo_desde_ahora()
        tabla = tabla_pluvenco(p24, fr)
        despues = maximo_residente()
        tamano = tabla.memory_usage(deep=True).sum() if hasattr(tabla, "memory_usage") else \
            sum(a.nbytes for a in tabla.values())
        print(f"{m} tormentas: la tabla ocupa {tamano / 2**20:.0f} MiB y el máximo del proceso creció "
              f"{(despues - antes) / 2**20:.0f} MiB ({(despues - antes) / tamano:.2f} veces la tabla; "
              "se pide no más de 1,10)")


if __name__ == "__main__":
    main()
