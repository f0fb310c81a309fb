/*
 * Looks up the rows of kFormas by order, by shape or by name, and builds the Spanish lists of
 * order names. Enumerar joins the parts with commas and puts the conjunction before the last one.
 */
#include "formas.h"

#include <vector>

#include "parametros.h"

namespace pluvenco {
namespace {

// Spanish "o" becomes "u" before a word that starts with an o sound.
std::string Conjuncion(std::string_view siguiente) {
    const std::string s = Minusculas(siguiente);
    // The text is lowered first, so "ocho" and "Hora" take " u " and "general" takes " o ".
    const bool sonidoO = s.starts_with('o') || s.starts_with("ho");
    return sonidoO ? " u " : " o ";
}

std::string Enumerar(const std::vector<std::string>& partes) {
    std::string lista;
    for (std::size_t i = 0; i < partes.size(); ++i) {
        // Two parts give "a o b" and three give "a, b o c". One part gets no separator, and no
        // parts give the empty text.
        if (i > 0) lista += i + 1 == partes.size() ? Conjuncion(partes[i]) : ", ";
        lista += partes[i];
    }
    return lista;
}

}  // namespace

const FichaForma& FichaDe(Orden orden) {
    for (const FichaForma& ficha : kFormas) {
        if (ficha.orden == orden) return ficha;
    }
    // An order with no row falls back to the first row, General without a peak.
    return kFormas[0];
}

const FichaForma& FichaDe(const Forma& forma) {
    // General is the only order with two rows, and whether a peak is set picks between them.
    if (forma.orden != Orden::General) return FichaDe(forma.orden);
    for (const FichaForma& ficha : kFormas) {
        if (ficha.orden == Orden::General && ficha.conPico == forma.pico.has_value()) return ficha;
    }
    return kFormas[0];
}

std::string_view NombreOrden(Orden orden) { return FichaDe(orden).nombre; }

std::optional<Orden> OrdenDeNombre(std::string_view nombre) {
    // Names are stored in lower case, so lowering the given name makes the match ignore case.
    const std::string n = Minusculas(nombre);
    for (const FichaForma& ficha : kFormas) {
        if (ficha.nombre == n) return ficha.orden;
    }
    return std::nullopt;
}

std::string_view TipoScs(Orden orden) { return FichaDe(orden).tipoScs; }

std::string ListaOrdenes(std::string_view antes, std::string_view despues, bool (*incluir)(Orden)) {
    std::vector<std::string> partes;
    for (const FichaForma& ficha : kFormas) {
        // FichaDe returns the first row of an order, so the second General row is skipped and
        // "general" is listed once.
        const bool repetida = &ficha != &FichaDe(ficha.orden);   // General with a peak
        if (repetida || (incluir != nullptr && !incluir(ficha.orden))) continue;
        partes.push_back(std::string(antes) + std::string(ficha.nombre) + std::string(despues));
    }
    return Enumerar(partes);
}

std::string ListaOrdenesVentana() {
    std::vector<std::string> partes;
    for (const Orden orden : {Orden::General, Orden::Centrada, Orden::GeneralMedia}) {
        partes.emplace_back(FichaDe(orden).informe);
    }
    return Enumerar(partes);
}

}  // namespace pluvenco
