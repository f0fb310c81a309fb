// The batch's commit: one sync of the file system makes the written files
// durable, then each row's files take their names together and the folder
// is synced once. Rows whose files all held their bytes already touch nothing.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "archivo_seguro.h"
#include "escritura_lote.h"

namespace pluvenco::cli {

std::vector<FalloLote> EscritorLote::Confirmar() {
    ConfirmarMasTarde();
    EsperarCola();
    vistos_.clear();
    return TomarFallos();
}

std::vector<FalloLote> EscritorLote::PonerEnSuSitio(const std::vector<Pendiente>& lista) {
    std::vector<FalloLote> fallos;
    if (lista.empty()) return fallos;
    const bool escritos = std::any_of(lista.begin(), lista.end(), [](const Pendiente& p) { return !p.temporal.empty(); });

    if (escritos && ::syncfs(carpetaFd_) != 0) {
        // The file system could not make them durable: none goes in place,
        // and the folder is named once.
        const int codigo = errno;
        Borrar(lista);
        fallos.push_back({0, ErrorArchivo{carpeta_.string(), MotivoDeError(codigo)}, codigo});
        if (SinEspacio(codigo)) {
            const std::lock_guard<std::mutex> cerrojo(mutex_);
            discoLleno_ = true;
        }
        return fallos;
    }
    // Each row's files, handed over one after another, go in place together;
    // the signals wait once for all the rows, not once per row.
    const SinInterrupciones bloqueo;
    for (std::size_t inicio = 0; inicio < lista.size();) {
        std::size_t fin = inicio + 1;
        while (fin < lista.size() && lista[fin].fila == lista[inicio].fila) ++fin;
        if (auto fallo = PonerFila(lista, inicio, fin)) fallos.push_back(std::move(*fallo));
        inicio = fin;
    }
    if (escritos && ::fsync(carpetaFd_) != 0) {
        const int codigo = errno;
        fallos.push_back({0, ErrorArchivo{carpeta_.string(), MotivoDeError(codigo)}});
    }
    return fallos;
}

std::optional<FalloLote> EscritorLote::PonerFila(const std::vector<Pendiente>& lista, std::size_t inicio,
                                                 std::size_t fin) {
    // A link put at the name since the file was written is not replaced
    // either: the rename finds it and puts it back.
    std::vector<Cambio> cambios;
    std::vector<const Pendiente*> suyos;
    for (std::size_t i = inicio; i < fin; ++i) {
        const Pendiente& p = lista[i];
        if (p.temporal.empty()) continue;
        cambios.push_back({carpetaFd_, p.temporal, p.destino, p.existia, true, p.sinNombre});
        suyos.push_back(&p);
    }
    if (cambios.empty()) {
        ++filasEscritas_;
        ++filasSinCambios_;
        return std::nullopt;
    }
    const auto fallido = CambiarJuntos(cambios);
    for (const Pendiente* p : suyos) {
        if (p->sinNombre >= 0) Cerrar(*p);
    }
    if (!fallido) {
        ++filasEscritas_;
        return std::nullopt;
    }
    const Pendiente& p = *suyos[fallido->indice];
    if (SinEspacio(fallido->error)) {
        const std::lock_guard<std::mutex> cerrojo(mutex_);
        discoLleno_ = true;
    }
    if (fallido->error == ELOOP) {
        return FalloLote{p.fila, ErrorArchivo{(carpeta_ / p.destino).string(), std::string(kMotivoEnlace)}};
    }
    return FalloLote{p.fila, Error(p.destino, fallido->error), fallido->error};
}

}  // namespace pluvenco::cli
