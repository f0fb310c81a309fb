// The page's script: builds the form's shape list from the core's table,
// sends the form to the core, shows the chart, the warnings, the refusal and
// the table of blocks, and saves what the core writes. It decides no rule:
// names, captions, limits, refusals and warnings all come from the core.

import crearPluvenco from "./pluvenco.js";

const CLAVE = "pluvenco.entradas";
const CAMPOS = ["duration", "step", "p24", "fr", "a", "b", "c", "d"];
const TEXTOS = [...CAMPOS, "pico", "area", "factor", "nombre"];
const $ = (id) => document.getElementById(id);

let nucleo = null;
let catalogo = null;
let calculado = null;   // the form's texts the storm on screen was computed from

function separadorDelNavegador() {
  const partes = new Intl.NumberFormat(navigator.language).formatToParts(1.5);
  const decimal = partes.find((p) => p.type === "decimal");
  return decimal && decimal.value === "," ? "," : ".";
}

function curvaElegida() {
  return document.querySelector("input[name=curva]:checked").value;
}

function fichaElegida() {
  return catalogo.formas[Number($("forma").value)] || catalogo.formas[0];
}

// What the form holds, as the core reads it.
function pedido() {
  const campos = {};
  for (const nombre of catalogo.curvas[curvaElegida()]) campos[nombre] = $(nombre).value;
  return {
    curva: curvaElegida(),
    forma: Number($("forma").value),
    pico: $("pico").value,
    area: $("area").value,
    factor: $("factor").value,
    decimal: $("decimal").value,
    campos,
  };
}

// A shape is remembered by its name and whether it takes a peak, which
// stay when the core's table grows.
function claveForma(ficha) {
  return `${ficha.nombre}${ficha.conPico ? "+pico" : ""}`;
}

function entradas() {
  const e = { curva: curvaElegida(), forma: claveForma(fichaElegida()), decimal: $("decimal").value };
  for (const id of TEXTOS) e[id] = $(id).value;
  e.calculada = calculado !== null && JSON.stringify(pedido()) === calculado;
  return e;
}

function recordar() {
  try {
    localStorage.setItem(CLAVE, JSON.stringify(entradas()));
  } catch {
    // A browser that keeps nothing (private mode, full storage) still computes.
  }
}

function recordadas() {
  try {
    return JSON.parse(localStorage.getItem(CLAVE) || "null");
  } catch {
    return null;
  }
}

function ponerEntradas(e) {
  const curva = document.querySelector(`input[name=curva][value="${e.curva}"]`);
  if (curva) curva.checked = true;
  const ficha = catalogo.formas.find((f) => claveForma(f) === e.forma);
  if (ficha) $("forma").value = String(ficha.indice);
  if (e.decimal === "," || e.decimal === ".") $("decimal").value = e.decimal;
  for (const id of TEXTOS) {
    if (typeof e[id] === "string") $(id).value = e[id];
  }
}

// The core's ranges as each field's hint while it is empty.
function ponerLimites() {
  const campos = { duration: "duracion", step: "paso", p24: "p24", fr: "fr" };
  for (const [id, limite] of Object.entries(campos)) {
    const [minimo, maximo] = catalogo.limites[limite];
    $(id).placeholder = `${minimo} a ${maximo}`;
  }
}

function llenarFormas() {
  const select = $("forma");
  let grupoScs = null;
  for (const ficha of catalogo.formas) {
    // An SCS type says whose type it is in the closed list too.
    const opcion = new Option(ficha.scs ? ficha.informe : ficha.rotulo, String(ficha.indice));
    opcion.dataset.nombre = ficha.nombre;
    opcion.dataset.conPico = ficha.conPico ? "1" : "0";
    if (ficha.scs) {
      if (!grupoScs) {
        grupoScs = document.createElement("optgroup");
        grupoScs.label = catalogo.rotuloScs;
        select.append(grupoScs);
      }
      grupoScs.append(opcion);
    } else {
      select.append(opcion);
    }
  }
}

// The relation's own fields show; the peak takes text only for a shape that places one.
function ajustarFormulario() {
  const curva = curvaElegida();
  $("grupo-dgc").hidden = curva !== "dgc";
  $("grupo-idf").hidden = curva !== "idf";
  const ficha = fichaElegida();
  $("pico").disabled = !ficha.conPico;
  $("pico").placeholder = ficha.conPico ? String(ficha.pico).replace(".", $("decimal").value) : "";
}

function ponerAvisos(textos) {
  const lista = $("avisos");
  lista.replaceChildren(...textos.map((t) => {
    const li = document.createElement("li");
    li.textContent = t;
    return li;
  }));
}

function anadirAvisos(textos) {
  for (const t of textos) {
    const li = document.createElement("li");
    li.textContent = t;
    $("avisos").append(li);
  }
}

function ponerTabla(filas) {
  const tabla = $("tabla");
  const [titulos, ...cuerpo] = filas;
  const thead = document.createElement("thead");
  const fila = document.createElement("tr");
  for (const t of titulos) {
    const th = document.createElement("th");
    th.scope = "col";
    th.textContent = t;
    fila.append(th);
  }
  thead.append(fila);
  const tbody = document.createElement("tbody");
  for (const celdas of cuerpo) {
    const tr = document.createElement("tr");
    for (const c of celdas) {
      const td = document.createElement("td");
      td.textContent = c;
      tr.append(td);
    }
    tbody.append(tr);
  }
  tabla.replaceChildren(thead, tbody);
}

let tablaTexto = "";
let tablaHtml = "";

function mostrar(respuesta) {
  $("rechazo").textContent = respuesta.aceptada ? "" : respuesta.rechazo.trim();
  if (!respuesta.aceptada) {
    ponerAvisos(respuesta.avisos);
    actualizarDescargas();
    return;
  }
  ponerAvisos(respuesta.avisos);
  $("grafico").innerHTML = respuesta.svg.replace(/^<\?xml[^>]*>\s*/, "");
  $("grafico").querySelector("svg").setAttribute("role", "img");
  $("grafico").querySelector("svg").setAttribute("aria-label", "Hietograma de la tormenta");
  ponerTabla(respuesta.tabla);
  tablaTexto = respuesta.tablaTexto;
  tablaHtml = respuesta.tablaHtml;
  $("descargas").hidden = false;
  $("bloques").hidden = false;
  $("estado").textContent = "";
  // When the first storm reached the screen, for the page's benchmark.
  if (performance.getEntriesByName("primera-tormenta").length === 0) performance.mark("primera-tormenta");
}

function calcular() {
  const p = pedido();
  const respuesta = nucleo.calcular(p);
  if (respuesta.aceptada) calculado = JSON.stringify(p);
  mostrar(respuesta);
  actualizarDescargas();
  recordar();
  return respuesta;
}

// The downloads are of the storm on screen: while the form no longer holds
// what it was computed from, they wait for the next computation.
function actualizarDescargas() {
  const vigente = calculado !== null && JSON.stringify(pedido()) === calculado;
  for (const b of document.querySelectorAll("[data-descarga]")) b.disabled = !vigente;
  $("copiar").disabled = !vigente;
  if (calculado === null) {
    $("estado").textContent = "Escriba los datos y pulse Calcular.";
  } else {
    $("estado").textContent = vigente ? "" : "Los datos han cambiado: pulse Calcular para descargar la tormenta.";
  }
}

function guardarBlob(blob, nombre) {
  const enlace = document.createElement("a");
  enlace.href = URL.createObjectURL(blob);
  enlace.download = nombre;
  document.body.append(enlace);
  enlace.click();
  enlace.remove();
  setTimeout(() => URL.revokeObjectURL(enlace.href), 10000);
}

function nombreArchivos() {
  return $("nombre").value.trim() || "tormenta";
}

// A picture sees no font of the page: the chart's SVG carries the page's
// DejaVu Sans inside it to be painted on a canvas.
let fuenteIncrustada = null;

async function fuenteDelGrafico() {
  if (fuenteIncrustada === null) {
    const bytes = new Uint8Array(await (await fetch("DejaVuSans.ttf")).arrayBuffer());
    let binario = "";
    for (let i = 0; i < bytes.length; i += 0x8000) binario += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    fuenteIncrustada = `<style>@font-face{font-family:"DejaVu Sans";src:url(data:font/ttf;base64,${btoa(binario)}) format("truetype")}</style>`;
  }
  return fuenteIncrustada;
}

// The chart as PNG: the SVG page painted on a canvas at twice its size.
async function descargarPng(nombre) {
  const d = nucleo.descarga("svg", nombre);
  if (!d) return;
  let fuente = "";
  try {
    fuente = await fuenteDelGrafico();
  } catch {
    // Without the page's font the chart takes the system's.
  }
  const svg = new TextDecoder().decode(d.bytes).replace(/(<svg[^>]*>)/, `$1${fuente}`);
  const url = URL.createObjectURL(new Blob([svg], { type: "image/svg+xml" }));
  const imagen = new Image();
  imagen.onload = () => {
    const escala = 2;
    const lienzo = document.createElement("canvas");
    lienzo.width = imagen.naturalWidth * escala;
    lienzo.height = imagen.naturalHeight * escala;
    const ctx = lienzo.getContext("2d");
    ctx.fillStyle = "#ffffff";
    ctx.fillRect(0, 0, lienzo.width, lienzo.height);
    ctx.scale(escala, escala);
    ctx.drawImage(imagen, 0, 0);
    URL.revokeObjectURL(url);
    lienzo.toBlob((png) => guardarBlob(png, `${nombre}.png`), "image/png");
  };
  imagen.src = url;
}

function descargar(boton) {
  const tipo = boton.dataset.descarga;
  const nombre = nombreArchivos();
  if (tipo === "png") {
    descargarPng(nombre);
    return;
  }
  const d = nucleo.descarga(tipo, nombre);
  if (!d) return;
  anadirAvisos(d.avisos);
  const tipos = { svg: "image/svg+xml", json: "application/json", csv: "text/csv" };
  guardarBlob(new Blob([d.bytes], { type: tipos[tipo] || "application/octet-stream" }), `${nombre}.${boton.dataset.extension}`);
}

async function copiarTabla() {
  try {
    await navigator.clipboard.write([new ClipboardItem({
      "text/plain": new Blob([tablaTexto], { type: "text/plain" }),
      "text/html": new Blob([tablaHtml], { type: "text/html" }),
    })]);
    $("copiar").textContent = "Copiada";
  } catch {
    $("copiar").textContent = "No se pudo copiar";
  }
  setTimeout(() => { $("copiar").textContent = "Copiar tabla"; }, 2000);
}

function nuevo() {
  try {
    localStorage.removeItem(CLAVE);
  } catch {
    // Nothing was kept.
  }
  nucleo.olvidar();
  calculado = null;
  $("formulario").reset();
  $("decimal").value = separadorDelNavegador();
  $("nombre").value = "tormenta";
  $("rechazo").textContent = "";
  ponerAvisos([]);
  $("grafico").replaceChildren();
  $("tabla").replaceChildren();
  $("descargas").hidden = true;
  $("bloques").hidden = true;
  ajustarFormulario();
  actualizarDescargas();
}

async function iniciar() {
  try {
    nucleo = await crearPluvenco();
  } catch {
    // Opened as a file, or from a server that does not send pluvenco.wasm.
    $("estado").textContent = "No se pudo cargar el cálculo (pluvenco.wasm): abra la página desde un " +
      "servidor de archivos, por ejemplo con bash scripts/web.sh.";
    $("calcular").disabled = true;
    return;
  }
  catalogo = nucleo.catalogo();
  $("version").textContent = `Pluvenco ${catalogo.version}`;
  llenarFormas();
  ponerLimites();
  $("decimal").value = separadorDelNavegador();
  const previas = recordadas();
  if (previas) ponerEntradas(previas);
  ajustarFormulario();
  $("formulario").addEventListener("submit", (e) => {
    e.preventDefault();
    calcular();
  });
  $("formulario").addEventListener("input", () => {
    ajustarFormulario();
    actualizarDescargas();
    recordar();
  });
  $("formulario").addEventListener("change", () => {
    ajustarFormulario();
    actualizarDescargas();
    recordar();
  });
  $("nombre").addEventListener("input", recordar);
  for (const b of document.querySelectorAll("[data-descarga]")) b.addEventListener("click", () => descargar(b));
  $("copiar").addEventListener("click", copiarTabla);
  $("nuevo").addEventListener("click", nuevo);
  actualizarDescargas();
  if (previas && previas.calculada) calcular();
  document.documentElement.dataset.listo = "1";
}

iniciar();
