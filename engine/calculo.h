#pragma once
// The storm core: parameters as numbers and a shape in, a computed storm or
// the refusal the window shows out. No fields, labels or buttons, no state
// between calls.

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "avisos_tormenta.h"
#include "configuracion_regional.h"
#include "curvas.h"
#include "parametros.h"
#include "rechazos.h"
#include "topes.h"
#include "tormenta.h"

namespace pluvenco {

// A computed storm: the window's storm record after the command (the blocks
// as computed in Incremento, as arranged in Hietograma, the step used, the
// block count), the relation as evaluated and the warnings.
struct TormentaCalculada {
    Tormenta tormenta;
    Relacion relacion;                // a..d as the window's fields hold them afterwards
    Forma forma;
    ParametrosTormenta entrada;       // what it was computed from
    double profundidadMasHonda = 0;   // deepest computed or arranged block
    std::vector<Aviso> avisos;

    int Bloques() const { return tormenta.NumIntervalos; }
    bool PasoAcortado() const { return tormenta.Cociente < tormenta.NumIntervalos; }
    // The step as asked, before it was shortened.
    double PasoPedido() const { return tormenta.Duracion / tormenta.Cociente; }
    double Total() const;
    // The chart's tops: Maximo after the command, and the intensity it stands for.
    double TopeProfundidad() const { return tormenta.Maximo; }
    double TopeIntensidad() const { return pluvenco::TopeIntensidad(tormenta); }
};

// A refused storm: the window's exact message, blanks included, and for the
// front ends that have no field to point at, the parameter at fault by the
// name they give it ("step", "duration", "p24", "fr", "area", "factor"; empty
// when the relation as a whole is at fault), the value taken and, where a
// check has one, the range it must fall in.
struct Rechazo {
    std::string mensaje;
    std::string campo = {};
    double valor = 0;
    std::optional<double> minimo = std::nullopt, maximo = std::nullopt;
    // The core's refusal in the table of refusals; none for a refusal a
    // writer gives (HEC-RAS) that front ends pass on the same way.
    std::optional<MotivoRechazo> motivo = std::nullopt;
};

// The refusal in words that name the parameter and its range ("el intervalo
// (step) debe estar entre 1 y 1440 min, no 0"); the window's message, without
// the blanks that frame it, when no parameter is at fault.
std::string ExplicarRechazo(const Rechazo& rechazo, const ConfiguracionRegional& regional);

using ResultadoCalculo = std::variant<TormentaCalculada, Rechazo>;

// The six checks, the block count with the shortened step, the blocks of the
// relation and the refusals of a relation that cannot be evaluated or gives
// negative rain. Accepted: Incremento[1..n], Maximo the deepest block,
// Hietograma untouched (all zero). The duration is rounded to a whole minute
// as the window does; a..d are taken as the window's fields show them after
// the computation rewrote them (15 significant digits).
ResultadoCalculo CalcularBloques(const ParametrosTormenta& parametros);

// CalcularBloques, then the blocks arranged in time by the shape (or the
// Chicago storm built from the relation). Maximo is still the deepest
// computed block, as the window holds it before the chart is drawn.
ResultadoCalculo Distribuir(const ParametrosTormenta& parametros);

// The whole storm as every front end saves it: Distribuir, then Maximo set
// to the chart's depth top, and the warnings.
ResultadoCalculo CalcularTormenta(const ParametrosTormenta& parametros);

// The value a..d take in the relation: the number as the field shows it once
// rewritten in the general number format, read back.
double ComoCampo(double valor);

}  // namespace pluvenco
