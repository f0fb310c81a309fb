#pragma once
// What the tests read from the core's answer: the accepted storm (a refusal
// fails the test and gives an empty storm) or the refusal's message.

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "calculo.h"

namespace pluvenco::prueba {

inline const TormentaCalculada& Aceptada(const ResultadoCalculo& r) {
    if (const auto* rechazo = std::get_if<Rechazo>(&r)) {
        ADD_FAILURE() << "rechazada: " << rechazo->mensaje;
        static const TormentaCalculada vacia;
        return vacia;
    }
    return std::get<TormentaCalculada>(r);
}

inline std::string MensajeDe(const ResultadoCalculo& r) {
    if (const auto* rechazo = std::get_if<Rechazo>(&r)) return rechazo->mensaje;
    return "(aceptada)";
}

}  // namespace pluvenco::prueba
