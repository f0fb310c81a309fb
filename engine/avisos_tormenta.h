#pragma once
// Warnings: what was computed as asked but the user may not expect. They are
// values (the kind, the parameter, the text read, the value used); each front
// end makes the words: pluvenco-cli prints them after "aviso: ", the window
// shows them on its notice line, Python lists them.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "configuracion_regional.h"
#include "parametros.h"

namespace pluvenco {

struct TormentaCalculada;
class CompartidoEntreTormentas;

enum class TipoAviso {
    PasoAcortado,        // the step did not divide the duration and was shortened
    SinLluvia,           // every block is 0 mm
    LecturaParcial,      // a field's text was not read whole ("9,5" read as 9)
    Miles,               // "1.500" read as 1.5 where '.' groups thousands
    FactorMenorQueUno,   // 5.2-IC with 0 < FR < 1: the storm comes out upside down
    PasoNoEntero,        // a step that is not a whole number of minutes
    SuperficieGrande,    // an area above 10 000 km²: K_A is not meant for it
    FactorLluvia,        // a rainfall factor outside 0.5 .. 2
    IntensidadCreciente, // the relation's intensity grows with the duration: the highest
                         // mean intensity from the start (mm/h) and its span
    LluviaSobreRecord,   // more rain over some span than the world's records: the
                         // rain (mm) of the shortest such span and the span
};

struct Aviso {
    TipoAviso tipo;
    std::optional<Campo> campo;   // the parameter it is about, if one
    double valor = 0;             // the value used
    std::string texto;            // the text read, for the warnings of a reading
    double minutos = 0;           // the span of a warning about the rain over a span
    bool operator==(const Aviso&) const = default;
};

// The warnings of reading a field's text as the window reads it: a text not
// read whole (blanks and the field's own unit, "min" or "mm", are no cause),
// or one that the regional settings group in thousands ("1.500", "12.000,5"
// where '.' groups thousands) and that reads as another number. At most one.
std::vector<Aviso> AvisosDeLectura(Campo campo, std::string_view texto,
                                   const ConfiguracionRegional& regional);

// The warnings of an accepted storm: a shortened step, a step that is not a
// whole number of minutes, no rain at all, a relation whose intensity grows
// with the duration (0 < FR < 1 with the 5.2-IC relation has its own words),
// and more rain over some span than the envelope of the world's records. The
// storm's shape tells an SCS storm, whose computed blocks are not the relation's.
// The record rains come from `compartido` when given.
std::vector<Aviso> AvisosDeTormenta(const TormentaCalculada& tormenta,
                                    CompartidoEntreTormentas* compartido = nullptr);

// The envelope of the world's record rainfalls: about 422 mm times the span
// in hours to the power 0.475. No real storm rains more over any span.
inline constexpr double kRecordMundialMm = 422;
inline constexpr double kRecordMundialExponente = 0.475;
double LluviaRecordMundial(double minutos);

// The warnings of what scales the depth: an area above kSuperficieMaximaKA,
// a rainfall factor outside kFactorLluviaMinimo .. kFactorLluviaMaximo.
inline constexpr double kSuperficieMaximaKA = 10000;   // km²
inline constexpr double kFactorLluviaMinimo = 0.5;
inline constexpr double kFactorLluviaMaximo = 2;
std::vector<Aviso> AvisosDeEscala(const Forma& forma);

}  // namespace pluvenco
