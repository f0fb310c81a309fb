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
inline constexpr std::string_view kScsSolo24Horas =
    " !Las tormentas SCS son de 24 horas: la duración debe ser 1440 min¡ ";
inline constexpr std::string_view kSuperficieIncorrecta =
    " !Superficie de la cuenca incorrecta: debe ser un número mayor que 0 km²¡ ";
inline constexpr std::string_view kSuperficieExcesiva =
    " !Superficie de la cuenca demasiado grande: la reducción areal K_A no queda por encima de 0¡ ";
inline constexpr std::string_view kFactorLluviaIncorrecto =
    " !Factor de lluvia incorrecto: debe ser un número mayor que 0¡ ";

}  // namespace pluvenco::mensajes
