#pragma once
// Repeated names in a batch, letter case aside: a file that can be read again
// is counted first, in as many passes as keep each pass's names within a few
// megabytes; a pipe's names are kept as they come.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cabecera_lote.h"
#include "configuracion_regional.h"
#include "lector_csv.h"
#include "nombres_lote.h"
#include "pedido_tormenta.h"

namespace pluvenco {

// The rows whose name an earlier accepted-so-far row already uses (letter
// case aside), found by reading the source again. Also counts the rows.
struct Recuento {
    int filas = 0;
    std::vector<bool> repetidas;   // by row number; empty without a name column
    // By row number, what the name was when counted (0: the row had none),
    // so that a row rewritten since is caught as it runs.
    std::vector<std::uint32_t> huellas;
};

// Counts the rows of the source, read again from its start, and finds the
// repeated names; nothing when it cannot be read (`codigo` says why) or
// `parar`, asked at every row, says the batch was stopped.
std::optional<Recuento> ContarFilas(FuenteCsv& fuente, const Cabecera& cabecera,
                                    const PedidoTormenta& porDefecto, const ConfiguracionRegional& regional,
                                    int& codigo, const std::function<bool()>& parar = {});

// The names the batch's rows already took: from the count of a file read
// again, or kept as they come from a pipe.
class NombresUsados {
public:
    explicit NombresUsados(const Recuento* recuento) : recuento_(recuento) {
        if (recuento_ == nullptr) vistos_.emplace();
    }
    // Why row `fila`, named `nombre`, cannot be run: its name repeats an
    // earlier row's, or the file changed since it was counted.
    std::optional<std::string> Problema(int fila, const std::string& nombre);

private:
    const Recuento* recuento_;
    std::optional<ConjuntoNombres> vistos_;
};

}  // namespace pluvenco
