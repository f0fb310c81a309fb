"""pluvenco.storms: many storms per call, each the one pluvenco.storm makes,
refused rows reported while the others go on, and bad columns named."""
import sys
import warnings

import numpy as np
import pytest

import pluvenco


def como_dict(tabla):
    """Numbers as arrays; the texts and lists of each storm as a list."""
    columnas = tabla.items() if isinstance(tabla, dict) else tabla.to_dict("list").items()
    return {k: list(v) if k in ("rejected", "warnings") else np.asarray(v) for k, v in columnas}


def tormentas(*args, **kw):
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", pluvenco.StormWarning)
        t = pluvenco.storms(*args, **kw)
    return como_dict(t.blocks), como_dict(t.storms)


FILAS = [
    dict(curve="dgc", order="general", p24=85, fr=9.5, duration=120, step=10),
    dict(curve="idf", order="chicago", a=0.75, b=12, c=1500, d=0.78, duration=61, step=7, peak=0.375),
    dict(curve="dgc", order="scs-ii", p24=100, fr=10, duration=1440, step=15, area=100, factor=1.2),
    dict(curve="dgc", order="centrada", p24=0, fr=10, duration=60, step=10),
]


def test_cada_fila_es_la_tormenta_de_storm_y_las_rechazadas_no_paran_las_demas():
    filas = FILAS[:2] + [dict(FILAS[0], step=0), dict(FILAS[0], order="scs-i")] + FILAS[2:]
    columnas = {k: [f.get(k, 0 if k in "abcd" or k in ("p24", "fr") else None) for f in filas]
                for k in ("curve", "order", "p24", "fr", "a", "b", "c", "d", "duration", "step")}
    for k in ("peak", "area", "factor"):
        columnas[k] = None
    bloques, por_tormenta = tormentas(**{k: v for k, v in columnas.items() if v is not None})
    assert list(por_tormenta["storm"]) == list(range(len(filas)))
    for i, fila in enumerate(filas):
        if any(k in fila for k in ("peak", "area", "factor")):
            continue   # shapes with these are checked below, one per call
        mias = bloques["storm"] == i
        try:
            s = pluvenco.storm(**fila)
        except ValueError as e:
            assert por_tormenta["rejected"][i] == str(e) and not mias.any()
            continue
        assert por_tormenta["rejected"][i] is None
        assert bloques["depth_mm"][mias].tobytes() == s.blocks.tobytes()
        assert bloques["cumulative_mm"][mias].tobytes() == s.cumulative_mm.tobytes()
        np.testing.assert_array_equal(bloques["start_min"][mias], s.start_min)
        np.testing.assert_array_equal(bloques["end_min"][mias], s.end_min)
        np.testing.assert_array_equal(bloques["intensity_mm_h"][mias], s.intensity_mm_h)
        assert list(bloques["block"][mias]) == list(range(1, s.n + 1))
        assert (por_tormenta["total_mm"][i], por_tormenta["step_min"][i], por_tormenta["block_count"][i]) == \
            (s.total_mm, s.step_min, s.n)
        assert list(por_tormenta["warnings"][i]) == s.warnings
    assert "FALTAN" not in por_tormenta["rejected"][2] and "(step)" in por_tormenta["rejected"][2]
    assert "24 horas" in por_tormenta["rejected"][3]


@pytest.mark.parametrize("fila", FILAS)
def test_escalares_dan_una_tormenta_con_pico_superficie_y_factor(fila):
    bloques, por_tormenta = tormentas(**fila)
    s = pluvenco.storm(**fila)
    assert bloques["depth_mm"].tobytes() == s.blocks.tobytes() and len(por_tormenta["storm"]) == 1


def test_difusion_de_escalares_y_arreglos():
    p24 = np.array([50.0, 85, 120])
    bloques, por_tormenta = tormentas(curve="dgc", p24=p24, fr=[9.5], duration=120, step=10)
    for i, p in enumerate(p24):
        s = pluvenco.storm(curve="dgc", p24=p, fr=9.5, duration=120, step=10)
        assert bloques["depth_mm"][bloques["storm"] == i].tobytes() == s.blocks.tobytes()


def test_dataframe_con_las_columnas_de_un_lote():
    pd = pytest.importorskip("pandas")
    df = pd.DataFrame({"Curva": ["dgc", "idf"], "Duración (min)": [60, 60], "Paso": [10, 5], "P24": [85, 0],
                       "FR": [9, 0], "a": [0, 0.75], "b": [0, 12], "c": [0, 1500], "d": [0, 0.78],
                       "notas": ["x", "y"]})
    df = df.rename(columns={"Duración (min)": "Duración"})
    t = pluvenco.storms(df)
    assert isinstance(t.blocks, pd.DataFrame) and isinstance(t.storms, pd.DataFrame)
    s = pluvenco.storm(curve="idf", a=0.75, b=12, c=1500, d=0.78, duration=60, step=5)
    assert t.blocks[t.blocks.storm == 1].depth_mm.to_numpy().tobytes() == s.blocks.tobytes()
    # A keyword takes the place of the column.
    t = pluvenco.storms(df, step=10)
    assert list(t.storms.block_count) == [6, 6]


def test_sin_pandas_da_dicts_de_arreglos(monkeypatch):
    monkeypatch.setitem(sys.modules, "pandas", None)
    t = pluvenco.storms(curve="dgc", p24=85, fr=9, duration=60, step=10)
    assert isinstance(t.blocks, dict) and t.blocks["depth_mm"].dtype == np.float64


@pytest.mark.parametrize("kw,nombre", [
    (dict(curve="dgc", p24=[85, np.nan], fr=9, duration=60, step=10), "'p24'"),
    (dict(curve="dgc", p24=85, fr=9, duration=[60, np.inf], step=10), "'duration'"),
    (dict(curve="dgc", p24=[85, 90], fr=9, duration=[60, 70, 80], step=10), "p24 .2,.*duration .3,"),
    (dict(curve="dgc", fr=9, duration=60, step=10), "'p24'"),
    (dict(curve=["idf", "dgc"], p24=85, fr=9, duration=60, step=10), "'a'"),
    (dict(curve="dgc", p24=85, fr=9, step=10), "'duration'"),
    (dict(curve="dgc", p24=[[85]], fr=9, duration=60, step=10), "dimensiones"),
    (dict(curve="xyz", p24=85, fr=9, duration=60, step=10), "curve no vale 'xyz'"),
])
def test_entradas_que_no_valen_nombran_la_columna(kw, nombre):
    with pytest.raises(ValueError, match=nombre):
        pluvenco.storms(**kw)


def test_complejos_y_argumentos_desconocidos_son_type_error():
    with pytest.raises(TypeError, match="'fr'"):
        pluvenco.storms(curve="dgc", p24=85, fr=[9 + 1j], duration=60, step=10)
    with pytest.raises(TypeError, match="'pico'"):
        pluvenco.storms(curve="dgc", p24=85, fr=9, duration=60, step=10, pico=0.5)


def test_un_aviso_resume_rechazadas_y_avisos_en_la_linea_del_llamador():
    with pytest.warns(pluvenco.StormWarning, match="1 rechazadas y 1 con avisos") as avisos:
        pluvenco.storms(curve="dgc", p24=[85, 0, 85], fr=9, duration=60, step=[10, 10, 0])
    assert avisos[0].filename == __file__


# Rows of every kind the core tells apart, each call's rows sharing the same
# optional columns: both curves, every order, a shortened step, durations and
# steps that give the same block count with different steps (24 blocks of 5
# and of 10 min), refusals of every stage and every warning.
MEZCLA = {
    "sin_forma": [
        dict(curve="dgc", order="general", p24=85, fr=9.5, duration=120, step=5),
        dict(curve="dgc", order="general", p24=85, fr=9.5, duration=240, step=10),
        dict(curve="dgc", order="centrada", p24=140, fr=11, duration=60, step=7),
        dict(curve="dgc", order="general-media", p24=60, fr=8, duration=60.5, step=10),
        dict(curve="dgc", order="scs-ia", p24=100, fr=10, duration=1440, step=30),
        dict(curve="dgc", order="general", p24=85, fr=0.5, duration=60, step=10),
        dict(curve="dgc", order="centrada", p24=0, fr=10, duration=60, step=10),
        dict(curve="idf", order="general", a=0.75, b=12, c=1500, d=0.78, duration=120, step=5),
        dict(curve="idf", order="general", a=0.5, b=10, c=1000, d=-0.3, duration=60, step=10),
        dict(curve="idf", order="centrada", a=0.75, b=12, c=10000, d=0.78, duration=120, step=5),
        dict(curve="idf", order="general-media", a=0.75, b=12, c=12000, d=0.78, duration=120, step=7.5),
        dict(curve="dgc", order="general", p24=5000, fr=9, duration=120, step=5),
        dict(curve="dgc", order="general", p24=85, fr=9, duration=120, step=0.5),
        dict(curve="dgc", order="general", p24=85, fr=9, duration=60, step=0),
        dict(curve="dgc", order="scs-ii", p24=85, fr=9, duration=120, step=5),
        dict(curve="idf", order="general", a=-3, b=0, c=1, d=1, duration=60, step=10),
    ],
    "pico": [
        dict(curve="dgc", order="general", p24=85, fr=9.5, duration=120, step=5, peak=0.3),
        dict(curve="idf", order="chicago", a=0.75, b=12, c=1500, d=0.78, duration=61, step=7, peak=0.375),
        dict(curve="dgc", order="chicago", p24=85, fr=9.5, duration=240, step=10, peak=1),
        dict(curve="dgc", order="centrada", p24=85, fr=9.5, duration=120, step=5, peak=0.5),
        dict(curve="dgc", order="general", p24=85, fr=9.5, duration=120, step=5, peak=1.5),
    ],
    "escala": [
        dict(curve="dgc", order="scs-ii", p24=100, fr=10, duration=1440, step=15, area=100, factor=1.2),
        dict(curve="dgc", order="general", p24=85, fr=9, duration=60, step=7, area=20000, factor=3),
        dict(curve="idf", order="centrada", a=0.75, b=12, c=1500, d=0.78, duration=90, step=5, area=1, factor=0.4),
        dict(curve="dgc", order="general", p24=85, fr=9, duration=60, step=10, area=1e20, factor=1),
    ],
}


@pytest.mark.parametrize("grupo", list(MEZCLA))
def test_muchas_filas_mezcladas_dan_bit_a_bit_lo_que_storm(grupo):
    # Enough rows, shuffled, for the table to be shared among threads and for
    # each thread to go back and forth between durations and steps.
    azar = np.random.default_rng(33)
    filas = [MEZCLA[grupo][k] for k in azar.integers(0, len(MEZCLA[grupo]), 4000)]
    columnas = {k: [f.get(k, 0) for f in filas] for k in set().union(*filas)}
    bloques, por_tormenta = tormentas(**columnas)
    desde = 0
    for i, fila in enumerate(filas):
        try:
            with warnings.catch_warnings():
                warnings.simplefilter("ignore", pluvenco.StormWarning)
                s = pluvenco.storm(**fila)
        except ValueError as e:
            assert (por_tormenta["rejected"][i], por_tormenta["block_count"][i]) == (str(e), 0), fila
            assert np.isnan(por_tormenta["total_mm"][i]) and np.isnan(por_tormenta["step_min"][i])
            assert list(por_tormenta["warnings"][i]) == []
            continue
        hasta = desde + s.n
        assert list(bloques["storm"][desde:hasta]) == [i] * s.n, fila
        assert list(bloques["block"][desde:hasta]) == list(range(1, s.n + 1))
        for columna, propia in (("depth_mm", s.blocks), ("cumulative_mm", s.cumulative_mm),
                                ("start_min", s.start_min), ("end_min", s.end_min),
                                ("intensity_mm_h", s.intensity_mm_h)):
            assert bloques[columna][desde:hasta].tobytes() == np.asarray(propia, dtype=float).tobytes(), \
                (columna, fila)
        assert (por_tormenta["rejected"][i], list(por_tormenta["warnings"][i])) == (None, s.warnings), fila
        assert np.array([por_tormenta["total_mm"][i], por_tormenta["step_min"][i]]).tobytes() == \
            np.array([s.total_mm, s.step_min]).tobytes() and por_tormenta["block_count"][i] == s.n
        desde = hasta
    assert desde == len(bloques["storm"])
    assert any(r is not None for r in por_tormenta["rejected"]) and any(por_tormenta["warnings"])


def memoria_residente():
    with open("/proc/self/status") as f:
        for linea in f:
            if linea.startswith("VmRSS:"):
                return int(linea.split()[1]) * 1024
    raise AssertionError("sin VmRSS")


@pytest.mark.skipif(not sys.platform.startswith("linux"), reason="lee /proc/self/status")
def test_una_tabla_grande_tiene_las_tormentas_de_storm_y_se_devuelve_entera_al_soltarla():
    # 30.000 tormentas de 24 bloques: cada columna de bloques pasa de 4 MiB, y
    # se toma del sistema aparte de la memoria de C.
    p24 = np.linspace(20, 200, 30_000)

    def tabla():
        with warnings.catch_warnings():
            warnings.simplefilter("ignore", pluvenco.StormWarning)
            return pluvenco.storms(curve="dgc", order="general", p24=p24, fr=10, duration=120, step=5).blocks

    bloques = tabla()
    profundidad = np.asarray(bloques["depth_mm"])
    for i in (0, 14_999, 29_999):
        s = pluvenco.storm(curve="dgc", order="general", p24=p24[i], fr=10, duration=120, step=5)
        assert profundidad[24 * i:24 * (i + 1)].tobytes() == np.asarray(s.blocks, dtype=float).tobytes()
    bytes_tabla = sum(np.asarray(bloques[c]).nbytes for c in bloques)
    del bloques, profundidad
    antes = memoria_residente()
    for _ in range(8):
        tabla()
    assert memoria_residente() - antes < bytes_tabla
