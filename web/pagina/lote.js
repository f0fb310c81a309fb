// The batch on the page: a storms file chosen or dropped, run by a worker
// through the core's rule book (the columns, encodings, refusals and
// warnings of pluvenco-cli --batch), a progress bar with Cancel, the lines
// the batch says and one .zip of every storm's files to download.

// Kept in step with the core's limit (web/lote_web.h): a bigger file is
// refused before it is read at all.
const MAX_BYTES = 32 * 1024 * 1024;

const TIPOS = [
  ["informe", "Informe (.txt)"], ["swmm", "SWMM (.dat)"], ["inp", "SWMM (.inp)"], ["csv", "CSV"],
  ["json", "JSON"], ["svg", "Gráfico SVG"], ["hecras", "HEC-RAS"],
];

const HTML = `
<h2 id="titulo-lote">Lote de tormentas</h2>
<p class="explicacion">Un archivo CSV con una tormenta por fila (columnas <code>curve</code>, <code>order</code>,
<code>duration</code>, <code>step</code>, <code>p24</code>, <code>fr</code>, <code>a</code>…<code>d</code>,
<code>name</code>… en inglés o en español), como el de <code>pluvenco-cli --batch</code>. Se calcula en este
navegador: el archivo no sale de él.</p>
<div id="zona-lote" class="zona-lote">
  <label for="archivo-lote">Archivo de tormentas (CSV)</label>
  <input type="file" id="archivo-lote" accept=".csv,.txt,text/csv,text/plain">
  <p class="ayuda">o arrástrelo aquí</p>
</div>
<fieldset>
  <legend>Archivos de cada tormenta</legend>
  <div class="tipos-lote">${TIPOS.map(([v, t]) =>
    `<label class="opcion"><input type="checkbox" name="tipo-lote" value="${v}"${v === "json" ? " checked" : ""}> ${t}</label>`).join("")}</div>
</fieldset>
<div class="campos">
  <div class="campo"><label for="curva-lote">Curva de las filas sin columna curve</label>
    <select id="curva-lote"><option value="idf">idf</option><option value="dgc">dgc</option></select></div>
  <div class="campo"><label for="decimal-lote">Separador decimal del archivo</label>
    <select id="decimal-lote"><option value="">según el archivo (coma si separa con ;)</option>
      <option value=".">punto (9.5)</option><option value=",">coma (9,5)</option></select></div>
  <div class="campo"><label for="codificacion-lote">Codificación del informe, .dat e .inp</label>
    <select id="codificacion-lote"><option value="cp1252">Windows-1252</option><option value="utf-8">UTF-8</option></select></div>
  <div class="campo"><label for="plantilla-lote">Nombres de los archivos (plantilla)</label>
    <input id="plantilla-lote" autocomplete="off" spellcheck="false" placeholder="{municipio}_T{t}"></div>
</div>
<label class="opcion"><input type="checkbox" id="estricto-lote"> No escribir las filas con avisos</label>
<div class="acciones">
  <button type="button" id="empezar-lote" disabled>Crear el .zip</button>
  <button type="button" id="cancelar-lote" disabled>Cancelar</button>
</div>
<progress id="progreso-lote" max="1" value="0" hidden></progress>
<p id="estado-lote" class="estado" role="status"></p>
<p id="error-lote" class="rechazo" role="alert"></p>
<p id="descarga-lote" hidden><a id="enlace-lote" download>Descargar el .zip</a></p>
<ul id="mensajes-lote" class="mensajes-lote" aria-label="Mensajes del lote"></ul>
`;

const $ = (id) => document.getElementById(id);
let archivo = null;
let trabajador = null;
let enlace = null;   // the object URL of the last .zip offered

function estado(texto) { $("estado-lote").textContent = texto; }

function cuenta(n, una, varias) { return `${n} ${n === 1 ? una : varias}`; }

function mostrar(mensajes) {
  const lista = $("mensajes-lote");
  for (const m of mensajes) {
    const li = document.createElement("li");
    li.textContent = m;
    if (m.startsWith("aviso: ")) li.className = "aviso";
    else if (!m.startsWith("resumen: ") && !/^línea \d+: HEC-RAS: Interval=/.test(m)) li.className = "fila-rechazada";
    lista.append(li);
  }
}

function elegir(nuevo) {
  archivo = nuevo || null;
  $("error-lote").textContent = "";
  $("empezar-lote").disabled = archivo === null || trabajador !== null;
  if (archivo && archivo.size > MAX_BYTES) {
    const megas = (archivo.size / 1048576).toLocaleString("es-ES", { maximumFractionDigits: 1 });
    $("error-lote").textContent = `${archivo.name} ocupa ${megas} MB y la página lee archivos de tormentas de ` +
      `hasta 32 MB (un .zip guarda a lo sumo 65534 archivos): divídalo en varios, o use pluvenco-cli --batch, ` +
      `que lo lee por partes`;
    $("empezar-lote").disabled = true;
  }
  estado(archivo ? `${archivo.name} elegido` : "");
}

function pedido() {
  return {
    tipos: [...document.querySelectorAll("input[name=tipo-lote]:checked")].map((c) => c.value),
    curva: $("curva-lote").value,
    decimal: $("decimal-lote").value,
    codificacion: $("codificacion-lote").value,
    plantilla: $("plantilla-lote").value,
    estricto: $("estricto-lote").checked,
    archivo: archivo.name,
  };
}

function terminar() {
  if (trabajador) trabajador.terminate();
  trabajador = null;
  $("cancelar-lote").disabled = true;
  $("empezar-lote").disabled = archivo === null;
}

function ofrecer(zip) {
  if (enlace) URL.revokeObjectURL(enlace);
  enlace = URL.createObjectURL(zip);
  const a = $("enlace-lote");
  a.href = enlace;
  a.download = archivo.name.replace(/\.[^.]*$/, "") + ".zip";
  a.textContent = `Descargar ${a.download} (${zip.size.toLocaleString("es-ES")} bytes)`;
  $("descarga-lote").hidden = false;
}

function recibir({ data }) {
  mostrar(data.mensajes || []);
  const barra = $("progreso-lote");
  if (data.tipo === "error") {
    $("error-lote").textContent = data.mensaje;
    estado("");
    barra.hidden = true;
    terminar();
  } else if (data.tipo === "inicio") {
    barra.max = Math.max(data.filas, 1);
    barra.value = 0;
    barra.dataset.filas = data.filas;
    estado(`0 de ${data.filas} filas`);
  } else if (data.tipo === "progreso") {
    barra.value = data.leidas;
    estado(`${data.leidas} de ${barra.dataset.filas} filas`);
  } else if (data.tipo === "fin") {
    barra.value = barra.max;
    terminar();
    ofrecer(data.zip);
    estado(data.detenido ? "Lote detenido: el .zip lleva las filas escritas hasta ahí"
                         : `Lote terminado: ${cuenta(data.escritas, "tormenta escrita", "tormentas escritas")}, ` +
                           cuenta(data.rechazadas, "fila rechazada", "filas rechazadas"));
  }
}

async function empezar() {
  if (!archivo || trabajador) return;
  $("mensajes-lote").replaceChildren();
  $("error-lote").textContent = "";
  $("descarga-lote").hidden = true;
  const elegido = archivo;
  let bytes;
  try {
    bytes = await elegido.arrayBuffer();
  } catch {
    $("error-lote").textContent = `No se pudo leer el archivo de tormentas ${elegido.name}`;
    return;
  }
  trabajador = new Worker(new URL("trabajador_lote.js", import.meta.url), { type: "module" });
  trabajador.onmessage = recibir;
  trabajador.onerror = () => {
    $("error-lote").textContent = "el lote no se pudo terminar en este navegador";
    terminar();
  };
  $("progreso-lote").hidden = false;
  $("progreso-lote").value = 0;
  $("cancelar-lote").disabled = false;
  $("empezar-lote").disabled = true;
  estado(`Leyendo ${elegido.name}…`);
  trabajador.postMessage({ pedido: pedido(), bytes }, [bytes]);
}

function cancelar() {
  if (!trabajador) return;
  const barra = $("progreso-lote");
  terminar();
  barra.hidden = true;
  estado(`Lote cancelado tras ${barra.value} de ${barra.dataset.filas || 0} filas: no se ha creado ningún .zip`);
}

function montar() {
  const seccion = document.createElement("section");
  seccion.id = "lote";
  seccion.className = "lote";
  seccion.setAttribute("aria-labelledby", "titulo-lote");
  seccion.innerHTML = HTML;
  (document.querySelector("main") || document.body).append(seccion);
  const hoja = document.createElement("link");
  hoja.rel = "stylesheet";
  hoja.href = new URL("lote.css", import.meta.url).href;
  document.head.append(hoja);

  $("archivo-lote").addEventListener("change", (e) => elegir(e.target.files[0]));
  $("empezar-lote").addEventListener("click", empezar);
  $("cancelar-lote").addEventListener("click", cancelar);
  const zona = $("zona-lote");
  for (const tipo of ["dragenter", "dragover"]) {
    zona.addEventListener(tipo, (e) => { e.preventDefault(); zona.classList.add("encima"); });
  }
  zona.addEventListener("dragleave", () => zona.classList.remove("encima"));
  zona.addEventListener("drop", (e) => {
    e.preventDefault();
    zona.classList.remove("encima");
    if (e.dataTransfer.files.length > 0) elegir(e.dataTransfer.files[0]);
  });
}

if (document.readyState === "loading") document.addEventListener("DOMContentLoaded", montar);
else montar();
