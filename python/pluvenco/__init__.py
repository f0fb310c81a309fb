"""Pluvenco: hietogramas de tormentas de diseño por el método de los bloques
alternados, con las mismas reglas, comprobaciones y archivos que pluvenco-cli.

    >>> import pluvenco
    >>> s = pluvenco.storm(curve="dgc", p24=85, fr=9.5, duration=120, step=10)
    >>> s.blocks            # mm por bloque, en orden de tiempo
"""

from . import _nucleo
from ._nucleo import Rejected, Storm, StormWarning, __version__, storm

__all__ = ["Rejected", "Storm", "StormWarning", "storm", "__version__"]


def _rehacer(entradas):
    """Una tormenta de pickle, rehecha de sus argumentos sin volver a avisar."""
    return _nucleo._rehacer(entradas)
