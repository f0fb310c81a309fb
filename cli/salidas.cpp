/*
 * Sends result bytes to standard output when the path is "-" and otherwise hands them to
 * EscribirArchivoCompleto. Before any output is written, MismoArchivo checks that no two outputs
 * resolve to one file. EscribirEnFlujo turns a short write or a failed flush into an ErrorArchivo
 * that carries the errno's reason.
 */
#include "salidas.h"

#include <cerrno>
#include <utility>
#include <vector>

#include "archivo_seguro.h"

namespace pluvenco::cli {

ResultadoEscritura EscribirEnFlujo(std::FILE* flujo, const std::string& nombre,
                                   std::string_view bytes, int* error) {
    // errno is cleared first so that a failure that sets no errno can be told apart: codigo stays
    // 0 and the generic message is used.
    errno = 0;
    if (error != nullptr) *error = 0;
    const std::size_t escritos = std::fwrite(bytes.data(), 1, bytes.size(), flujo);
    // The flush belongs to the check, because an error on bytes that fwrite only buffered shows up
    // when they are pushed out.
    if (escritos != bytes.size() || std::fflush(flujo) != 0) {
        const int codigo = errno;
        if (error != nullptr) *error = codigo;
        return ErrorArchivo{nombre, codigo != 0 ? MotivoDeError(codigo)
                                                : "no se pudieron escribir todos los datos"};
    }
    return std::nullopt;
}

ResultadoEscritura EscribirSalida(const std::string& ruta, std::string_view bytes) {
    if (ruta == "-") return EscribirEnFlujo(stdout, "(salida estándar)", bytes);
    return EscribirArchivoCompleto(ruta, bytes);
}

std::optional<std::string> MismoArchivo(const std::vector<std::pair<Salida, std::string>>& archivos) {
    std::vector<std::pair<IdentidadArchivo, const std::string*>> vistos;
    for (const auto& [tipo, ruta] : archivos) {
        // "-" has no file identity, so it is skipped here and repeated "-" outputs are not
        // reported by this function.
        if (ruta == "-") continue;
        const auto identidad = IdentidadDestino(ruta);
        // A path that cannot be saved to is refused by the save itself, with its reason.
        if (!identidad) continue;
        // Each identity is compared with every one seen before. The pointers in vistos point into
        // archivos, which outlives the loop.
        for (const auto& [otra, suRuta] : vistos) {
            if (otra == *identidad) {
                // The message names the path seen first and then the later one.
                return "dos salidas van al mismo archivo: '" + *suRuta + "' y '" + ruta + "'";
            }
        }
        vistos.emplace_back(*identidad, &ruta);
    }
    return std::nullopt;
}

}  // namespace pluvenco::cli
