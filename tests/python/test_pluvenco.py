"""pluvenco from Python: the same storms, refusals, warnings and files as
pluvenco-cli, and errors that name the argument."""
import os

import numpy as np
import pytest

import pluvenco

# Storms of every curve and shape, with steps that divide and that do not.
TORMENTAS = [
    dict(curve="dgc", p24=85, fr=9.5, duration=120, step=10),
    dict(curve="dgc", p24=100, fr=10, duration=60, step=10, order="centrada"),
    dict(curve="dgc", p24=100, fr=10, duration=61, step=7, order="general-media"),
    dict(curve="dgc", p24=100, fr=0.5, duration=60, step=10),
    dict(curve="idf", a=0.75, b=12, c=1500, d=0.78, duration=60, step=5, order="chicago", peak=0.375),
    dict(curve="idf", a=0.75, b=12, c=1500, d=0.78, duration=125, step=10, order="general", peak=0.25),
    dict(curve="idf", a=1, b=10, c=1000, d=0.8, duration=750, step=5),
    dict(curve="idf", a=0.1234567890123456789, b=3.3, c=777.77, d=0.7, duration=1440, step=1,
         order="chicago"),
    dict(curve="dgc", p24=0, fr=10, duration=60, step=10),
    dict(curve="dgc", p24=100, fr=10, duration=1440, step=10, order="scs-ii", area=100, factor=1.2),
    dict(curve="idf", a=0.75, b=12, c=1500, d=0.78, duration=1440, step=15, order="scs-ia"),
    dict(curve="dgc", p24=85, fr=9.5, duration=120, step=7, order="chicago", area=0.5, factor=0.8),
]


def opciones(kw):
    """The pluvenco-cli options of the same storm."""
    return [f"--{clave}={repr(valor) if isinstance(valor, float) else valor}" for clave, valor in kw.items()]


@pytest.mark.parametrize("kw", TORMENTAS, ids=lambda kw: ",".join(f"{k}={v}" for k, v in kw.items()))
def test_misma_tormenta_que_pluvenco_cli_hasta_el_ultimo_bit(kw, cli_json):
    s = pluvenco.storm(**kw)
    j = cli_json(*opciones(kw))
    assert s.to_dict() == j
    assert s.blocks.dtype == np.float64
    assert s.blocks.tobytes() == np.array(j["hyetograph_mm"], dtype=np.float64).tobytes()
    assert s.increments.tobytes() == np.array(j["increments_mm"], dtype=np.float64).tobytes()
    assert s.n == j["blocks"] == len(s.blocks)
    assert s.step_min == j["step_min"]
    assert s.total_mm == j["total_mm"]
    assert s.depth_top_mm == j["depth_top_mm"]
    assert s.order == j["order"] and s.peak == j["peak"] and s.curve == j["curve"]
    np.testing.assert_array_equal(s.start_min, np.arange(s.n) * s.step_min)
    np.testing.assert_array_equal(s.intensity_mm_h, s.blocks * 60 / s.step_min)


@pytest.mark.parametrize("kw", TORMENTAS[:7])
def test_archivos_iguales_byte_a_byte_a_los_de_pluvenco_cli(kw, cli, tmp_path):
    s = pluvenco.storm(**kw)
    s.write_report(tmp_path / "p.txt")
    s.write_report(tmp_path / "p_coma.txt", decimal=",")
    s.write_swmm(tmp_path / "p.dat")
    s.write_swmm_inp(tmp_path / "Tormenta P1.inp")
    s.write_swmm_inp(str(tmp_path / "otro.inp"), name="P1")
    s.write_csv(tmp_path / "p.csv")
    s.write_json(tmp_path / "p.json")
    base = opciones(kw)
    r = cli(*base, "--report", str(tmp_path / "c.txt"), "--swmm", str(tmp_path / "c.dat"),
            "--swmm-inp", str(tmp_path / "Tormenta P1_c.inp"), "--csv", str(tmp_path / "c.csv"),
            "--json", str(tmp_path / "c.json"), "--quiet")
    assert r.returncode == 0, r.stderr
    r = cli(*base, "--decimal-separator", ",", "--report", str(tmp_path / "c_coma.txt"), "--quiet")
    assert r.returncode == 0, r.stderr
    r = cli(*base, "--swmm-inp", str(tmp_path / "P1.inp"), "--quiet")
    assert r.returncode == 0, r.stderr
    leer = lambda n: (tmp_path / n).read_bytes()
    assert leer("p.txt") == leer("c.txt")
    assert leer("p_coma.txt") == leer("c_coma.txt")
    assert leer("p.dat") == leer("c.dat")
    # The gage and series take the file's name unless one is given.
    assert leer("Tormenta P1.inp") == leer("Tormenta P1_c.inp").replace(b"Tormenta_P1_c", b"Tormenta_P1")
    assert leer("otro.inp") == leer("P1.inp")
    assert leer("p.csv") == leer("c.csv")
    assert leer("p.json") == leer("c.json")


# The window's message, the argument at fault and the range it must fall in.
RECHAZOS = [
    (dict(curve="dgc", p24=85, fr=9, duration=0, step=10), " !FALTAN VALORES¡ ", "duration", 1, 5000),
    (dict(curve="dgc", p24=85, fr=9, duration=60, step=0), " !FALTAN VALORES¡ ", "step", 1, 1440),
    (dict(curve="dgc", p24=85, fr=9, duration=10, step=10),
     " !La Duración de la Lluvia debe ser mayor al Delta de Tiempo¡ ", "duration", 10, None),
    (dict(curve="dgc", p24=85, fr=9, duration=60, step=0.5), " !Delta de Tiempo Incorrecto¡ ", "step", 1, 1440),
    (dict(curve="dgc", p24=85, fr=14, duration=60, step=10), " !Factor Regional Incorrecto¡ ", "fr", 0, 13),
    (dict(curve="dgc", p24=85, fr=9, duration=5002, step=10), " !La Duracion es incorrecto¡ ", "duration", 1, 5000),
    (dict(curve="dgc", p24=501, fr=9, duration=60, step=10), " !Valor de lluvia incorrecto¡ ", "p24", 0, 500),
    (dict(curve="idf", a=1, b=-100, c=1, d=0.5, duration=60, step=10),
     " !La curva no se puede evaluar con estos parámetros¡ ", None, None, None),
    (dict(curve="idf", a=1, b=0, c=1000, d=2, duration=60, step=10),
     " !La curva da lluvia negativa con estos parámetros¡ ", None, None, None),
]


@pytest.mark.parametrize("kw,mensaje,campo,minimo,maximo", RECHAZOS)
def test_rechazo_con_el_mensaje_exacto_de_la_ventana(kw, mensaje, campo, minimo, maximo, cli):
    with pytest.raises(pluvenco.Rejected) as e:
        pluvenco.storm(**kw)
    assert e.value.message == mensaje
    assert isinstance(e.value, ValueError)
    assert (e.value.field, e.value.minimum, e.value.maximum) == (campo, minimo, maximo)
    if campo:
        # The words name the argument and the value given, never "FALTAN VALORES".
        assert f"({campo})" in str(e.value) and "FALTAN" not in str(e.value)
        assert e.value.value == kw[campo]
    else:
        assert str(e.value) == mensaje.strip()
    r = cli(*opciones(kw))
    assert r.returncode == 2
    assert r.stderr.decode().splitlines()[0] == mensaje.strip()


@pytest.mark.parametrize("kw,nombre", [
    (dict(curve="dgc", p24="85", fr=9, duration=60, step=10), "p24"),
    (dict(curve="dgc", p24=None, fr=9, duration=60, step=10), "p24"),
    (dict(curve="dgc", fr=9, duration=60, step=10), "p24"),
    (dict(curve="idf", a=1, b=10, c=1000, duration=60, step=10), "d"),
    (dict(curve="idf", a=1, b=10, c=1000, d=0.8, step=10), "duration"),
    (dict(curve="dgc", p24=85, fr=True, duration=60, step=10), "fr"),
    (dict(curve="dgc", p24=85, fr=9, duration=[60], step=10), "duration"),
    (dict(curve="dgc", p24=85, fr=9, duration=60, step=10, order="general", peak="0.5"), "peak"),
    (dict(curve="dgc", p24=85, fr=9, duration=60, step=10, pico=0.5), "pico"),
    (dict(curve=1, p24=85, fr=9, duration=60, step=10), "curve"),
])
def test_type_error_que_nombra_el_argumento(kw, nombre):
    with pytest.raises(TypeError, match=f"'{nombre}'"):
        pluvenco.storm(**kw)


def test_solo_argumentos_por_nombre():
    with pytest.raises(TypeError, match="por nombre"):
        pluvenco.storm(60, 10)


@pytest.mark.parametrize("kw,texto", [
    (dict(curve="dgc", p24=85, fr=9, duration=60, step=10, order="centrada", peak=0.5), "peak"),
    (dict(curve="dgc", p24=85, fr=9, duration=60, step=10, peak=1.5), "entre 0 y 1"),
    (dict(curve="dgc", p24=85, fr=9, duration=60, step=10, peak=-0.1), "entre 0 y 1"),
    (dict(curve="dgc", p24=85, fr=9, duration=60, step=10, order="chicago-2"), "order"),
    (dict(curve="xyz", p24=85, fr=9, duration=60, step=10), "curve"),
    (dict(curve="dgc", p24=float("nan"), fr=9, duration=60, step=10), "'p24'"),
    (dict(curve="dgc", p24=85, fr=9, duration=60, step=10, order="scs-ii"), "24 horas: duration debe ser 1440"),
    (dict(curve="dgc", p24=85, fr=9, duration=1440, step=10, order="scs-iii", peak=0.5), "peak"),
    (dict(curve="dgc", p24=85, fr=9, duration=60, step=10, area=0), "area necesita"),
    (dict(curve="dgc", p24=85, fr=9, duration=60, step=10, area=-3), "area necesita"),
    (dict(curve="dgc", p24=85, fr=9, duration=60, step=10, area=float("nan")), "area"),
    (dict(curve="dgc", p24=85, fr=9, duration=60, step=10, factor=0), "factor necesita"),
    (dict(curve="dgc", p24=85, fr=9, duration=60, step=10, factor=float("inf")), "factor necesita"),
])
def test_valores_que_no_valen_son_value_error_y_no_rechazo(kw, texto):
    with pytest.raises(ValueError, match=texto) as e:
        pluvenco.storm(**kw)
    assert not isinstance(e.value, pluvenco.Rejected)


def test_escalares_de_numpy_y_enteros_dan_la_misma_tormenta():
    a = pluvenco.storm(curve="dgc", p24=85, fr=9, duration=120, step=10)
    b = pluvenco.storm(curve="dgc", p24=np.float32(85), fr=np.int64(9), duration=np.int16(120),
                       step=np.float64(10.0))
    assert a.blocks.tobytes() == b.blocks.tobytes()


@pytest.mark.parametrize("kw", [
    dict(curve="idf", a=0.75, b=12, c=1500, d=0.78, duration=60, step=7),
    dict(curve="dgc", p24=0, fr=10, duration=60, step=10),
    dict(curve="dgc", p24=85, fr=9, duration=125, step=10, order="chicago"),
])
def test_avisos_con_los_textos_de_pluvenco_cli(kw, cli):
    s = pluvenco.storm(**kw)
    r = cli(*opciones(kw))
    assert r.returncode == 0
    avisos = [l[len("aviso: "):] for l in r.stderr.decode().splitlines() if l.startswith("aviso: ")]
    assert s.warnings == avisos
    assert s.warnings


@pytest.mark.parametrize("kw,comienzos", [
    (dict(curve="idf", a=1, b=10, c=1000, d=-0.8, duration=120, step=10),
     ["la intensidad de la curva crece con la duración", "la tormenta llueve 13769.1 mm en 10 min"]),
    (dict(curve="idf", a=0.8, b=10, c=1e300, d=1, duration=60, step=10),
     ["la tormenta llueve 1.022E+298 mm en 10 min"]),
])
def test_una_relacion_sin_sentido_se_avisa_y_la_tormenta_se_hace(kw, comienzos, cli):
    s = pluvenco.storm(**kw)
    assert s.total_mm > 0
    assert [a[:len(c)] for a, c in zip(s.warnings, comienzos)] == comienzos
    assert len(s.warnings) == len(comienzos)
    r = cli(*opciones(kw))
    assert r.stderr.decode().splitlines() == ["aviso: " + a for a in s.warnings]


def test_una_tormenta_sin_avisos_no_tiene_ninguno():
    assert pluvenco.storm(curve="dgc", p24=85, fr=9, duration=120, step=10).warnings == []


def test_escribir_en_una_carpeta_que_no_existe_es_oserror_y_no_deja_nada(tmp_path):
    s = pluvenco.storm(curve="dgc", p24=85, fr=9, duration=120, step=10)
    with pytest.raises(OSError, match="no_existe"):
        s.write_swmm(tmp_path / "no_existe" / "t.dat")
    assert list(tmp_path.iterdir()) == []


def test_la_version_es_la_del_paquete(cli):
    assert pluvenco.__version__ == os.environ["PLUVENCO_VERSION"]


@pytest.mark.parametrize("area,ka", [(0.5, 1), (1, 1), (10, 1 - 1 / 15), (100, 1 - 2 / 15), (1000, 0.8)])
def test_superficie_y_factor_escalan_la_tormenta(area, ka):
    base = pluvenco.storm(curve="dgc", p24=85, fr=9.5, duration=1440, step=10, order="scs-ii")
    s = pluvenco.storm(curve="dgc", p24=85, fr=9.5, duration=1440, step=10, order="scs-ii",
                       area=area, factor=1.1)
    assert s.area == area and s.factor == 1.1 and s.k_a == pytest.approx(ka, abs=1e-15)
    np.testing.assert_allclose(s.blocks, base.blocks * ka * 1.1, rtol=1e-12)
    assert s.to_dict()["k_a"] == s.k_a
    assert base.area is None and base.k_a is None and base.factor is None
    assert "area_km2" not in base.to_dict() and "factor" not in base.to_dict()


def test_superficie_o_factor_fuera_de_lo_previsto_se_avisan():
    s = pluvenco.storm(curve="dgc", p24=85, fr=9, duration=60, step=10, area=20000, factor=3)
    assert any("20000 km²" in a for a in s.warnings)
    assert any("factor de lluvia 3" in a for a in s.warnings)


@pytest.mark.parametrize("kw", [TORMENTAS[0], TORMENTAS[4], TORMENTAS[7], TORMENTAS[9]])
def test_hecras_el_mismo_texto_que_pluvenco_cli(kw, cli, tmp_path):
    s = pluvenco.storm(**kw)
    texto = s.hecras_text()
    r = cli(*opciones(kw), "--hecras", "-", "--quiet")
    assert r.returncode == 0, r.stderr
    assert texto.encode("ascii") == r.stdout
    s.write_hecras(tmp_path / "p.hecras")
    assert (tmp_path / "p.hecras").read_bytes() == r.stdout
    lineas = texto.split("\r\n")
    assert lineas[1] == f"Precipitation Hydrograph= {s.n}" and lineas[-1] == ""


def test_hecras_rechaza_un_intervalo_sin_palabra_sin_tocar_el_archivo(cli, tmp_path):
    kw = dict(curve="dgc", p24=100, fr=10, duration=70, step=7)
    s = pluvenco.storm(**kw)
    destino = tmp_path / "t.hecras"
    destino.write_bytes(b"viejo")
    with pytest.raises(pluvenco.Rejected) as e:
        s.write_hecras(destino)
    with pytest.raises(pluvenco.Rejected):
        s.hecras_text()
    r = cli(*opciones(kw), "--hecras", "-")
    assert r.returncode == 2
    assert str(e.value) + "\n" == r.stderr.decode()
    assert "6MIN" in str(e.value) and "10MIN" in str(e.value)
    assert destino.read_bytes() == b"viejo"
    assert sorted(p.name for p in tmp_path.iterdir()) == ["t.hecras"]
