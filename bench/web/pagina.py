#!/usr/bin/python3
"""The page in the browser, measured: its weight (HTML, script, WebAssembly,
style and fonts as served, uncompressed) and the time from the start of its
load to the first storm on screen in headless chromium, for the storm a
returning user left on it. Figures from one run, not a test.

    /usr/bin/python3 bench/web/pagina.py [PAGE FOLDER]   (build-web/web/pagina)
"""

import functools
import http.server
import json
import os
import statistics
import sys
import threading

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service

CARPETA = sys.argv[1] if len(sys.argv) > 1 else "build-web/web/pagina"
VECES = 15
# The storm the page finds remembered: a day of the 5.2-IC relation in
# ten-minute blocks, SCS type II (144 blocks, its table and chart).
RECORDADA = {"curva": "dgc", "forma": "scs-ii", "decimal": ",", "p24": "85", "fr": "9,5", "duration": "1440",
             "step": "10", "a": "", "b": "", "c": "", "d": "", "pico": "", "area": "", "factor": "",
             "nombre": "tormenta", "calculada": True}


def peso():
    total = 0
    for nombre in sorted(os.listdir(CARPETA)):
        tamano = os.path.getsize(os.path.join(CARPETA, nombre))
        total += tamano
        print(f"  {nombre:<16} {tamano / 1024:8.1f} KiB")
    print(f"Peso de la página: {total / 1024:.1f} KiB ({total / 1e6:.3f} MB; límite 1,5 MB)")


def primera_tormenta():
    class Callado(http.server.SimpleHTTPRequestHandler):
        def log_message(self, *args):
            pass

    servidor = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Callado, directory=CARPETA))
    threading.Thread(target=servidor.serve_forever, daemon=True).start()
    base = f"http://127.0.0.1:{servidor.server_address[1]}/"
    opciones = Options()
    opciones.binary_location = "/usr/bin/chromium"
    for argumento in ("--headless=new", "--no-sandbox", "--disable-gpu", "--window-size=1280,1000"):
        opciones.add_argument(argumento)
    d = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=opciones)
    try:
        d.get(base)
        d.execute_script("localStorage.setItem('pluvenco.entradas', arguments[0])", json.dumps(RECORDADA))
        tiempos = []
        for _ in range(VECES):
            d.get(base)
            marca = d.execute_async_script("""
                const listo = arguments[arguments.length - 1];
                const mirar = () => {
                    const m = performance.getEntriesByName('primera-tormenta');
                    if (m.length) listo(m[0].startTime); else setTimeout(mirar, 5);
                };
                mirar();
            """)
            tiempos.append(marca)
        print(f"Primera tormenta en pantalla desde el inicio de la carga: mediana {statistics.median(tiempos):.0f} ms, "
              f"máximo {max(tiempos):.0f} ms en {VECES} cargas (objetivo: menos de 1 s)")
    finally:
        d.quit()
        servidor.shutdown()


if __name__ == "__main__":
    peso()
    primera_tormenta()
