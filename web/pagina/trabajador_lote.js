// The batch's worker: runs a storms file through the core a few rows at a
// time, so that the page stays responsive, and sends back the progress, the
// lines the batch says and, at the end, the .zip. The page stops it by
// ending the worker: nothing half made reaches the user.

import crearPluvenco from "./pluvenco.js";

const FILAS_POR_PASO = 100;
const nucleo = crearPluvenco();

self.onmessage = async ({ data }) => {
  const pluvenco = await nucleo;
  const lote = new pluvenco.Lote();
  try {
    const inicio = lote.empezar(data.pedido, new Uint8Array(data.bytes));
    if (inicio.error !== undefined) {
      self.postMessage({ tipo: "error", mensaje: inicio.error, uso: inicio.uso, mensajes: inicio.mensajes });
      return;
    }
    self.postMessage({ tipo: "inicio", filas: inicio.filas, mensajes: inicio.mensajes });
    const piezas = [];
    for (;;) {
      const paso = lote.avanzar(FILAS_POR_PASO);
      if (paso.zip.length > 0) piezas.push(paso.zip);
      self.postMessage({ tipo: "progreso", leidas: paso.leidas, mensajes: paso.mensajes });
      if (!paso.sigue) break;
    }
    const fin = lote.cerrar();
    piezas.push(fin.zip);
    const zip = new Blob(piezas, { type: "application/zip" });
    self.postMessage({
      tipo: "fin", zip, mensajes: fin.mensajes,
      escritas: fin.escritas, rechazadas: fin.rechazadas, detenido: fin.detenido,
    });
  } catch (error) {
    self.postMessage({ tipo: "error", mensaje: "el lote no se pudo terminar: " + error, mensajes: [] });
  } finally {
    lote.delete();
  }
};
