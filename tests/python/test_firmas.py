"""What editors and help() are told about the module: the types file
__init__.pyi names what the module has, with each function's and method's
parameters, their kinds and defaults; storm()'s declared defaults are the
ones it uses."""
import ast
import inspect
import pathlib
import pydoc

import pytest

import pluvenco

TIPOS = ast.parse(pathlib.Path(pluvenco.__file__).with_name("__init__.pyi").read_text(encoding="utf-8"))
CLASES = {n.name: n for n in TIPOS.body if isinstance(n, ast.ClassDef)}
FUNCIONES = {n.name: n for n in TIPOS.body if isinstance(n, ast.FunctionDef)}


def parametros_de_tipos(funcion):
    """(name, kind, default) of each parameter the types file declares."""
    a = funcion.args
    P = inspect.Parameter

    def valor(nodo):
        return P.empty if nodo is None else ast.literal_eval(nodo)

    posicionales = a.posonlyargs + a.args
    por_omision = [None] * (len(posicionales) - len(a.defaults)) + a.defaults
    filas = [(p.arg, P.POSITIONAL_ONLY if p in a.posonlyargs else P.POSITIONAL_OR_KEYWORD, valor(v))
             for p, v in zip(posicionales, por_omision)]
    if a.vararg:
        filas.append((a.vararg.arg, P.VAR_POSITIONAL, P.empty))
    filas += [(p.arg, P.KEYWORD_ONLY, valor(v)) for p, v in zip(a.kwonlyargs, a.kw_defaults)]
    if a.kwarg:
        filas.append((a.kwarg.arg, P.VAR_KEYWORD, P.empty))
    return filas


def parametros_del_modulo(objeto):
    return [(p.name, p.kind, p.default) for p in inspect.signature(objeto).parameters.values()]


def es_propiedad(nodo):
    return any(isinstance(d, ast.Name) and d.id == "property" for d in nodo.decorator_list)


def test_los_tipos_nombran_lo_que_el_modulo_exporta():
    publicos = {n for n in [*CLASES, *FUNCIONES] if not n.startswith("_")}
    assert publicos == set(pluvenco.__all__) - {"__version__"}
    assert any(isinstance(n, ast.AnnAssign) and n.target.id == "__version__" for n in TIPOS.body)


@pytest.mark.parametrize("nombre", sorted(FUNCIONES))
def test_funciones_con_los_parametros_del_modulo(nombre):
    assert parametros_de_tipos(FUNCIONES[nombre]) == parametros_del_modulo(getattr(pluvenco, nombre))


def test_storm_con_propiedades_y_metodos_del_modulo():
    tipos = CLASES["Storm"].body
    propiedades = {n.name for n in tipos if isinstance(n, ast.FunctionDef) and es_propiedad(n)}
    metodos = {n.name: n for n in tipos if isinstance(n, ast.FunctionDef) and not es_propiedad(n)}
    del_modulo = vars(pluvenco.Storm)
    assert propiedades == {n for n, v in del_modulo.items() if isinstance(v, property)}
    assert {n for n in metodos if not n.startswith("_")} == {
        n for n, v in del_modulo.items() if not n.startswith("_") and not isinstance(v, property)}
    for nombre, metodo in metodos.items():
        assert nombre in del_modulo
        if nombre.startswith("_"):
            continue
        # The module's signature leaves self out, as for every built-in method.
        assert parametros_de_tipos(metodo)[1:] == parametros_del_modulo(getattr(pluvenco.Storm, nombre)), nombre


def test_errores_y_tormentas_como_los_declaran_los_tipos():
    assert [b.id for b in CLASES["Rejected"].bases] == ["ValueError"]
    assert issubclass(pluvenco.Rejected, ValueError)
    assert [b.id for b in CLASES["StormWarning"].bases] == ["UserWarning"]
    assert issubclass(pluvenco.StormWarning, UserWarning)
    with pytest.raises(pluvenco.Rejected) as e:
        pluvenco.storm(curve="dgc", p24=501, fr=9, duration=60, step=10)
    atributos = [n.target.id for n in CLASES["Rejected"].body if isinstance(n, ast.AnnAssign)]
    assert {a: hasattr(e.value, a) for a in atributos} == dict.fromkeys(atributos, True)
    campos = [n.target.id for n in CLASES["Tormentas"].body if isinstance(n, ast.AnnAssign)]
    assert tuple(campos) == pluvenco.Tormentas._fields


DGC = dict(curve="dgc", p24=85, fr=9, duration=120, step=10)


def test_storm_declara_sus_argumentos_por_nombre_y_pide_los_que_no_tienen_valor():
    firma = inspect.signature(pluvenco.storm)
    assert all(p.kind is p.KEYWORD_ONLY for p in firma.parameters.values())
    necesarios = [n for n, p in firma.parameters.items() if p.default is p.empty]
    assert necesarios == ["duration", "step"]
    for nombre in necesarios:
        with pytest.raises(TypeError, match=f"falta el argumento '{nombre}'"):
            pluvenco.storm(**{k: v for k, v in DGC.items() if k != nombre})
    ayuda = pydoc.render_doc(pluvenco.storm)
    assert str(firma) in ayuda and "Calcula una tormenta de diseño" in ayuda
