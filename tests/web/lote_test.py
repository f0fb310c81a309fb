"""The batch on the page in a real browser (the harness of pagina_test):
a storms file into one .zip set against pluvenco-cli --batch for the same
file and options, a refused row's message, Cancel, and the files the page
refuses before any row.

Run by ctest (label web) with PLUVENCO_PAGINA and PLUVENCO_CLI."""

import base64
import io
import os
import subprocess
import tempfile
import time
import unittest
import zipfile

from selenium.webdriver.common.by import By

import pagina_test
from pagina_test import Pagina

CLI = os.environ["PLUVENCO_CLI"]

TORMENTAS = (
    "curve,order,duration,step,p24,fr,a,b,c,d,name\n"
    "dgc,general,60,10,100,10,,,,,Logroño_T10\n"
    "idf,chicago,120,10,,,0.8,10,1000,0.8,urbana\n"
    "dgc,centrada,60,10,100,,,,,,sin_fr\n"
    "dgc,general,60,7,100,9.5x,,,,,corto\n"
    "dgc,general,60,10,100,10,,,,,LOGROÑO_T10\n"
    "idf,scs-ii,1440,60,,,0.8,10,1000,0.8,scs\n"
    "dgc,general-media,90,15,80,12,,,,,ciudad\n"
)
TIPOS = {"informe": "--report", "swmm": "--swmm", "inp": "--swmm-inp", "csv": "--csv", "json": "--json",
         "hecras": "--hecras"}


def setUpModule():
    pagina_test.setUpModule()


def tearDownModule():
    pagina_test.tearDownModule()


class Lote(Pagina):
    def setUp(self):
        super().setUp()
        self.carpeta = tempfile.mkdtemp(prefix="pluvenco-web-lote-")
        self.d.set_script_timeout(60)

    def archivo(self, nombre, contenido):
        ruta = os.path.join(self.carpeta, nombre)
        with open(ruta, "wb") as f:
            f.write(contenido)
        return ruta

    def elegir(self, ruta, tipos=("json",)):
        self.d.execute_script("""
            for (const c of document.querySelectorAll('input[name=tipo-lote]')) c.checked = arguments[0].includes(c.value);
        """, list(tipos))
        self.d.find_element(By.ID, "archivo-lote").send_keys(ruta)

    def empezar(self):
        self.esperar(lambda: self.d.find_element(By.ID, "empezar-lote").is_enabled())
        self.d.find_element(By.ID, "empezar-lote").click()

    def esperar_zip(self, segundos=60):
        self.esperar(lambda: self.d.find_element(By.ID, "descarga-lote").is_displayed(), segundos)
        texto = self.d.execute_async_script("""
            const hecho = arguments[arguments.length - 1];
            fetch(document.getElementById('enlace-lote').href).then((r) => r.arrayBuffer()).then((b) => {
              const u = new Uint8Array(b);
              let s = '';
              for (let i = 0; i < u.length; i += 0x8000) s += String.fromCharCode.apply(null, u.subarray(i, i + 0x8000));
              hecho(btoa(s));
            });
        """)
        return base64.b64decode(texto)

    def mensajes(self):
        return [li.text for li in self.d.find_elements(By.CSS_SELECTOR, "#mensajes-lote li")]

    def test_el_zip_lleva_los_archivos_de_pluvenco_cli(self):
        ruta = self.archivo("tormentas.csv", TORMENTAS.encode("utf-8"))
        self.elegir(ruta, TIPOS.keys())
        self.empezar()
        zip_bytes = self.esperar_zip()

        salida = os.path.join(self.carpeta, "salida")
        cli = subprocess.run([CLI, "--batch", "tormentas.csv", "--out-dir", salida, "--summary", "resumen.csv",
                              *TIPOS.values()], cwd=self.carpeta, env=dict(os.environ, LC_ALL="C"),
                             capture_output=True, check=False)
        self.assertEqual(cli.returncode, 2)
        self.assertEqual(self.mensajes(), cli.stderr.decode("utf-8").splitlines())

        ruta_zip = self.archivo("tormentas.zip", zip_bytes)
        prueba = subprocess.run(["unzip", "-t", ruta_zip], capture_output=True, text=True, check=False)
        self.assertEqual(prueba.returncode, 0, prueba.stdout + prueba.stderr)
        escritos = sorted(os.listdir(salida))
        self.assertEqual(len(escritos), 4 * len(TIPOS))
        with zipfile.ZipFile(io.BytesIO(zip_bytes)) as z:
            self.assertEqual(sorted(z.namelist()), escritos)
            for nombre in escritos:
                with open(os.path.join(salida, nombre), "rb") as f:
                    self.assertEqual(z.read(nombre), f.read(), nombre)

    def test_una_fila_rechazada_se_dice_en_su_linea(self):
        self.elegir(self.archivo("t.csv", b"curve,duration,step,p24,fr\ndgc,60,10,100,10\ndgc,60,10,100,\n"))
        self.empezar()
        self.esperar_zip()
        rechazadas = [li.text for li in self.d.find_elements(By.CSS_SELECTOR, "#mensajes-lote li.fila-rechazada")]
        self.assertEqual(rechazadas, ["línea 3: fr está vacío: falta su valor"])
        self.assertEqual(self.mensajes()[-1], "resumen: 2 filas leídas, 1 tormenta escrita, 1 fila rechazada, sin avisos")
        self.assertEqual(self.d.find_element(By.ID, "estado-lote").text,
                         "Lote terminado: 1 tormenta escrita, 1 fila rechazada")

    def test_cancelar_para_el_lote_y_no_deja_zip(self):
        # Long enough to be under way when Cancel comes, however fast the page.
        filas = "".join(f"dgc,120,1,{50 + i % 100},{1 + i % 12},f{i}\n" for i in range(60000))
        self.elegir(self.archivo("largo.csv", ("curve,duration,step,p24,fr,name\n" + filas).encode()))
        self.empezar()
        barra = self.d.find_element(By.ID, "progreso-lote")
        self.esperar(lambda: float(barra.get_attribute("value")) > 0, 30)
        # The page answers while the worker runs.
        antes = time.monotonic()
        self.assertEqual(self.d.execute_script("return 1 + 1"), 2)
        self.assertLess(time.monotonic() - antes, 1)
        self.d.find_element(By.ID, "cancelar-lote").click()
        estado = self.d.find_element(By.ID, "estado-lote").text
        self.assertRegex(estado, r"^Lote cancelado tras \d+ de 60000 filas: no se ha creado ningún \.zip$")
        time.sleep(0.5)
        self.assertFalse(self.d.find_element(By.ID, "descarga-lote").is_displayed())
        self.assertEqual(self.d.find_element(By.ID, "estado-lote").text, estado)
        # Another batch runs after it.
        self.elegir(self.archivo("corto.csv", b"curve,duration,step,p24,fr\ndgc,60,10,100,10\n"))
        self.empezar()
        with zipfile.ZipFile(io.BytesIO(self.esperar_zip())) as z:
            self.assertEqual(z.namelist(), ["1.json"])

    def test_utf16_con_su_marca_se_lee(self):
        texto = "curve,duration,step,p24,fr,name\ndgc,60,10,100,10,Logroño\n"
        self.elegir(self.archivo("utf16.csv", b"\xff\xfe" + texto.encode("utf-16-le")))
        self.empezar()
        with zipfile.ZipFile(io.BytesIO(self.esperar_zip())) as z:
            self.assertEqual(z.namelist(), ["Logroño.json"])
        self.assertEqual(self.mensajes()[0], "aviso: utf16.csv se lee como UTF-16")

    def test_archivos_que_la_pagina_no_lee(self):
        casos = [
            ("programa.csv", b"\x7fELF\x02\x01\x01\x00\x00\x00" + bytes(range(256)) * 8,
             "programa.csv no es un archivo de texto: lleva bytes nulos"),
            ("utf16.csv", "duration,step\n60,10\n".encode("utf-16-le"),
             "utf16.csv no es un archivo de texto: lleva bytes nulos"),
            # Text at its start, a program's bytes far into it.
            ("mezcla.csv", b"duration,step\n" + b"60,10\n" * 20000 + b"\x00\x01\x02",
             "mezcla.csv no es un archivo de texto: lleva bytes nulos"),
        ]
        for nombre, contenido, mensaje in casos:
            with self.subTest(nombre):
                self.elegir(self.archivo(nombre, contenido))
                self.empezar()
                error = self.esperar(lambda: self.d.find_element(By.ID, "error-lote").text)
                self.assertTrue(error.startswith(mensaje), error)
                self.assertFalse(self.d.find_element(By.ID, "descarga-lote").is_displayed())
        # 100 MB, refused as it is chosen: never read.
        grande = os.path.join(self.carpeta, "grande.csv")
        with open(grande, "wb") as f:
            f.truncate(100 * 1024 * 1024)
        self.elegir(grande)
        self.assertEqual(self.d.find_element(By.ID, "error-lote").text,
                         "grande.csv ocupa 100 MB y la página lee archivos de tormentas de hasta 32 MB (un .zip "
                         "guarda a lo sumo 65534 archivos): divídalo en varios, o use pluvenco-cli --batch, que lo "
                         "lee por partes")
        self.assertFalse(self.d.find_element(By.ID, "empezar-lote").is_enabled())


if __name__ == "__main__":
    unittest.main()
