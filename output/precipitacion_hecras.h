#pragma once
// The storm as the precipitation hydrograph of a HEC-RAS unsteady-flow file
// (.u01, .u02, ...), the lines pasted under a 2D area's precipitation
// boundary condition:
//
//   Interval=10MIN
//   Precipitation Hydrograph= 6
//      3.565  18.049   7.405   5.314   4.241   3.093
//
// HEC-RAS reads the depths in fixed fields of 8 characters, ten to a line,
// with a full stop whatever the regional settings, and no time column: the
// i-th depth falls in the i-th interval. The lines end in CR LF, as in the
// files HEC-RAS writes on Windows; the text is plain ASCII.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "aceptada.h"
#include "configuracion_regional.h"

namespace pluvenco {

// An interval HEC-RAS has a keyword for, and its length in minutes.
struct IntervaloHecRas {
    int minutos;
    std::string_view clave;
};

// HEC-RAS's intervals up to a day, the longest step a storm can have.
inline constexpr std::array<IntervaloHecRas, 19> kIntervalosHecRas{{
    {1, "1MIN"},     {2, "2MIN"},     {3, "3MIN"},    {4, "4MIN"},    {5, "5MIN"},
    {6, "6MIN"},     {10, "10MIN"},   {12, "12MIN"},  {15, "15MIN"},  {20, "20MIN"},
    {30, "30MIN"},   {60, "1HOUR"},   {120, "2HOUR"}, {180, "3HOUR"}, {240, "4HOUR"},
    {360, "6HOUR"},  {480, "8HOUR"},  {720, "12HOUR"}, {1440, "1DAY"},
}};

// The width of each depth's field and how many fields go on a line.
inline constexpr int kAnchoCampoHecRas = 8;
inline constexpr int kCamposPorLineaHecRas = 10;
// The fewest decimals a depth is written with: 99999.99 mm is the deepest
// block whose field still holds hundredths of a millimetre.
inline constexpr int kDecimalesMinimosHecRas = 2;
// How far the written depths may add up from the storm's total unsaid (mm).
inline constexpr double kToleranciaSumaHecRas = 0.001;

// The interval of a step of exactly so many minutes, if HEC-RAS has one.
std::optional<IntervaloHecRas> IntervaloDeHecRas(double minutos);

// The intervals nearest to a step HEC-RAS has no keyword for: the longest
// one shorter and the shortest one longer (either may be missing).
struct IntervalosCercanos {
    std::optional<IntervaloHecRas> menor, mayor;
};
IntervalosCercanos IntervalosCercanosHecRas(double minutos);

// A depth in its field of 8 characters, right-aligned, with as many decimals
// as fit (0.012345 mm keeps its six); nothing when not even two fit.
std::optional<std::string> CampoHecRas(double profundidad);

// The block ready to paste, and what the front ends say about it.
struct PrecipitacionHecRas {
    std::string bytes;
    IntervaloHecRas intervalo;
    int valores = 0;
    double sumaEscrita = 0;   // the written depths added up, as HEC-RAS reads them
    double total = 0;         // the storm's own total
};

// Why the storm cannot be written for HEC-RAS, in Spanish.
struct RechazoHecRas {
    std::string mensaje;
};

// The block of the storm, or the reason it cannot be written: a step
// without a keyword (a shortened step that is not whole minutes included),
// a depth of 100000 mm or more, or a storm without blocks. The regional
// settings only shape the numbers of a refusal's words.
std::variant<PrecipitacionHecRas, RechazoHecRas> BloqueHecRas(const TormentaAceptada& tormenta,
                                                             const ConfiguracionRegional& regional);

}  // namespace pluvenco
