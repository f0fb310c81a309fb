"""The page in a real browser: Debian's chromium headless, driven by
chromium-driver, with the page served from 127.0.0.1. Its storms and files
are set against pluvenco-cli's for the same inputs.

Run by ctest (label web) with PLUVENCO_PAGINA, the built page's folder, and
PLUVENCO_CLI, the command-line tool."""

import functools
import shutil
import http.server
import json
import os
import struct
import subprocess
import tempfile
import threading
import time
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

PAGINA = os.environ["PLUVENCO_PAGINA"]
CLI = os.environ["PLUVENCO_CLI"]
ESPERA = 10


class _Manejador(http.server.SimpleHTTPRequestHandler):
    pedidos = []

    def log_message(self, formato, *args):
        _Manejador.pedidos.append((self.path, args[1] if len(args) > 1 else ""))


def servir():
    """The page's folder on a free port of 127.0.0.1, in a thread."""
    manejador = functools.partial(_Manejador, directory=PAGINA)
    servidor = http.server.ThreadingHTTPServer(("127.0.0.1", 0), manejador)
    threading.Thread(target=servidor.serve_forever, daemon=True).start()
    return servidor


def navegador(ancho, alto, descargas, casa):
    """Headless chromium whose home is the folder casa: what it keeps of
    itself (crash reports, certificates) stays out of the user's home."""
    opciones = Options()
    opciones.binary_location = "/usr/bin/chromium"
    for argumento in ("--headless=new", "--no-sandbox", "--disable-gpu", "--lang=es-ES",
                      "--no-first-run", "--disable-background-networking",
                      "--disable-component-update", "--disable-sync",
                      f"--window-size={ancho},{alto}"):
        opciones.add_argument(argumento)
    opciones.add_experimental_option("prefs", {
        "download.default_directory": descargas,
        "download.prompt_for_download": False,
        "intl.accept_languages": "es-ES,es",
    })
    opciones.set_capability("goog:loggingPrefs", {"browser": "ALL", "performance": "ALL"})
    entorno = dict(os.environ, HOME=casa, XDG_CONFIG_HOME=os.path.join(casa, ".config"),
                   XDG_CACHE_HOME=os.path.join(casa, ".cache"))
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver", env=entorno), options=opciones)


def cli(argumentos, decimal="."):
    """pluvenco-cli in the C locale; its standard error, exit code and the
    files it wrote in a fresh folder."""
    carpeta = tempfile.mkdtemp(prefix="pluvenco-web-cli-")
    entorno = dict(os.environ, LC_ALL="C")
    salida = subprocess.run([CLI, "--decimal-separator", decimal, *argumentos], cwd=carpeta, env=entorno,
                            capture_output=True, check=False)
    return salida.stderr.decode("utf-8"), salida.returncode, carpeta


_navegador = {}


def setUpModule():
    _navegador["servidor"] = servir()
    _navegador["base"] = f"http://127.0.0.1:{_navegador['servidor'].server_address[1]}/"
    _navegador["carpeta"] = tempfile.mkdtemp(prefix="pluvenco-web-")
    _navegador["descargas"] = os.path.join(_navegador["carpeta"], "descargas")
    casa = os.path.join(_navegador["carpeta"], "casa")
    os.mkdir(_navegador["descargas"])
    os.mkdir(casa)
    _navegador["d"] = navegador(1280, 1000, _navegador["descargas"], casa)
    _navegador["d"].get(_navegador["base"])


def tearDownModule():
    _navegador["d"].quit()
    _navegador["servidor"].shutdown()
    shutil.rmtree(_navegador["carpeta"], ignore_errors=True)


class Pagina(unittest.TestCase):
    """One browser for every test; each test opens the page anew with
    nothing remembered, and fails on any console error or any request that
    leaves 127.0.0.1."""

    @classmethod
    def setUpClass(cls):
        cls.base = _navegador["base"]
        cls.descargas = _navegador["descargas"]
        cls.d = _navegador["d"]

    def setUp(self):
        self.d.execute_script("localStorage.clear()")
        self.abrir()

    def tearDown(self):
        errores = [e for e in self.d.get_log("browser") if e["level"] == "SEVERE"]
        for entrada in self.d.get_log("performance"):
            mensaje = json.loads(entrada["message"])["message"]
            if mensaje["method"] != "Network.requestWillBeSent":
                continue
            url = mensaje["params"]["request"]["url"]
            self.assertTrue(url.startswith((self.base, "data:", "blob:")), f"pedido fuera de 127.0.0.1: {url}")
        self.assertEqual(errores, [], "errores en la consola")

    def abrir(self):
        self.d.get(self.base)
        self.esperar(lambda: self.d.execute_script("return document.documentElement.dataset.listo === '1'"))

    def esperar(self, condicion, segundos=ESPERA):
        limite = time.monotonic() + segundos
        while time.monotonic() < limite:
            resultado = condicion()
            if resultado:
                return resultado
            time.sleep(0.05)
        self.fail("la página no llegó al estado esperado")

    def rellenar(self, curva, campos, forma="general", con_pico=False, pico="", area="", factor="",
                 decimal="."):
        """Fills the form as a user leaves it, each field's input event sent."""
        self.d.execute_script("""
            const [curva, campos, forma, conPico, otros] = arguments;
            document.querySelector(`input[name=curva][value=${curva}]`).click();
            const opcion = [...document.querySelectorAll('#forma option')].find(
                (o) => o.dataset.nombre === forma && o.dataset.conPico === (conPico ? '1' : '0'));
            document.getElementById('forma').value = opcion.value;
            for (const [id, texto] of Object.entries({...campos, ...otros})) {
                const e = document.getElementById(id);
                e.value = texto;
                e.dispatchEvent(new Event('input', {bubbles: true}));
            }
            document.getElementById('forma').dispatchEvent(new Event('change', {bubbles: true}));
        """, curva, campos, forma, con_pico, {"pico": pico, "area": area, "factor": factor, "decimal": decimal})

    def calcular(self):
        self.d.find_element(By.ID, "calcular").click()

    def rechazo(self):
        return self.d.find_element(By.ID, "rechazo").text

    def avisos(self):
        return [e.text for e in self.d.find_elements(By.CSS_SELECTOR, "#avisos li")]

    def descargar(self, tipo):
        """Clicks a download button and returns the bytes of the file the browser saved."""
        for nombre in os.listdir(self.descargas):
            os.remove(os.path.join(self.descargas, nombre))
        boton = self.d.find_element(By.CSS_SELECTOR, f"[data-descarga={tipo}]")
        extension = boton.get_attribute("data-extension")
        nombre = self.d.find_element(By.ID, "nombre").get_attribute("value") + "." + extension
        ruta = os.path.join(self.descargas, nombre)
        boton.click()
        self.esperar(lambda: os.path.exists(ruta) and not any(
            n.endswith(".crdownload") for n in os.listdir(self.descargas)))
        with open(ruta, "rb") as archivo:
            return archivo.read()


# The storm of the shape tests: the 5.2-IC relation; SCS storms are of a day.
DGC = {"p24": "85", "fr": "9,5", "duration": "120", "step": "10"}
DGC_CLI = ["--curve", "dgc", "--p24", "85", "--fr", "9,5", "--duration", "120", "--step", "10"]


class Formas(Pagina):
    # The form's shape, its peak as typed, and the same storm's options of pluvenco-cli.
    CASOS = [
        ("general", False, "", ["--order", "general"]),
        ("general", True, "0,3", ["--order", "general", "--peak", "0,3"]),
        ("general", True, "", ["--order", "general", "--peak", "0,5"]),
        ("centrada", False, "", ["--order", "centrada"]),
        ("general-media", False, "", ["--order", "general-media"]),
        ("chicago", True, "", ["--order", "chicago"]),
        ("chicago", True, "0,6", ["--order", "chicago", "--peak", "0,6"]),
        ("scs-i", False, "", ["--order", "scs-i"]),
        ("scs-ia", False, "", ["--order", "scs-ia"]),
        ("scs-ii", False, "", ["--order", "scs-ii"]),
        ("scs-iii", False, "", ["--order", "scs-iii"]),
    ]

    def test_cada_forma_es_la_tormenta_de_pluvenco_cli(self):
        for forma, con_pico, pico, opciones in self.CASOS:
            with self.subTest(forma=forma, pico=pico, con_pico=con_pico):
                campos = dict(DGC)
                argumentos = list(DGC_CLI)
                if forma.startswith("scs"):
                    campos["duration"] = "1440"
                    argumentos[argumentos.index("--duration") + 1] = "1440"
                self.rellenar("dgc", campos, forma, con_pico, pico=pico, decimal=",")
                self.calcular()
                self.assertEqual(self.rechazo(), "")
                error, codigo, carpeta = cli([*argumentos, *opciones, "--json", "tormenta.json"], decimal=",")
                self.assertEqual(codigo, 0, error)
                with open(os.path.join(carpeta, "tormenta.json"), "rb") as archivo:
                    esperado = archivo.read()
                self.assertEqual(self.descargar("json"), esperado)
                bloques = json.loads(esperado)["block_count"]
                filas = self.d.find_elements(By.CSS_SELECTOR, "#tabla tbody tr")
                self.assertEqual(len(filas), bloques + 1)   # and the total
                barras = self.d.find_elements(By.CSS_SELECTOR, "#grafico svg rect[fill='#0000ff']")
                self.assertGreater(len(barras), 0)


class Descargas(Pagina):
    # Two storms under both decimal separators, with a shortened step, a
    # peak, an area and a factor, and a name of the user's for the files.
    CASOS = [
        {"decimal": ",", "curva": "idf", "nombre": "tormenta",
         "campos": {"a": "0,75", "b": "12", "c": "1500", "d": "0,78", "duration": "90", "step": "5"},
         "forma": ("chicago", True, "0,4"), "area": "25", "factor": "1,1",
         "cli": ["--curve", "idf", "--a", "0,75", "--b", "12", "--c", "1500", "--d", "0,78",
                 "--duration", "90", "--step", "5", "--order", "chicago", "--peak", "0,4",
                 "--area", "25", "--factor", "1,1"]},
        {"decimal": ".", "curva": "dgc", "nombre": "cuenca_norte",
         "campos": {"p24": "120.5", "fr": "11", "duration": "90", "step": "7"},
         "forma": ("general-media", False, ""), "area": "", "factor": "",
         "cli": ["--curve", "dgc", "--p24", "120.5", "--fr", "11", "--duration", "90", "--step", "7",
                 "--order", "general-media"]},
    ]
    ARCHIVOS = {"informe": "txt", "swmm": "dat", "inp": "inp", "csv": "csv", "json": "json"}
    OPCIONES = {"informe": "--report", "swmm": "--swmm", "inp": "--swmm-inp", "csv": "--csv", "json": "--json"}

    def test_cada_descarga_son_los_bytes_de_pluvenco_cli(self):
        for caso in self.CASOS:
            with self.subTest(curva=caso["curva"], decimal=caso["decimal"]):
                forma, con_pico, pico = caso["forma"]
                self.rellenar(caso["curva"], caso["campos"], forma, con_pico, pico=pico, area=caso["area"],
                              factor=caso["factor"], decimal=caso["decimal"])
                self.d.execute_script("const e = document.getElementById('nombre'); e.value = arguments[0];"
                                      "e.dispatchEvent(new Event('input', {bubbles: true}));", caso["nombre"])
                self.calcular()
                self.assertEqual(self.rechazo(), "")
                salidas = []
                for tipo, extension in self.ARCHIVOS.items():
                    salidas += [self.OPCIONES[tipo], f"{caso['nombre']}.{extension}"]
                error, codigo, carpeta = cli([*caso["cli"], *salidas], decimal=caso["decimal"])
                self.assertEqual(codigo, 0, error)
                for tipo, extension in self.ARCHIVOS.items():
                    with open(os.path.join(carpeta, f"{caso['nombre']}.{extension}"), "rb") as archivo:
                        self.assertEqual(self.descargar(tipo), archivo.read(), tipo)

    def test_el_grafico_se_descarga_en_svg_y_png(self):
        import xml.etree.ElementTree as ET
        self.rellenar("dgc", DGC, decimal=",")
        self.calcular()
        etiquetas = json.loads(self.descargar("json"))["labels"]
        svg = ET.fromstring(self.descargar("svg"))
        textos = {t.text for t in svg.iter("{http://www.w3.org/2000/svg}text")}
        self.assertLessEqual(set(etiquetas.values()), textos)
        self.assertIn("Duración de lluvia (minutos)", textos)
        png = self.descargar("png")
        self.assertEqual(png[:8], b"\x89PNG\r\n\x1a\n")
        ancho, alto = struct.unpack(">II", png[16:24])
        self.assertEqual((ancho, alto), (2 * int(svg.get("width")), 2 * int(svg.get("height"))))

    def test_copiar_tabla_da_texto_con_tabuladores_y_html(self):
        self.d.execute_cdp_cmd("Browser.grantPermissions", {
            "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"], "origin": self.base.rstrip("/")})
        self.rellenar("dgc", DGC, "chicago", True, decimal=",")
        self.calcular()
        tormenta = json.loads(self.descargar("json"))
        self.d.find_element(By.ID, "copiar").click()
        self.esperar(lambda: self.d.find_element(By.ID, "copiar").text == "Copiada")
        copiado = self.d.execute_async_script("""
            const listo = arguments[arguments.length - 1];
            navigator.clipboard.read().then(async (elementos) => {
                const tipos = {};
                for (const e of elementos) for (const t of e.types) tipos[t] = await (await e.getType(t)).text();
                listo(tipos);
            });
        """)
        lineas = copiado["text/plain"].split("\r\n")
        lineas = lineas[:-1] if lineas[-1] == "" else lineas
        self.assertEqual(len(lineas), tormenta["block_count"] + 2)   # titles, blocks, total
        self.assertTrue(all(len(linea.split("\t")) == 5 for linea in lineas[:-1]), lineas)
        # Each block's depth with 15 digits and the decimal comma, in time order.
        self.assertNotIn(".", "".join(lineas[1:]))
        lluvias = [float(linea.split("\t")[3].replace(",", ".")) for linea in lineas[1:-1]]
        self.assertEqual(lluvias, [float(f"{v:.15g}") for v in tormenta["hyetograph_mm"]])
        self.assertEqual(copiado["text/html"].count("<tr>"), len(lineas))

    def test_nada_se_descarga_de_unos_datos_cambiados(self):
        self.rellenar("dgc", DGC, decimal=",")
        self.calcular()
        botones = self.d.find_elements(By.CSS_SELECTOR, "[data-descarga]")
        self.assertTrue(all(b.is_enabled() for b in botones))
        self.d.find_element(By.ID, "duration").send_keys("0")
        self.assertTrue(all(not b.is_enabled() for b in botones))
        self.assertIn("Los datos han cambiado", self.d.find_element(By.ID, "estado").text)


class Rechazos(Pagina):
    # Storms the core refuses, whose refusal pluvenco-cli prints the same.
    COMO_CLI = [
        {"step": "0"},
        {"duration": "10", "step": "10"},
        {"p24": "600"},
        {"fr": "14"},
        {"duration": "6000"},
    ]

    def test_el_rechazo_es_el_del_nucleo_junto_al_formulario(self):
        for cambio in self.COMO_CLI:
            with self.subTest(cambio=cambio):
                campos = {**DGC, **cambio}
                self.rellenar("dgc", campos, decimal=",")
                self.calcular()
                argumentos = ["--curve", "dgc"]
                for nombre, texto in campos.items():
                    argumentos += [f"--{nombre}", texto]
                error, codigo, _ = cli([*argumentos, "--json", "t.json"], decimal=",")
                self.assertNotEqual(codigo, 0)
                self.assertEqual(self.rechazo(), error.strip())
                self.assertEqual(self.d.find_elements(By.CSS_SELECTOR, "#formulario #rechazo")[0].text,
                                 self.rechazo())
                self.assertEqual(self.d.find_elements(By.CSS_SELECTOR, "#grafico svg"), [])

    def test_rechazos_de_la_forma(self):
        casos = [
            ("scs-ii", False, {}, "!Las tormentas SCS son de 24 horas: la duración debe ser 1440 min¡"),
            ("general", False, {"area": "abc"},
             "!Superficie de la cuenca incorrecta: debe ser un número mayor que 0 km²¡"),
            ("general", False, {"factor": "0"}, "!Factor de lluvia incorrecto: debe ser un número mayor que 0¡"),
            ("chicago", True, {"pico": "1,5"}, "El pico debe ser un número de 0 a 1 (la posición del pico como "
             "fracción de la duración: 0,3333 para 1/3, 0,375, 0,5)."),
        ]
        for forma, con_pico, otros, texto in casos:
            with self.subTest(forma=forma, otros=otros):
                self.rellenar("dgc", DGC, forma, con_pico, decimal=",", **otros)
                self.calcular()
                self.assertTrue(self.rechazo().startswith(texto), self.rechazo())

    def test_ningun_texto_rompe_la_pagina(self):
        # Texts a user may type or paste into every field, the shape's included,
        # each computed as a click does, in one script for speed.
        textos = ["1e400", "-1e-400", "&H7FFFFFFF", "NaN", "inf", "9" * 400, "1,5,5", "١٢", "💧",
                  "0" * 100000 + "1", "\u0000", "-0", " ", "<b>1</b>"]
        resultados = self.d.execute_script("""
            const [textos] = arguments;
            const resultados = [];
            for (const curva of ['dgc', 'idf']) {
                document.querySelector(`input[name=curva][value=${curva}]`).click();
                const chicago = [...document.querySelectorAll('#forma option')].find((o) => o.dataset.nombre === 'chicago');
                document.getElementById('forma').value = chicago.value;
                for (const texto of textos) {
                    for (const id of ['p24', 'fr', 'a', 'b', 'c', 'd', 'duration', 'step', 'pico', 'area', 'factor']) {
                        document.getElementById(id).value = texto;
                    }
                    document.getElementById('formulario').dispatchEvent(new Event('input'));
                    document.getElementById('grafico').replaceChildren();
                    document.getElementById('calcular').click();
                    resultados.push([curva, texto.slice(0, 20), document.getElementById('rechazo').textContent,
                                     document.querySelector('#grafico svg') !== null]);
                }
            }
            return resultados;
        """, textos)
        self.assertEqual(len(resultados), 2 * len(textos))
        for curva, texto, rechazo, con_grafico in resultados:
            self.assertTrue(rechazo or con_grafico, (curva, texto))
        # And the page still makes a storm.
        self.rellenar("dgc", DGC, decimal=",")
        self.calcular()
        self.assertEqual(self.rechazo(), "")
        self.assertTrue(self.d.find_elements(By.CSS_SELECTOR, "#grafico svg"))

    def test_un_rechazo_tras_una_tormenta_no_deja_descargar_la_anterior(self):
        self.rellenar("dgc", DGC, decimal=",")
        self.calcular()
        self.rellenar("dgc", {**DGC, "step": "0"}, decimal=",")
        self.calcular()
        self.assertNotEqual(self.rechazo(), "")
        self.assertTrue(all(not b.is_enabled() for b in self.d.find_elements(By.CSS_SELECTOR, "[data-descarga]")))


class Avisos(Pagina):
    def test_los_avisos_son_los_de_pluvenco_cli_junto_al_grafico(self):
        # The page's field names where pluvenco-cli names its options; the
        # window's warning of a step that is not a whole number of minutes,
        # which pluvenco-cli gives only with the series file.
        no_entero = ("El intervalo de 6,66666666666667 min no es un número entero de minutos: la serie .dat "
                     "de SWMM, con las horas en minutos enteros, no puede llevar esta tormenta")
        casos = [
            ({"fr": "9,5"}, ".", "--fr", "FR", []),
            ({"step": "7"}, ",", None, None, [no_entero]),
            ({"fr": "0,5"}, ",", None, None, []),
        ]
        for cambio, decimal, opcion, campo, ventana in casos:
            with self.subTest(cambio=cambio):
                campos = {**DGC, **cambio}
                self.rellenar("dgc", campos, decimal=decimal)
                self.calcular()
                argumentos = ["--curve", "dgc"]
                for nombre, texto in campos.items():
                    argumentos += [f"--{nombre}", texto]
                error, codigo, _ = cli([*argumentos, "--json", "t.json"], decimal=decimal)
                self.assertEqual(codigo, 0, error)
                esperados = [linea.removeprefix("aviso: ") for linea in error.splitlines()]
                esperados = [e.replace(opcion, campo, 1) if opcion else e[0].upper() + e[1:] for e in esperados]
                self.assertNotEqual(esperados, [])
                self.assertEqual(self.avisos(), esperados + ventana)
                self.assertEqual(self.d.find_elements(By.CSS_SELECTOR, "#resultado #avisos li")[0].text,
                                 esperados[0])

    def test_miles_bajo_la_coma_decimal(self):
        self.rellenar("dgc", {**DGC, "p24": "1.500"}, area="1.000", decimal=",")
        self.calcular()
        avisos = self.avisos()
        self.assertTrue(any(a.startswith("P '1.500' se lee como 1,5") for a in avisos), avisos)
        self.assertTrue(any(a.startswith("Superficie '1.000'") for a in avisos), avisos)


class Recordar(Pagina):
    def test_las_entradas_vuelven_tras_recargar_y_nuevo_las_borra(self):
        self.rellenar("dgc", DGC, "chicago", True, pico="0,4", factor="1,2", decimal=",")
        self.calcular()
        self.abrir()
        for campo, texto in {**DGC, "pico": "0,4", "factor": "1,2"}.items():
            self.assertEqual(self.d.find_element(By.ID, campo).get_attribute("value"), texto, campo)
        self.assertTrue(self.d.find_element(By.CSS_SELECTOR, "input[value=dgc]").is_selected())
        elegida = self.d.execute_script("const o = document.getElementById('forma').selectedOptions[0];"
                                        "return [o.dataset.nombre, o.dataset.conPico];")
        self.assertEqual(elegida, ["chicago", "1"])
        self.assertEqual(self.d.find_element(By.ID, "decimal").get_attribute("value"), ",")
        # The storm on screen when the page was left is on screen again.
        self.esperar(lambda: self.d.find_elements(By.CSS_SELECTOR, "#grafico svg"))
        self.d.find_element(By.ID, "nuevo").click()
        self.assertEqual(self.d.find_elements(By.CSS_SELECTOR, "#grafico svg"), [])
        self.abrir()
        for campo in [*DGC, "pico", "factor"]:
            self.assertEqual(self.d.find_element(By.ID, campo).get_attribute("value"), "", campo)
        self.assertEqual(self.d.find_elements(By.CSS_SELECTOR, "#grafico svg"), [])


class Teclado(Pagina):
    def test_una_tormenta_solo_con_el_teclado(self):
        self.d.find_element(By.CSS_SELECTOR, "input[value=idf]").click()
        activo = lambda: self.d.switch_to.active_element
        activo().send_keys(Keys.ARROW_DOWN)   # to the 5.2-IC relation
        for campo, texto in [("p24", "100"), ("fr", "10"), ("duration", "60"), ("step", "10")]:
            activo().send_keys(Keys.TAB)
            self.assertEqual(activo().get_attribute("id"), campo)
            activo().send_keys(texto)
        activo().send_keys(Keys.ENTER)
        self.esperar(lambda: self.d.find_elements(By.CSS_SELECTOR, "#grafico svg"))
        self.assertEqual(self.rechazo(), "")

    def test_cada_entrada_tiene_una_etiqueta_visible(self):
        for curva in ("dgc", "idf"):
            self.rellenar(curva, {})
            sin = self.d.execute_script("""
                return [...document.querySelectorAll('input, select')]
                    .filter((e) => e.offsetParent !== null)
                    .filter((e) => ![...e.labels].some((l) => l.offsetWidth > 0 && l.textContent.trim()))
                    .map((e) => e.id || e.name);
            """)
            self.assertEqual(sin, [])
        self.assertEqual(self.d.find_element(By.TAG_NAME, "html").get_attribute("lang"), "es")


class Anchos360(Pagina):
    """The page at a phone's width and at a wide screen's, the viewport set
    as a device's (a headless window is never narrower than 500 pixels)."""

    ancho, alto = 360, 740

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.d.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": cls.ancho, "height": cls.alto, "deviceScaleFactor": 1, "mobile": False})

    @classmethod
    def tearDownClass(cls):
        cls.d.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})

    def test_sin_desplazamiento_horizontal_ni_nada_cortado(self):
        self.rellenar("dgc", {**DGC, "duration": "1440"}, "scs-ii", decimal=",")
        self.calcular()
        self.assertEqual(self.rechazo(), "")
        fuera = self.d.execute_script("""
            const ancho = document.documentElement.clientWidth;
            const fuera = [...document.querySelectorAll('body *')].filter((e) => {
                const r = e.getBoundingClientRect();
                return r.width > 0 && (r.left < -0.5 || r.right > ancho + 0.5);
            }).map((e) => e.id || e.tagName);
            if (document.documentElement.scrollWidth > ancho) fuera.push('scrollWidth');
            return [window.innerWidth, fuera];
        """)
        self.assertEqual(fuera, [self.ancho, []])
        capturas = os.environ.get("PLUVENCO_CAPTURAS")
        if capturas:
            self.d.save_screenshot(os.path.join(capturas, f"pagina-{self.ancho}.png"))


class Anchos1920(Anchos360):
    ancho, alto = 1920, 1080


if __name__ == "__main__":
    unittest.main()
