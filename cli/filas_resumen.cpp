/*
 * Holds the header and rows in one string with each row's end offset; Quitar only marks a row, and
 * Texto squeezes the marked ones out in one pass.
 */
#include "filas_resumen.h"

#include <algorithm>
#include <cstring>

namespace pluvenco::cli {

void FilasResumen::Anadir(int linea, const std::string& fila) {
    texto_ += fila;
    filas_.push_back({linea, texto_.size(), false});
}

void FilasResumen::Quitar(int linea) {
    const auto f = std::lower_bound(filas_.begin(), filas_.end(), linea,
                                    [](const Fila& a, int l) { return a.linea < l; });
    if (f == filas_.end() || f->linea != linea) return;
    f->quitada = true;
    conQuitadas_ = true;
}

std::string FilasResumen::Texto() && {
    if (conQuitadas_) {
        // The rows left moved down in place, over those taken out.
        std::size_t escrito = inicio_, desde = inicio_;
        for (const Fila& f : filas_) {
            if (!f.quitada) {
                // Example: header ends at 10, rows end at 15 and 22, the first taken out: bytes 15
                // to 22 move to 10, and the text is cut to 17.
                std::memmove(texto_.data() + escrito, texto_.data() + desde, f.fin - desde);
                escrito += f.fin - desde;
            }
            desde = f.fin;
        }
        texto_.resize(escrito);
    }
    return std::move(texto_);
}

}  // namespace pluvenco::cli
