"""Pluvenco: hietogramas de tormentas de diseño por el método de los bloques
alternados, con las mismas reglas, comprobaciones y archivos que pluvenco-cli.

    >>> import pluvenco
    >>> s = pluvenco.storm(curve="dgc", p24=85, fr=9.5, duration=120, step=10)
    >>> s.blocks            # mm por bloque, en orden de tiempo
"""

from ._nucleo import Rejected, Storm, __version__, storm

__all__ = ["Rejected", "Storm", "storm", "__version__"]
