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
SCS de 24 horas de tipo II (las tablas del NRCS cada 0,1 h, interpoladas
linealmente; los nombres de ``order`` los da ``help(pluvenco.storm)``). Una curva cuya intensidad crece con la duración, o una tormenta
que llueve más que los récords mundiales, se calcula igualmente y lo dice en
``Storm.warnings``.
"""

import collections as _collections
import inspect as _inspect
import unicodedata as _unicodedata
import warnings as _warnings

import numpy as _np

from . import _nucleo
from ._nucleo import Rejected, Storm, StormWarning, __version__, storm

__all__ = ["Rejected", "Storm", "StormWarning", "Tormentas", "storm", "storms", "__version__"]


def _rehacer(entradas):
    """Una tormenta de pickle, rehecha de sus argumentos sin volver a avisar."""
    return _nucleo._rehacer(entradas)


# The storms file's column names, English and Spanish, compared as the batch
# compares them: without letter case or accents. A column of any other name
# is left aside, as the batch leaves it.
_COLUMNAS = {
    "curve": "curve", "curva": "curve", "order": "order", "orden": "order",
    "duration": "duration", "duracion": "duration", "step": "step", "paso": "step", "intervalo": "step",
    "p24": "p24", "fr": "fr", "a": "a", "b": "b", "c": "c", "d": "d",
    "peak": "peak", "pico": "peak", "area": "area", "superficie": "area", "factor": "factor",
}
# storms()'s arguments, in the order of storm()'s.
_ARGUMENTOS = ("curve", "order", "peak", "area", "factor", "duration", "step", "p24", "fr", "a", "b", "c", "d")
_NUMEROS = _ARGUMENTOS[2:]
_NECESARIOS = _nucleo._NECESARIOS


class Tormentas(_collections.namedtuple("Tormentas", ["blocks", "storms"])):
    """Lo que da pluvenco.storms(): blocks, una fila por bloque (storm, block, start_min, end_min,
    depth_mm, cumulative_mm, intensity_mm_h), y storms, una fila por tormenta (storm, total_mm,
    step_min, block_count, rejected: el motivo del rechazo o None, warnings: una tupla con los
    avisos de la tormenta). DataFrames con pandas; si no, dicts de arreglos."""
    __slots__ = ()


def _plegar(nombre):
    sin_tildes = _unicodedata.normalize("NFKD", str(nombre).strip())
    return "".join(c for c in sin_tildes if not _unicodedata.combining(c)).casefold()


def _columnas_de(data):
    columnas = {}
    nombres = data.columns if hasattr(data, "columns") else data.keys()
    for nombre in nombres:
        clave = _COLUMNAS.get(_plegar(nombre))
        if clave is None:
            continue
        if clave in columnas:
            raise ValueError(f"la columna {clave!r} está dos veces en data")
        columnas[clave] = data[nombre]
    return columnas


def _numeros(nombre, valor):
    arreglo = _np.asarray(valor)
    if arreglo.dtype.kind in "cbSUO" or arreglo.dtype.kind not in "iuf":
        if arreglo.dtype.kind == "O":
            try:
                arreglo = arreglo.astype(_np.float64)
            except (TypeError, ValueError):
                raise TypeError(f"el argumento {nombre!r} debe tener números reales") from None
        else:
            raise TypeError(f"el argumento {nombre!r} debe tener números reales, no {arreglo.dtype}")
    arreglo = arreglo.astype(_np.float64, copy=False)
    malos = ~_np.isfinite(arreglo)
    if malos.any():
        fila = int(_np.flatnonzero(malos.ravel())[0])
        raise ValueError(f"el argumento {nombre!r} tiene un valor que no es un número finito "
                         f"en la fila {fila}: {arreglo.ravel()[fila]}")
    return arreglo


def _codigos(nombres, n):
    """The distinct names of a column of n rows and each row's code among them; one name given
    for every row is read once."""
    if nombres.ndim == 0:
        return [nombres.item()], _np.zeros(n, dtype=_np.int64)
    if len(nombres) and (nombres == nombres[0]).all():
        return [nombres[0]], _np.zeros(len(nombres), dtype=_np.int64)
    distintos, codigos = _np.unique(nombres.astype(str), return_inverse=True)
    return list(distintos), codigos.astype(_np.int64)


def storms(data=None, **argumentos):
    """Muchas tormentas en una llamada, con las reglas de storm().

    Cada argumento de storm() (curve, order, peak, area, factor, duration, step, p24, fr, a, b, c, d)
    es un escalar, una secuencia o un arreglo de numpy, difundidos juntos; o una columna de data, un
    DataFrame de pandas (o un dict) con los nombres de columna de los lotes de pluvenco-cli
    (duration o duración, step, paso o intervalo, pico, superficie...). Un argumento dado manda
    sobre la columna. Devuelve Tormentas(blocks, storms); una fila rechazada no detiene las demás:
    su motivo queda en storms["rejected"]. NaN o infinito, longitudes que no se difunden o una
    columna que falta son ValueError que nombra la columna."""
    columnas = _columnas_de(data) if data is not None else {}
    for nombre, valor in argumentos.items():
        if nombre not in _ARGUMENTOS:
            raise TypeError(f"storms() no tiene el argumento {nombre!r}")
        if valor is not None:
            columnas[nombre] = valor
    for nombre in ("duration", "step"):
        if nombre not in columnas:
            raise ValueError(f"falta {nombre!r}: ni una columna de data ni un argumento lo dan")
    arreglos = {n: (_np.asarray(v, dtype=object) if n in ("curve", "order") else _numeros(n, v))
                for n, v in columnas.items()}
    arreglos.setdefault("curve", _np.asarray(_nucleo._CURVA_POR_DEFECTO, dtype=object))
    arreglos.setdefault("order", _np.asarray(_nucleo._ORDEN_POR_DEFECTO, dtype=object))
    try:
        forma = _np.broadcast_shapes(*(a.shape for a in arreglos.values()))
    except ValueError:
        largos = ", ".join(f"{n} {a.shape}" for n, a in arreglos.items() if a.ndim)
        raise ValueError(f"los argumentos no se pueden difundir juntos: {largos}") from None
    if len(forma) > 1:
        raise ValueError("storms() toma escalares o una fila de valores por argumento, no tablas de "
                         f"{len(forma)} dimensiones")
    filas = {n: _np.broadcast_to(a, forma).reshape(-1) for n, a in arreglos.items() if n not in ("curve", "order")}
    n = int(_np.prod(forma))
    curvas, codigos_curva = _codigos(_np.broadcast_to(arreglos["curve"], forma) if arreglos["curve"].ndim else
                                     arreglos["curve"], n)
    for curva, necesarios in _NECESARIOS.items():
        for nombre in necesarios:
            if nombre not in filas and curva in curvas:
                raise ValueError(f"falta {nombre!r}: la curva {curva} lo necesita y no lo da ni una "
                                 "columna de data ni un argumento")
    ordenes, codigos_orden = _codigos(_np.broadcast_to(arreglos["order"], forma) if arreglos["order"].ndim else
                                      arreglos["order"], n)
    bloques, tormentas, rechazadas, con_avisos = _nucleo._storms(
        curvas, codigos_curva, ordenes, codigos_orden, {c: _np.ascontiguousarray(a) for c, a in filas.items()})
    if con_avisos or rechazadas:
        _warnings.warn(f"de {len(tormentas['storm'])} tormentas, {rechazadas} rechazadas y {con_avisos} con avisos: "
                       "véanse las columnas rejected y warnings de storms", StormWarning, stacklevel=2)
    try:
        import pandas
    except ImportError:
        return Tormentas(bloques, tormentas)
    # The arrays as they are, not copied; the texts' columns are not scanned for dates.
    tormentas = {k: pandas.Series(v, dtype=object, copy=False) if v.dtype == object else v
                 for k, v in tormentas.items()}
    return Tormentas(pandas.DataFrame(bloques, copy=False), pandas.DataFrame(tormentas, copy=False))


# What help() and inspect.signature show: the arguments storms() takes, by
# name, as storm() declares them; any other name is a TypeError in Spanish.
storms.__signature__ = _inspect.Signature(
    [_inspect.Parameter("data", _inspect.Parameter.POSITIONAL_OR_KEYWORD, default=None)]
    + [_inspect.Parameter(n, _inspect.Parameter.KEYWORD_ONLY, default=None) for n in _ARGUMENTOS])
