"""Pluvenco: hietogramas de tormentas de diseño por el método de los bloques
alternados, con las mismas reglas, comprobaciones y archivos que pluvenco-cli.

    >>> import pluvenco
    >>> s = pluvenco.storm(curve="dgc", p24=85, fr=9.5, duration=120, step=10)
    >>> s.blocks            # mm por bloque, en orden de tiempo

Curvas: ``curve="idf"``, la ecuación típica I = c / (D^a + b)^d (I en mm/h, D
en minutos); ``curve="dgc"``, la de la Instrucción 5.2-IC: la intensidad media
en t horas es I_t = I_d · FR^((28^0.1 − t^0.1) / (28^0.1 − 1)), con
I_d = p24 / 24, y la lluvia I_t · t. En 24 horas da FR^0.054 · p24 (113,2 mm
con p24=100 y fr=10), algo más que p24, y ese es el total de una tormenta
``order="scs-ii"`` (las tablas del NRCS cada 0,1 h, interpoladas
linealmente). Una curva cuya intensidad crece con la duración, o una tormenta
que llueve más que los récords mundiales, se calcula igualmente y lo dice en
``Storm.warnings``.
"""

from ._nucleo import Rejected, Storm, __version__, storm

__all__ = ["Rejected", "Storm", "storm", "__version__"]
