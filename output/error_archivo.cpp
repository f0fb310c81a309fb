#include "error_archivo.h"

namespace pluvenco {

std::string ErrorArchivo::Mensaje() const {
    return "No se pudo guardar el archivo " + ruta + ": " + motivo;
}

}  // namespace pluvenco
