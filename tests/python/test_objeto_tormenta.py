"""A storm as a plain Python object: made only by the module, its inputs kept,
copied, pickled and compared, its files in memory or in open files, its
warnings issued at the caller's line, and paths taken as open() takes them."""
import copy
import errno
import io
import json
import os
import pickle
import warnings

import numpy as np
import pytest

import pluvenco

DGC = dict(curve="dgc", p24=85, fr=9.5, duration=120, step=10)
IDF = dict(curve="idf", a=0.75, b=12, c=1500, d=0.78, duration=60.4, step=7, order="chicago", peak=0.375,
           area=50, factor=1.1)


def sin_avisos(**kw):
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", pluvenco.StormWarning)
        return pluvenco.storm(**kw)


@pytest.mark.parametrize("kw", [DGC, IDF])
def test_la_tormenta_guarda_lo_que_la_hizo(kw, cli_json):
    s = sin_avisos(**kw)
    dados = dict(dict(order="general", peak=None, area=None, factor=None), **kw)
    assert s.inputs == dados
    for nombre in ("duration", "step", "p24", "fr", "a", "b", "c", "d"):
        assert getattr(s, nombre) == dados.get(nombre)
    d = s.to_dict()
    assert d["inputs"] == dados and d["block_count"] == d["blocks"] == s.n
    assert sin_avisos(**s.inputs) == s
    # pluvenco-cli writes the same object.
    opciones = [f"--{k}={v}" for k, v in kw.items()]
    assert cli_json(*opciones)["inputs"] == dados


def test_copia_deepcopy_pickle_igualdad_y_hash():
    s = sin_avisos(**IDF)
    with warnings.catch_warnings():
        warnings.simplefilter("error")   # made again without warning again
        for otra in (copy.copy(s), copy.deepcopy(s), pickle.loads(pickle.dumps(s)),
                     pickle.loads(pickle.dumps(s, protocol=0))):
            assert otra == s and hash(otra) == hash(s)
            assert otra.blocks.tobytes() == s.blocks.tobytes() and otra.warnings == s.warnings
    assert s != sin_avisos(**dict(IDF, factor=1.2))
    assert s != "tormenta" and len({s, copy.copy(s), sin_avisos(**DGC)}) == 2


def test_solo_el_modulo_hace_tormentas():
    with pytest.raises(TypeError):
        pluvenco.Storm()
    with pytest.raises(TypeError, match="pluvenco.storm"):
        pluvenco.Storm.__new__(pluvenco.Storm)
    with pytest.raises(TypeError):
        class Otra(pluvenco.Storm):
            pass


def test_acumulada_finales_y_pandas():
    pd = pytest.importorskip("pandas")
    s = sin_avisos(**DGC)
    np.testing.assert_array_equal(s.end_min, s.start_min + s.step_min)
    np.testing.assert_allclose(s.cumulative_mm, np.cumsum(s.blocks), rtol=1e-15)
    assert s.cumulative_mm[-1] == pytest.approx(s.total_mm, rel=1e-14)
    df = s.to_pandas()
    assert list(df.columns) == ["block", "start_min", "end_min", "depth_mm", "cumulative_mm", "intensity_mm_h"]
    assert df["depth_mm"].to_numpy().tobytes() == s.blocks.tobytes()
    assert list(df["block"]) == list(range(1, s.n + 1))
    t = s.to_pandas(start="2024-10-29 18:00")
    assert isinstance(t.index, pd.DatetimeIndex)
    assert t.index[0] == pd.Timestamp("2024-10-29 18:00") and t.index[-1] == pd.Timestamp("2024-10-29 19:50")


def test_textos_en_memoria_y_archivos_abiertos_con_los_bytes_de_los_archivos(tmp_path):
    s = sin_avisos(**DGC)
    s.write_swmm(tmp_path / "t.dat")
    s.write_swmm_inp(tmp_path / "t.inp", name="P1")
    s.write_report(tmp_path / "t.txt", decimal=",")
    archivo = lambda n: (tmp_path / n).read_bytes()
    assert s.swmm_text().encode("cp1252") == archivo("t.dat")
    assert s.swmm_inp_text(name="P1").encode("cp1252") == archivo("t.inp")
    assert s.report_bytes(decimal=",") == archivo("t.txt")
    assert "Pluvenco" in s.swmm_inp_text()
    for escribir, nombre in [(s.write_swmm, "t.dat"), (lambda f: s.write_report(f, decimal=","), "t.txt")]:
        binario = io.BytesIO()
        escribir(binario)
        assert binario.getvalue() == archivo(nombre)
    with open(tmp_path / "t.inp", "rb") as f:
        inp = f.read()
    # An open file names the gage as a path does.
    with open(tmp_path / "abierto.inp", "wb") as f:
        s.write_swmm_inp(f)
    assert archivo("abierto.inp") == inp.replace(b"P1", b"abierto")
    with open(tmp_path / "texto.json", "w", encoding="utf-8") as f:
        s.write_json(f)
    assert json.loads(archivo("texto.json")) == s.to_dict()
    with pytest.raises(TypeError, match="ruta"):
        s.write_csv(3)


@pytest.mark.parametrize("ruta", [
    lambda d: str(d / "t.csv"),
    lambda d: os.fsencode(d / "t.csv"),
    lambda d: d / "t.csv",
])
def test_rutas_str_bytes_y_pathlike(ruta, tmp_path):
    sin_avisos(**DGC).write_csv(ruta(tmp_path))
    assert [p.name for p in tmp_path.iterdir()] == ["t.csv"]


@pytest.mark.parametrize("ruta", ["victima.txt\0.json", b"victima.txt\0.json", "sub\0/../escape.json"])
def test_un_byte_nulo_en_la_ruta_se_rechaza_como_en_open(ruta, tmp_path, monkeypatch):
    monkeypatch.chdir(tmp_path)
    (tmp_path / "sub").mkdir()
    (tmp_path / "victima.txt").write_bytes(b"no tocar")
    with pytest.raises(ValueError, match="embedded null byte"):
        open(ruta, "w")
    with pytest.raises(ValueError, match="embedded null byte"):
        sin_avisos(**DGC).write_json(ruta)
    assert (tmp_path / "victima.txt").read_bytes() == b"no tocar"
    assert sorted(p.name for p in tmp_path.rglob("*")) == ["sub", "victima.txt"]


def test_oserror_con_errno_y_nombre(tmp_path):
    s = sin_avisos(**DGC)
    ruta = tmp_path / "no_existe" / "t.dat"
    with pytest.raises(FileNotFoundError) as e:
        s.write_swmm(ruta)
    assert (e.value.errno, e.value.filename, e.value.strerror) == (errno.ENOENT, str(ruta), "la carpeta no existe")
    with pytest.raises(IsADirectoryError) as e:
        s.write_swmm(tmp_path)
    assert e.value.errno == errno.EISDIR


@pytest.mark.parametrize("kw,argumento,error", [
    (dict(DGC, order="general\ud800"), "order", ValueError),
    (dict(DGC, curve="\udcff"), "curve", ValueError),
    (dict(DGC, fr=np.complex128(9)), "fr", TypeError),
    (dict(DGC, fr=np.complex64(9)), "fr", TypeError),
    (dict(DGC, p24=9 + 0j), "p24", TypeError),
])
def test_textos_y_numeros_que_no_valen_nombran_el_argumento(kw, argumento, error):
    with pytest.raises(error, match=f"'{argumento}'"):
        pluvenco.storm(**kw)


def test_nombre_del_pluviometro_con_un_sustituto_suelto(tmp_path):
    with pytest.raises(ValueError, match="'name'"):
        sin_avisos(**DGC).swmm_inp_text(name="P\ud800")


# Every storm warning, and the series file's, as pluvenco-cli --swmm gives them.
@pytest.mark.parametrize("kw", [
    dict(curve="dgc", p24=10, fr=10, duration=5000, step=1),
    dict(curve="dgc", p24=5, fr=10, duration=1440, step=1, order="scs-ia"),
    dict(curve="idf", a=0.75, b=12, c=1500, d=0.78, duration=60, step=7),
    dict(curve="dgc", p24=85, fr=9, duration=60, step=10, area=20000, factor=3),
])
def test_avisos_de_la_tormenta_y_de_la_serie_como_pluvenco_cli(kw, cli, tmp_path):
    with warnings.catch_warnings(record=True) as avisos:
        warnings.simplefilter("always")
        s = pluvenco.storm(**kw)
        linea = avisos and avisos[0].lineno
        de_tormenta = len(avisos)
        s.write_swmm(tmp_path / "p.dat")
    assert all(a.category is pluvenco.StormWarning and a.filename == __file__ for a in avisos)
    assert all(a.lineno == linea for a in avisos[:de_tormenta])
    assert [str(a.message) for a in avisos[:de_tormenta]] == s.warnings
    r = cli(*[f"--{k}={v}" for k, v in kw.items()], "--swmm", str(tmp_path / "c.dat"))
    esperados = [l[len("aviso: "):] for l in r.stderr.decode().splitlines() if l.startswith("aviso: ")]
    dados = [str(a.message).replace("write_swmm_inp", "--swmm-inp") for a in avisos]
    assert dados == esperados and esperados
    assert (tmp_path / "p.dat").read_bytes() == (tmp_path / "c.dat").read_bytes()
    assert issubclass(pluvenco.StormWarning, UserWarning)


def test_el_json_de_un_lote_lleva_las_entradas_de_cada_fila(cli, tmp_path):
    lote = tmp_path / "lote.csv"
    lote.write_text("name,curve,duration,step,p24,fr,a,b,c,d,peak\n"
                    "uno,dgc,120,10,85,9.5,,,,,\n"
                    "dos,idf,60.4,7,,,0.75,12,1500,0.78,0.375\n", encoding="utf-8")
    r = cli("--batch", str(lote), "--json=-", "--order", "general")
    assert r.returncode == 0, r.stderr
    filas = [json.loads(l) for l in r.stdout.decode().splitlines()]
    esperadas = [sin_avisos(**DGC), sin_avisos(curve="idf", a=0.75, b=12, c=1500, d=0.78, duration=60.4, step=7,
                                               peak=0.375)]
    assert [f["inputs"] for f in filas] == [s.inputs for s in esperadas]
    assert [f["name"] for f in filas] == ["uno", "dos"]
