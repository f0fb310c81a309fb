#pragma once
// The messages of a rejected computation, exactly as the user sees them.

#include <string>
#include <string_view>

namespace pluvenco::mensajes {

inline constexpr std::string_view kFaltanValores = " !FALTAN VALORES¡ ";
inline constexpr std::string_view kDuracionMenorQueDelta =
    " !La Duración de la Lluvia debe ser mayor al Delta de Tiempo¡ ";
inline constexpr std::string_view kDeltaIncorrecto = " !Delta de Tiempo Incorrecto¡ ";
inline constexpr std::string_view kFactorRegionalIncorrecto = " !Factor Regional Incorrecto¡ ";
inline constexpr std::string_view kDuracionIncorrecta = " !La Duracion es incorrecto¡ ";
inline constexpr std::string_view kLluviaIncorrecta = " !Valor de lluvia incorrecto¡ ";
inline constexpr std::string_view kDemasiadosIntervalos =
    " !Demasiados intervalos: el máximo es 150¡ ";
// The same message for a limit other than the window's 150.
inline std::string DemasiadosIntervalos(int maximo) {
    if (maximo == 150) return std::string(kDemasiadosIntervalos);
    return " !Demasiados intervalos: el máximo es " + std::to_string(maximo) + "¡ ";
}
inline constexpr std::string_view kCurvaNoEvaluable =
    " !La curva no se puede evaluar con estos parámetros¡ ";
inline constexpr std::string_view kLluviaNegativa =
    " !La curva da lluvia negativa con estos parámetros¡ ";

}  // namespace pluvenco::mensajes
