#pragma once
// The messages of a rejected computation, exactly as the user sees them: the
// texts of the table of refusals (rechazos.h) by name.

#include <string>
#include <string_view>

#include "rechazos.h"

namespace pluvenco::mensajes {

inline constexpr std::string_view kFaltanValores = TextoRechazo(MotivoRechazo::FaltanValores);
inline constexpr std::string_view kDuracionMenorQueDelta = TextoRechazo(MotivoRechazo::DuracionMenorQueDelta);
inline constexpr std::string_view kDeltaIncorrecto = TextoRechazo(MotivoRechazo::DeltaIncorrecto);
inline constexpr std::string_view kFactorRegionalIncorrecto =
    TextoRechazo(MotivoRechazo::FactorRegionalIncorrecto);
inline constexpr std::string_view kDuracionIncorrecta = TextoRechazo(MotivoRechazo::DuracionIncorrecta);
inline constexpr std::string_view kLluviaIncorrecta = TextoRechazo(MotivoRechazo::LluviaIncorrecta);
inline constexpr std::string_view kDemasiadosIntervalos = TextoRechazo(MotivoRechazo::DemasiadosIntervalos);
// The same message for a limit other than the window's.
inline std::string DemasiadosIntervalos(int maximo) {
    return TextoRechazo(MotivoRechazo::DemasiadosIntervalos, maximo);
}
inline constexpr std::string_view kCurvaNoEvaluable = TextoRechazo(MotivoRechazo::CurvaNoEvaluable);
inline constexpr std::string_view kLluviaNegativa = TextoRechazo(MotivoRechazo::LluviaNegativa);
inline constexpr std::string_view kScsSolo24Horas = TextoRechazo(MotivoRechazo::ScsSolo24Horas);
inline constexpr std::string_view kSuperficieIncorrecta = TextoRechazo(MotivoRechazo::SuperficieIncorrecta);
inline constexpr std::string_view kSuperficieExcesiva = TextoRechazo(MotivoRechazo::SuperficieExcesiva);
inline constexpr std::string_view kFactorLluviaIncorrecto = TextoRechazo(MotivoRechazo::FactorLluviaIncorrecto);

}  // namespace pluvenco::mensajes
