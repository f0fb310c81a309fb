/*
 * Counts the rows of a source that can be read again and marks repeated names, then answers for
 * each row as the batch runs. The first read counts rows and adds up the bytes of the name cells.
 * Each later read is one pass: it folds each row's name, records its trace on pass 0, and inserts
 * into a fresh ConjuntoNombres only the names whose hash falls in that pass's share. NombresUsados
 * then looks rows up by number in the Recuento, or, with none, keeps every name it is given.
 */
#include "repetidos_lote.h"

#include <algorithm>

#include "fila_lote.h"
#include "mayusculas.h"

namespace pluvenco {
namespace {

// Names each pass of the search for repeated names may hold; a bigger file
// takes more passes, each over the names whose hash falls in its share.
constexpr std::uint64_t kNombresPorPasada = 1 << 17;
// 2 << 20 bytes, that is 2 MiB of name text per pass.
constexpr std::uint64_t kBytesPorPasada = 2 << 20;

// A name's trace for Recuento::huellas: never 0.
std::uint32_t Huella(const std::string& clave) {
    // Takes the hash's top 32 bits with the low bit forced to 1, leaving 0 for rows that got no
    // trace.
    return static_cast<std::uint32_t>(ConjuntoNombres::Dispersion(clave) >> 32) | 1u;
}

std::string MensajeRepetido(const std::string& nombre) {
    return "el nombre '" + nombre + "' ya lo usa otra fila";
}

}  // namespace

std::optional<Recuento> ContarFilas(FuenteCsv& fuente, const Cabecera& cabecera,
                                    const PedidoTormenta& porDefecto, const ConfiguracionRegional& regional,
                                    int& codigo, const std::function<bool()>& parar) {
    const Columnas& columnas = cabecera.columnas;
    const auto empezar = [&](LectorCsv& lector) {
        // Each read starts from the rewound source with the header skipped; if either step fails,
        // the count gives nothing.
        return fuente.Rebobinar() && lector.Saltar();
    };
    Recuento r;
    std::uint64_t bytesNombres = 0;
    std::vector<std::string> celdas;
    const bool conNombre = cabecera.conNombre;
    {
        LectorCsv lector(fuente);
        if (!empezar(lector)) return std::nullopt;
        // Without a name column, records are skipped rather than split into cells, because only
        // the count is needed.
        while (conNombre ? lector.Siguiente(celdas) : lector.Saltar()) {
            if (parar && parar()) return std::nullopt;
            ++r.filas;
            for (std::size_t i = 0; i < celdas.size() && i < columnas.size(); ++i) {
                // With no template, only the Nombre column counts toward the name bytes; with a
                // template, every column it uses does.
                const bool deNombre = cabecera.plantilla.empty()
                                          ? columnas[i].definicion != nullptr &&
                                                columnas[i].definicion->columna == Columna::Nombre
                                          : columnas[i].enPlantilla;
                if (deNombre) bytesNombres += celdas[i].size();
            }
        }
        if (lector.ErrorDeLectura()) {
            codigo = lector.Errno();
            return std::nullopt;
        }
    }
    if (!conNombre) return r;

    // Both vectors are indexed by row number from 1, and slot 0 is unused.
    r.repetidas.assign(static_cast<std::size_t>(r.filas) + 1, false);
    r.huellas.assign(static_cast<std::size_t>(r.filas) + 1, 0);
    // For example, 300,000 rows with 5,000,000 bytes of names need 3 passes by rows (300,000 /
    // 131,072, rounded up) and 3 by bytes (/ 2,097,152), so 3 passes.
    const std::uint64_t pasadas =
        std::max<std::uint64_t>({1, (static_cast<std::uint64_t>(r.filas) + kNombresPorPasada - 1) / kNombresPorPasada,
                                 (bytesNombres + kBytesPorPasada - 1) / kBytesPorPasada});
    for (std::uint64_t pasada = 0; pasada < pasadas; ++pasada) {
        LectorCsv lector(fuente);
        if (!empezar(lector)) return std::nullopt;
        ConjuntoNombres usados(std::min<std::uint64_t>(kNombresPorPasada, static_cast<std::uint64_t>(r.filas)));
        for (int fila = 1; fila <= r.filas && lector.Siguiente(celdas); ++fila) {
            if (parar && parar()) return std::nullopt;
            const FilaLeida leida = LeerFila(celdas, cabecera, fila, porDefecto, regional, nullptr);
            // Rows that cannot be read keep trace 0 and are never marked as repeated.
            if (leida.problema) continue;
            const std::string clave = PlegarMayusculas(leida.nombre);
            if (pasada == 0) r.huellas[static_cast<std::size_t>(fila)] = Huella(clave);
            // Every pass reads all rows, but inserts only the names whose hash modulo pasadas
            // equals this pass. Equal folded names have equal hashes, so they always meet in the
            // same pass.
            if (ConjuntoNombres::Dispersion(clave) % pasadas != pasada) continue;
            // The first row with a name keeps it; each later row with the same folded name is
            // marked.
            if (!usados.Insertar(clave)) r.repetidas[static_cast<std::size_t>(fila)] = true;
        }
        if (lector.ErrorDeLectura()) {
            codigo = lector.Errno();
            return std::nullopt;
        }
    }
    return r;
}

std::optional<std::string> NombresUsados::Problema(int fila, const std::string& nombre) {
    const std::string clave = PlegarMayusculas(nombre);
    // The file read again may have changed since it was counted: a row whose
    // name is not the one counted cannot be told apart from a repeated one,
    // and is not run.
    if (recuento_ != nullptr && recuento_->huellas[static_cast<std::size_t>(fila)] != Huella(clave)) {
        return "la fila ha cambiado en el archivo de tormentas desde que se leyó para "
               "buscar nombres repetidos: no se calcula";
    }
    // With a count, the mark is read by row number. From a pipe the name is inserted now, so its
    // first row passes and each later one repeats.
    const bool repetida = recuento_ != nullptr ? recuento_->repetidas[static_cast<std::size_t>(fila)]
                                               : !vistos_->Insertar(clave);
    if (repetida) return MensajeRepetido(nombre);
    return std::nullopt;
}

}  // namespace pluvenco
