#pragma once
// A whole batch into one .zip: the storms file's bytes in memory, every
// row run by the rule book as pluvenco-cli runs it, and the files of each
// row written put into a stored .zip (zip_guardado.h) instead of a folder,
// with the same names and bytes. It goes a few rows at a time, so that a
// front end can show progress and stop between steps; the lines it says
// are those pluvenco-cli writes on standard error for the same batch.

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "cabecera_lote.h"
#include "cuenta_lote.h"
#include "inicio_lote.h"
#include "salida_tormenta.h"
#include "zip_guardado.h"

namespace pluvenco {

struct OpcionesLoteZip : ReglasLote {
    bool estricto = false;   // a warned row writes nothing
    FechaZip fecha;          // the date the files bear
    PintarGrafico pintar;    // the chart; a row whose chart cannot be painted writes nothing
    std::uint64_t limiteZip = ZipGuardado::kLimite;   // lower only in a test that cannot fill 4 GiB
};

class LoteZip {
public:
    // The batch over `bytes`, its header read and its rows counted; the
    // refusal of the whole batch otherwise. The lines said before the first
    // row go to `mensajes` either way.
    static std::variant<std::unique_ptr<LoteZip>, ErrorLote> Empezar(const OpcionesLoteZip& opciones, std::string bytes,
                                                                     std::vector<std::string>& mensajes);
    ~LoteZip();
    LoteZip(const LoteZip&) = delete;
    LoteZip& operator=(const LoteZip&) = delete;

    int Filas() const;    // the rows counted
    int Leidas() const;   // the rows run so far

    // Runs up to `cuantas` more rows, appending the pieces of the .zip to
    // `zip` and the lines said to `mensajes`; false once there is no row
    // left or the .zip is full (the batch is then stopped, and said so).
    bool Avanzar(int cuantas, std::string& zip, std::vector<std::string>& mensajes);

    // The .zip's last piece; the summary line goes to `mensajes`.
    std::string Cerrar(std::vector<std::string>& mensajes);

    const ResumenLote& Resumen() const;

    struct Estado;

private:
    explicit LoteZip(std::unique_ptr<Estado> estado);
    std::unique_ptr<Estado> estado_;
};

}  // namespace pluvenco
