/*
 * Groups warning texts by kind and counts them. ClaseDeAviso reduces a text to its kind, and
 * CuentaAvisos keeps a count per kind, the order in which kinds were first met, and a total.
 * Anotar must see a warning before PrimeroCallado, AlgunoCallado or PorClase can report on it.
 */
#include "cuenta_avisos.h"

#include <algorithm>

namespace pluvenco {

std::string ClaseDeAviso(std::string_view aviso) {
    // The row's line ("línea 7: ") is where, not what.
    constexpr std::string_view kLinea = "línea ";
    // Only a leading "línea " is cut, up to and including the first ": ".
    if (aviso.substr(0, kLinea.size()) == kLinea) {
        const auto fin = aviso.find(": ");
        if (fin != std::string_view::npos) aviso.remove_prefix(fin + 2);
    }
    std::string clase;
    for (std::size_t i = 0; i < aviso.size(); ++i) {
        const char c = aviso[i];
        // Digits that end a word ("p24") are part of the name, not a number.
        const bool enPalabra = i > 0 && ((aviso[i - 1] >= 'a' && aviso[i - 1] <= 'z') ||
                                         (aviso[i - 1] >= 'A' && aviso[i - 1] <= 'Z'));
        // A run of digits not preceded by an ASCII letter collapses to one '#', so "95" and "1500"
        // both become "#".
        if (c >= '0' && c <= '9' && !enPalabra) {
            while (i + 1 < aviso.size() && aviso[i + 1] >= '0' && aviso[i + 1] <= '9') ++i;
            clase += '#';
        } else if (c >= '0' && c <= '9') {
            while (i + 1 < aviso.size() && aviso[i + 1] >= '0' && aviso[i + 1] <= '9') clase += aviso[i++];
            clase += aviso[i];
        } else if (c == '\'') {
            const auto cierra = aviso.find('\'', i + 1);
            // A quote that never closes keeps the rest of the text as written.
            if (cierra == std::string_view::npos) {
                clase += aviso.substr(i);
                break;
            }
            clase += "'…'";
            i = cierra;
        } else if (c == ':' && i + 1 < aviso.size() && aviso[i + 1] == ' ') {
            break;
        } else {
            clase += c;
        }
    }
    return clase;
}

bool CuentaAvisos::Anotar(std::string_view aviso) {
    ++total_;
    const std::string clase = ClaseDeAviso(aviso);
    int& cuenta = cuentas_[clase];
    // A new kind is queued in first-met order for PorClase.
    if (cuenta == 0) orden_.push_back(clase);
    // True for the first kMostrados (5) warnings of a kind. The sixth and every later one return
    // false.
    return ++cuenta <= kMostrados;
}

bool CuentaAvisos::PrimeroCallado(std::string_view aviso) const {
    const auto c = cuentas_.find(ClaseDeAviso(aviso));
    // The count equals kMostrados + 1 only right after the sixth Anotar of a kind, so the notice
    // is given once per kind.
    return c != cuentas_.end() && c->second == kMostrados + 1;
}

bool CuentaAvisos::AlgunoCallado() const {
    for (const auto& [clase, cuenta] : cuentas_) {
        if (cuenta > kMostrados) return true;
    }
    return false;
}

std::string CuentaAvisos::PorClase() const {
    std::vector<std::string> clases = orden_;
    // stable_sort keeps kinds with equal counts in the order they were first met.
    std::stable_sort(clases.begin(), clases.end(),
                     [&](const std::string& a, const std::string& b) { return cuentas_.at(a) > cuentas_.at(b); });
    std::string texto;
    for (const std::string& clase : clases) {
        if (!texto.empty()) texto += ", ";
        texto += std::to_string(cuentas_.at(clase)) + " «" + clase + "»";
    }
    return texto;
}

}  // namespace pluvenco
