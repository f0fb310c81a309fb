#pragma once
// What storms with the same blocks share: the road-drainage exponents at the
// ends of their blocks and the world's record rain over one and two steps.
// A table of storms mostly repeats a few durations and steps, so each is
// taken once, by the same call with the same arguments, and the numbers are
// those every storm would take on its own. One per thread.

#include <cstdint>
#include <map>
#include <span>
#include <utility>
#include <vector>

namespace pluvenco {

class CompartidoEntreTormentas {
public:
    // Relacion::ExponenteEn(k * paso) for k = 1..n.
    std::span<const double> Exponentes(int n, double paso);
    // LluviaRecordMundial(minutos).
    double RecordMundial(double minutos);

private:
    // Sets of exponents kept at most; past them the oldest go.
    static constexpr std::size_t kConjuntos = 64;
    std::map<std::pair<int, std::uint64_t>, std::vector<double>> conjuntos_;
    const std::vector<double>* ultimo_ = nullptr;
    std::pair<int, std::uint64_t> claveUltima_{0, 0};
    // The last two spans asked and their record rain.
    std::uint64_t minutos_[2] = {~std::uint64_t{0}, ~std::uint64_t{0}};
    double records_[2] = {0, 0};
    int siguiente_ = 0;
};

}  // namespace pluvenco
