#!/usr/bin/python3
"""The page's batch, measured: a storms file of 10,000 rows (6 to 150
blocks each) made into one .zip of JSON files in headless chromium, against
pluvenco-cli --batch for the same file writing one JSON file per storm to a
folder (and, for its computation alone, JSON lines to /dev/null). It prints
rows per second and the page's share of the tool's rate (aim: a third or
more). Figures from one run, not a test.

    /usr/bin/python3 bench/web/lote.py [PAGE FOLDER] [PLUVENCO-CLI]
        (build-web/web/pagina, build/cli/pluvenco-cli)
"""

import functools
import http.server
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By

CARPETA = sys.argv[1] if len(sys.argv) > 1 else "build-web/web/pagina"
CLI = sys.argv[2] if len(sys.argv) > 2 else "build/cli/pluvenco-cli"
FILAS = 10000
VECES = 3


def tormentas():
    filas = ["curve,duration,step,p24,fr,name"]
    for i in range(FILAS):
        bloques = 6 + i % 145
        filas.append(f"dgc,{10 * bloques},10,{50 + i % 100},{7 + i % 6},T{i}")
    return "\n".join(filas) + "\n"


def mejor(medir):
    return min(medir() for _ in range(VECES))


def en_cli(ruta, carpeta):
    def carpeta_json():
        salida = os.path.join(carpeta, "salida")
        shutil.rmtree(salida, ignore_errors=True)
        inicio = time.perf_counter()
        subprocess.run([CLI, "--batch", ruta, "--out-dir", salida, "--json"], check=True,
                       env=dict(os.environ, LC_ALL="C"))
        return time.perf_counter() - inicio

    def lineas_json():
        inicio = time.perf_counter()
        with open(os.devnull, "wb") as nada:
            subprocess.run([CLI, "--batch", ruta, "--json=-"], check=True, stdout=nada,
                           env=dict(os.environ, LC_ALL="C"))
        return time.perf_counter() - inicio

    return mejor(carpeta_json), mejor(lineas_json)


def en_pagina(ruta):
    class Callado(http.server.SimpleHTTPRequestHandler):
        def log_message(self, *args):
            pass

    servidor = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Callado, directory=CARPETA))
    threading.Thread(target=servidor.serve_forever, daemon=True).start()
    opciones = Options()
    opciones.binary_location = "/usr/bin/chromium"
    for argumento in ("--headless=new", "--no-sandbox", "--disable-gpu", "--window-size=1280,1000"):
        opciones.add_argument(argumento)
    d = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=opciones)
    try:
        d.get(f"http://127.0.0.1:{servidor.server_address[1]}/")
        d.find_element(By.ID, "archivo-lote").send_keys(ruta)

        def una():
            inicio = time.perf_counter()
            d.find_element(By.ID, "empezar-lote").click()
            while not d.find_element(By.ID, "descarga-lote").is_displayed():
                time.sleep(0.01)
            segundos = time.perf_counter() - inicio
            escritas = d.find_element(By.ID, "estado-lote").text
            if f"{FILAS} tormentas escritas" not in escritas:
                raise SystemExit(f"la página no escribió las {FILAS} tormentas: {escritas}")
            return segundos

        return mejor(una)
    finally:
        d.quit()
        servidor.shutdown()


def main():
    carpeta = tempfile.mkdtemp(prefix="pluvenco-bench-lote-")
    try:
        ruta = os.path.join(carpeta, "tormentas.csv")
        with open(ruta, "w", encoding="utf-8") as f:
            f.write(tormentas())
        cli_carpeta, cli_lineas = en_cli(ruta, carpeta)
        pagina = en_pagina(ruta)
        print(f"{FILAS} filas de 6 a 150 bloques, JSON; el mejor de {VECES}:")
        print(f"  pluvenco-cli, un .json por tormenta en una carpeta: {cli_carpeta:6.2f} s  {FILAS / cli_carpeta:8.0f} filas/s")
        print(f"  pluvenco-cli, líneas JSON a /dev/null:             {cli_lineas:6.2f} s  {FILAS / cli_lineas:8.0f} filas/s")
        print(f"  la página, un .zip de .json:                       {pagina:6.2f} s  {FILAS / pagina:8.0f} filas/s")
        print(f"  la página frente a pluvenco-cli en carpeta: {cli_carpeta / pagina:.2f} (objetivo: 0,33 o más); "
              f"frente a sus líneas JSON: {cli_lineas / pagina:.2f}")
    finally:
        shutil.rmtree(carpeta, ignore_errors=True)


if __name__ == "__main__":
    main()
