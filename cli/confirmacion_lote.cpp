// The batch's commit: one sync of the file system makes the written files
// durable, then each row's files take their names together and the folder
// is synced once.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "archivo_seguro.h"
#include "escritura_lote.h"

namespace pluvenco::cli {

std::vector<FalloLote> EscritorLote::Confirmar() {
    EsperarCola();
    entregados_ = 0;
    std::vector<FalloLote> fallos = TomarFallos();
    std::vector<Pendiente> lista;
    {
        const std::lock_guard<std::mutex> cerrojo(mutex_);
        lista.swap(pendientes_);
    }
    if (lista.empty()) return fallos;

    if (::syncfs(carpetaFd_) != 0) {
        // The file system could not make them durable: none goes in place,
        // and the folder is named once.
        const int codigo = errno;
        for (const Pendiente& p : lista) ::unlinkat(carpetaFd_, p.temporal.c_str(), 0);
        fallos.push_back({0, ErrorArchivo{carpeta_.string(), MotivoDeError(codigo)}, codigo});
        if (SinEspacio(codigo)) {
            const std::lock_guard<std::mutex> cerrojo(mutex_);
            discoLleno_ = true;
        }
        return fallos;
    }
    // Each row's files, handed over one after another, go in place together.
    for (std::size_t inicio = 0; inicio < lista.size();) {
        std::size_t fin = inicio + 1;
        while (fin < lista.size() && lista[fin].fila == lista[inicio].fila) ++fin;
        if (auto fallo = PonerFila(lista, inicio, fin)) fallos.push_back(std::move(*fallo));
        inicio = fin;
    }
    if (::fsync(carpetaFd_) != 0) {
        const int codigo = errno;
        fallos.push_back({0, ErrorArchivo{carpeta_.string(), MotivoDeError(codigo)}});
    }
    return fallos;
}

std::optional<FalloLote> EscritorLote::PonerFila(const std::vector<Pendiente>& lista, std::size_t inicio,
                                                 std::size_t fin) {
    std::vector<Cambio> cambios;
    std::optional<FalloLote> fallo;
    for (std::size_t i = inicio; i < fin; ++i) {
        const Pendiente& p = lista[i];
        // A link put at the name since the file was written is not replaced either.
        if (!fallo && EsEnlace(p.destino)) {
            fallo = FalloLote{p.fila, ErrorArchivo{(carpeta_ / p.destino).string(), std::string(kMotivoEnlace)}};
        }
        cambios.push_back({carpetaFd_, p.temporal, p.destino});
    }
    if (fallo) {
        for (const Cambio& c : cambios) ::unlinkat(carpetaFd_, c.temporal.c_str(), 0);
    } else if (const auto fallido = CambiarJuntos(cambios)) {
        const Pendiente& p = lista[inicio + fallido->indice];
        fallo = FalloLote{p.fila, Error(p.destino, fallido->error), fallido->error};
        if (SinEspacio(fallido->error)) {
            const std::lock_guard<std::mutex> cerrojo(mutex_);
            discoLleno_ = true;
        }
    } else {
        ++filasEscritas_;
    }
    return fallo;
}

}  // namespace pluvenco::cli
