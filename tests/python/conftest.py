"""The module under test is the one the build made; pluvenco-cli is its peer."""
import json
import os
import subprocess

import pytest


@pytest.fixture(scope="session")
def cli():
    ruta = os.environ.get("PLUVENCO_CLI")
    if not ruta:
        pytest.skip("sin pluvenco-cli en esta compilación")

    def ejecutar(*args, entorno=None):
        env = dict(os.environ, LC_ALL="C")
        env.update(entorno or {})
        return subprocess.run([ruta, *args], capture_output=True, env=env, check=False)

    return ejecutar


@pytest.fixture(scope="session")
def cli_json(cli):
    def calcular(*args):
        r = cli(*args, "--json", "-")
        assert r.returncode == 0, r.stderr.decode()
        return json.loads(r.stdout)

    return calcular
