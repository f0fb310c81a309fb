#include "salidas.h"

#include <cerrno>

#include "archivo_seguro.h"

namespace pluvenco::cli {

ResultadoEscritura EscribirEnFlujo(std::FILE* flujo, const std::string& nombre,
                                   std::string_view bytes, int* error) {
    errno = 0;
    if (error != nullptr) *error = 0;
    const std::size_t escritos = std::fwrite(bytes.data(), 1, bytes.size(), flujo);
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

}  // namespace pluvenco::cli
