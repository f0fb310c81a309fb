#pragma once
// What a storm is made from: the curve, the eight parameters as numbers and
// the shape in time. Every front end fills these and calls the core.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "arreglos.h"
#include "configuracion_regional.h"
#include "formas.h"
#include "tormenta.h"

namespace pluvenco {

// The eight parameters: the step and the duration in minutes, the maximum
// 24-hour rainfall P24, the regional factor FR and a..d of the typical equation.
enum class Campo { paso, duracion, p24, fr, a, b, c, d };

// The two depth-duration relations.
enum class Curva { Idf, Dgc };

// The eight parameters in the order the front ends list them and name the
// first one missing.
inline constexpr Campo kCampos[] = {Campo::duracion, Campo::paso, Campo::p24, Campo::fr,
                                    Campo::a,   Campo::b,   Campo::c,   Campo::d};

// The parameters a storm of the relation cannot go without, in that order:
// duration and step always, P24 and FR for the 5.2-IC relation (dgc), a, b,
// c and d for the typical equation (idf).
std::vector<Campo> CamposNecesarios(Curva curva);
bool EsNecesario(Curva curva, Campo campo);

// The name pluvenco-cli's options, Python's arguments and the JSON give a
// parameter: "duration", "step", "p24", "fr", "a", "b", "c", "d".
std::string_view NombreParametro(Campo campo);

// The field as the window's and the page's labels name it, in the warnings
// of a reading.
const char* EtiquetaCampo(Campo campo);

// The storm's shape in time: an order and, for General and Chicago, the
// peak's position as a fraction 0..1 of the duration. General without a peak
// is the window's General; Chicago without one peaks at kPicoChicago. With it,
// what scales the relation's depth for every shape: the basin's area (its
// areal reduction K_A) and a rainfall factor, each only when given.
struct Forma {
    Orden orden = Orden::General;
    std::optional<double> pico;
    std::optional<double> area = std::nullopt;     // km²
    std::optional<double> factor = std::nullopt;
};

// Areal reduction K_A of the 5.2-IC (2016): 1 below 1 km², 1 - log10(A)/15 from there.
double ReduccionAreal(double area);

// What multiplies the relation's depth at every duration: K_A of the area
// times the rainfall factor; 1 when neither is given.
double MultiplicadorLluvia(const Forma& forma);

// The peak a shape takes when none is given, in every front end: the middle
// for alternating blocks, 0.375 for Chicago (the advance coefficient design
// standards often ask for).
inline constexpr double kPicoAlternados = 0.5;
inline constexpr double kPicoChicago = 0.375;

// The peak a shape uses: its own, or kPicoAlternados for General and
// kPicoChicago for Chicago; nothing for Centrada and General Media.
std::optional<double> PicoUsado(const Forma& forma);

// Only General and Chicago place a peak.
bool AdmitePico(Orden orden);

// A peak's position as typed: the whole text a number from 0 to 1, with the
// regional decimal separator or a full stop; nothing otherwise.
std::optional<double> LeerPico(std::string_view texto, const ConfiguracionRegional& regional);

// Why a peak LeerPico does not take is refused, with its examples written
// with the regional decimal separator, as a form of the shape shows it.
std::string TextoPicoIncorrecto(const ConfiguracionRegional& regional);

// The parameters as numbers, exactly as the window reads its fields: the
// duration before it is rounded to a whole minute, the step as asked. A
// parameter nobody gave is 0, as an empty field reads.
struct ParametrosTormenta {
    Curva curva = Curva::Idf;
    double duracion = 0;   // minutes
    double paso = 0;       // minutes
    double p24 = 0;        // mm
    double fr = 0;
    double a = 0, b = 0, c = 0, d = 0;
    Forma forma;
    // Longer storms are refused: the window's 150 unless the front end holds more.
    int maxIntervalos = kMaxIntervalos;

    double& operator[](Campo campo);
    double operator[](Campo campo) const;
};

// The names the command line, the batch columns, the JSON and Python use
// (the orders' names are in formas.h).
std::string_view NombreCurva(Curva curva);
std::optional<Curva> CurvaDeNombre(std::string_view nombre);

// The text with its ASCII capitals in lower case, whatever the locale: for
// option values, column names and batch names compared without case.
std::string Minusculas(std::string_view texto);

}  // namespace pluvenco
