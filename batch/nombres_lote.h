#pragma once
// The names a batch has used, kept compactly: the texts one after another
// and a table of their positions, about 20 bytes a name, so that a million
// names fit in a few megabytes.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pluvenco {

class ConjuntoNombres {
public:
    // Room for `previstos` names before the table grows.
    explicit ConjuntoNombres(std::size_t previstos = 64);
    // Adds the name; false when it was already there (byte for byte).
    bool Insertar(std::string_view nombre);
    std::size_t Tamano() const { return inicios_.size() - 1; }

    static std::uint64_t Dispersion(std::string_view nombre);

private:
    std::string_view Nombre(std::uint32_t indice) const;
    void Crecer();

    std::string textos_;
    std::vector<std::uint64_t> inicios_{0};   // name i spans [inicios_[i], inicios_[i + 1])
    std::vector<std::uint32_t> tabla_;       // index + 1 of a name; 0 is a free slot
};

}  // namespace pluvenco
