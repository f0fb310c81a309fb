#pragma once
// The refusals of the storm core, each with its Spanish text exactly as the
// window shows it (blanks and inverted marks included), in one table beside
// the table of warnings (avisos_tormenta.h). pluvenco-cli and Python print
// the same texts, or explain them (ExplicarRechazo).

#include <cstddef>
#include <string>
#include <string_view>

#include "arreglos.h"
#include "tormenta.h"

namespace pluvenco {

enum class MotivoRechazo {
    FaltanValores,              // a parameter the storm needs is missing
    DuracionMenorQueDelta,      // the duration is not longer than the step
    DeltaIncorrecto,            // the step is outside its range
    FactorRegionalIncorrecto,   // FR is outside its range
    DuracionIncorrecta,         // the duration is outside its range
    LluviaIncorrecta,           // P24 is outside its range
    DemasiadosIntervalos,       // more blocks than the front end holds
    CurvaNoEvaluable,           // the relation gives no finite depth somewhere
    LluviaNegativa,             // the relation's depth falls as the duration grows
    ScsSolo24Horas,             // an SCS storm that is not of 24 hours
    SuperficieIncorrecta,       // the basin's area is not a number above 0
    SuperficieExcesiva,         // an area so large that K_A is not above 0
    FactorLluviaIncorrecto,     // the rainfall factor is not a number above 0
};

struct FichaRechazo {
    MotivoRechazo motivo;
    std::string_view texto;
};

// In the order of the enumeration. The text of too many blocks names the
// window's limit; TextoRechazo puts another front end's limit in its place.
inline constexpr FichaRechazo kRechazos[] = {
    {MotivoRechazo::FaltanValores, " !FALTAN VALORES¡ "},
    {MotivoRechazo::DuracionMenorQueDelta, " !La Duración de la Lluvia debe ser mayor al Delta de Tiempo¡ "},
    {MotivoRechazo::DeltaIncorrecto, " !Delta de Tiempo Incorrecto¡ "},
    {MotivoRechazo::FactorRegionalIncorrecto, " !Factor Regional Incorrecto¡ "},
    {MotivoRechazo::DuracionIncorrecta, " !La Duracion es incorrecto¡ "},
    {MotivoRechazo::LluviaIncorrecta, " !Valor de lluvia incorrecto¡ "},
    {MotivoRechazo::DemasiadosIntervalos, " !Demasiados intervalos: el máximo es 150¡ "},
    {MotivoRechazo::CurvaNoEvaluable, " !La curva no se puede evaluar con estos parámetros¡ "},
    {MotivoRechazo::LluviaNegativa, " !La curva da lluvia negativa con estos parámetros¡ "},
    {MotivoRechazo::ScsSolo24Horas, " !Las tormentas SCS son de 24 horas: la duración debe ser 1440 min¡ "},
    {MotivoRechazo::SuperficieIncorrecta,
     " !Superficie de la cuenca incorrecta: debe ser un número mayor que 0 km²¡ "},
    {MotivoRechazo::SuperficieExcesiva,
     " !Superficie de la cuenca demasiado grande: la reducción areal K_A no queda por encima de 0¡ "},
    {MotivoRechazo::FactorLluviaIncorrecto, " !Factor de lluvia incorrecto: debe ser un número mayor que 0¡ "},
};

constexpr std::string_view TextoRechazo(MotivoRechazo motivo) {
    return kRechazos[static_cast<std::size_t>(motivo)].texto;
}

// The text with `maximoIntervalos` as the limit of blocks where it names one.
std::string TextoRechazo(MotivoRechazo motivo, int maximoIntervalos);

// The refusal of an SCS storm whose duration a front end checks before the
// core: "las tormentas SCS (scs-ii) son de 24 horas: <campo> debe ser 1440
// min", with ", no '<dado>'" when the text given is named. `campo` is the
// duration as the front end calls it ("la duración", "duration").
std::string TextoScsNo24Horas(Orden orden, std::string_view campo, std::string_view dado = {});

namespace detalle {
// Whether the table's text of too many blocks ends in the window's limit.
constexpr bool NombraLimiteVentana() {
    std::string_view texto = TextoRechazo(MotivoRechazo::DemasiadosIntervalos);
    texto.remove_suffix(std::string_view("¡ ").size());
    for (int n = kMaxIntervalos; n > 0; n /= 10) {
        if (texto.empty() || texto.back() != static_cast<char>('0' + n % 10)) return false;
        texto.remove_suffix(1);
    }
    return texto.ends_with(' ');
}

constexpr bool EnOrden() {
    for (std::size_t i = 0; i < std::size(kRechazos); ++i) {
        if (static_cast<std::size_t>(kRechazos[i].motivo) != i) return false;
    }
    return true;
}
}  // namespace detalle

static_assert(detalle::NombraLimiteVentana(), "the text of too many blocks names kMaxIntervalos");
static_assert(detalle::EnOrden(), "kRechazos lists the refusals in the order of MotivoRechazo");

}  // namespace pluvenco
