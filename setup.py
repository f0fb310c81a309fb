"""The Python module built without CMake, for pip and python3 -m build: the
storm core's sources (engine/, chart/, output/) and python/ in one
extension, with the version of debian/changelog as CMake takes it."""
import re
from pathlib import Path

from pybind11.setup_helpers import Pybind11Extension, build_ext
from setuptools import setup

RAIZ = Path(__file__).resolve().parent


def version():
    primera = (RAIZ / "debian" / "changelog").read_text(encoding="utf-8").splitlines()[0]
    return re.match(r"\S+ \(([0-9]+\.[0-9]+\.[0-9]+)", primera).group(1)


def cabecera_version(carpeta):
    """engine/version.h as CMake's configure_file writes it."""
    v = version()
    mayor, menor, parche = v.split(".")
    texto = (RAIZ / "engine" / "version.h.in").read_text(encoding="utf-8")
    texto = texto.replace("@PROJECT_VERSION@", v).replace("@PLUVENCO_VERSION_TEXTO@", f"{mayor}.{menor}{parche:0>2}")
    carpeta.mkdir(parents=True, exist_ok=True)
    (carpeta / "version.h").write_text(texto, encoding="utf-8")


GENERADAS = RAIZ / "build-pip" / "generadas"
cabecera_version(GENERADAS)
CARPETAS = ["engine", "encoding", "files", "chart", "output", "python"]
fuentes = sorted(str(p.relative_to(RAIZ)) for c in CARPETAS for p in (RAIZ / c).glob("*.cpp"))

setup(
    version=version(),
    ext_modules=[Pybind11Extension(
        "pluvenco._nucleo", fuentes, cxx_std=20,
        include_dirs=[str(RAIZ / c) for c in CARPETAS] + [str(GENERADAS)],
        define_macros=[("PLUVENCO_WEB", '"https://pluvenco.org"')])],
    cmdclass={"build_ext": build_ext},
    # Beside CMake's build folder, never in it.
    options={"build": {"build_base": str(RAIZ / "build-pip")}},
)
