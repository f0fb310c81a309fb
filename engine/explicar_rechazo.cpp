// A refusal in words for the front ends that have no field to point at: the
// parameter by its name, the range it must fall in and the value given.

#include <string_view>

#include "calculo.h"
#include "conversiones.h"

namespace pluvenco {
namespace {

struct Descripcion {
    std::string_view campo, palabras, unidad;
};

constexpr Descripcion kDescripciones[] = {
    {"duration", "la duración (duration)", " min"},
    {"step", "el intervalo (step)", " min"},
    {"p24", "la lluvia en 24 horas (p24)", " mm"},
    {"fr", "el factor regional (fr)", ""},
    {"area", "la superficie de la cuenca (area)", " km²"},
    {"factor", "el factor de lluvia (factor)", ""},
};

std::string_view SinMarco(std::string_view texto) {
    while (!texto.empty() && texto.front() == ' ') texto.remove_prefix(1);
    while (!texto.empty() && texto.back() == ' ') texto.remove_suffix(1);
    return texto;
}

}  // namespace

std::string ExplicarRechazo(const Rechazo& r, const ConfiguracionRegional& regional) {
    const Descripcion* d = nullptr;
    for (const Descripcion& una : kDescripciones) {
        if (una.campo == r.campo) d = &una;
    }
    if (d == nullptr) return std::string(SinMarco(r.mensaje));
    const auto numero = [&](double v) { return FormatoGeneral(v, regional) + std::string(d->unidad); };
    const std::string dado = ", no " + numero(r.valor);
    const std::string palabras(d->palabras);
    if (r.minimo && r.maximo) {
        if (*r.minimo == *r.maximo) return palabras + " debe ser " + numero(*r.minimo) + dado;
        return palabras + " debe estar entre " + FormatoGeneral(*r.minimo, regional) + " y " +
               numero(*r.maximo) + dado;
    }
    if (r.minimo && r.campo == "duration") {
        return palabras + " debe ser mayor que el intervalo (step), " + numero(*r.minimo) + dado;
    }
    if (r.minimo) {
        // The block count: the step that keeps the storm within it.
        return palabras + " debe ser de al menos " + numero(*r.minimo) + dado + ": " +
               std::string(SinMarco(r.mensaje));
    }
    return std::string(SinMarco(r.mensaje)) + ": " + palabras + " " + numero(r.valor);
}

}  // namespace pluvenco
