#include "compartido.h"

#include <cstring>

#include "avisos_tormenta.h"
#include "curvas.h"

namespace pluvenco {
namespace {

// The bits of a step or a time, the key of what is kept for it (std::bit_cast
// is missing from the browser build's library).
std::uint64_t Bits(double valor) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &valor, sizeof bits);
    return bits;
}

}  // namespace

std::span<const double> CompartidoEntreTormentas::Exponentes(int n, double paso) {
    const std::pair<int, std::uint64_t> clave{n, Bits(paso)};
    if (ultimo_ != nullptr && clave == claveUltima_) return *ultimo_;
    auto hallado = conjuntos_.find(clave);
    if (hallado == conjuntos_.end()) {
        if (conjuntos_.size() >= kConjuntos) conjuntos_.clear();
        std::vector<double> exponentes(static_cast<std::size_t>(n > 0 ? n : 0));
        for (int k = 1; k <= n; ++k) exponentes[k - 1] = Relacion::ExponenteEn(k * paso);
        hallado = conjuntos_.emplace(clave, std::move(exponentes)).first;
    }
    ultimo_ = &hallado->second;
    claveUltima_ = clave;
    return *ultimo_;
}

double CompartidoEntreTormentas::RecordMundial(double minutos) {
    const auto clave = Bits(minutos);
    for (int i = 0; i < 2; ++i) {
        if (minutos_[i] == clave) return records_[i];
    }
    minutos_[siguiente_] = clave;
    records_[siguiente_] = LluviaRecordMundial(minutos);
    const double record = records_[siguiente_];
    siguiente_ = 1 - siguiente_;
    return record;
}

}  // namespace pluvenco
