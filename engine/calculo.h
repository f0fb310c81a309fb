#pragma once
// The storm core: parameters as numbers and a shape in, a computed storm or
// the refusal the window shows out. No fields, labels or buttons, no state
// between calls.

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "avisos_tormenta.h"
#include "compartido.h"
#include "configuracion_regional.h"
#include "curvas.h"
#include "parametros.h"
#include "rechazos.h"
#include "topes.h"


namespace pluvenco {

// A computed storm: what it was computed from, the relation as evaluated,
// its blocks in both orders and the figures made from them, and the warnings.
struct TormentaCalculada {
    Relacion relacion;                // a..d as the window's fields hold them afterwards
    Forma forma;
    ParametrosTormenta entrada;       // what it was computed from

    int duracion = 0;                 // minutes, whole
    double paso = 0;                  // minutes: the step used, shortened or not
    double pasoPedido = 0;            // minutes: the step as asked
    bool pasoAcortado = false;        // the asked step did not divide the duration
    // mm, block 0 first: as computed (block k ends at (k + 1) * paso), and as
    // arranged in time by the shape.
    std::vector<double> calculados;
    std::vector<double> hietograma;

    double bloqueMasHondo = 0;        // the deepest block, computed or arranged
    double topeProfundidad = 0;       // mm: the chart's depth top
    double topeIntensidad = 0;        // mm/h: the intensity the depth top stands for

    std::vector<Aviso> avisos;

    int Bloques() const { return static_cast<int>(calculados.size()); }
    // The arranged blocks added up, mm.
    double Total() const;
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
// negative rain. Accepted: the computed blocks and the deepest of them; no
// arranged blocks yet and no tops. The duration is rounded to a whole minute
// as the window does; a..d are taken as the window's fields show them after
// the computation rewrote them (15 significant digits).
ResultadoCalculo CalcularBloques(const ParametrosTormenta& parametros);

// CalcularBloques, then the blocks arranged in time by the shape (or the
// Chicago storm built from the relation); the deepest block is still the
// deepest computed one.
ResultadoCalculo Distribuir(const ParametrosTormenta& parametros);

// The whole storm as every front end saves it: Distribuir, then the deepest
// block of both orders, the chart's tops and the warnings.
ResultadoCalculo CalcularTormenta(const ParametrosTormenta& parametros);

// CalcularTormenta into `tormenta`, which a caller computing many storms
// keeps from one to the next so that its blocks reuse their room; the
// road-drainage exponents and the record rains shared through `compartido`
// when given (one per thread). Refused: the refusal, and `tormenta` holds nothing to read.
std::optional<Rechazo> CalcularTormentaEn(const ParametrosTormenta& parametros, TormentaCalculada& tormenta,
                                          CompartidoEntreTormentas* compartido = nullptr);

// The number of blocks an accepted storm of these parameters has, from the
// duration and the step alone; a refused one has none, whatever this says.
// 0 when no storm can have so many.
int BloquesPrevistos(const ParametrosTormenta& parametros);

// The value a..d take in the relation: the number as the field shows it once
// rewritten in the general number format, read back.
double ComoCampo(double valor);

}  // namespace pluvenco
