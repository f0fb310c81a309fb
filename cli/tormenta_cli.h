#pragma once
// One storm from the command line: the same distribution command the window
// runs, on a string window and a recorded chart.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "arreglos.h"
#include "configuracion_regional.h"
#include "distribucion.h"
#include "grafico_grabado.h"
#include "servicios_ventana.h"

namespace pluvenco::cli {

enum class TipoCurva { Idf, Dgc };

// The command-line tool holds storms of up to this many blocks: one-minute
// steps over the longest duration the checks allow. The window keeps 150.
inline constexpr int kMaxIntervalosCli = 5000;

// What the user asked for: the curve, the order, the peak's position (General
// and Chicago only) and the texts typed into the eight fields (a field that
// is not given stays empty, as in a new window).
struct ParametrosTormenta {
    TipoCurva curva = TipoCurva::Idf;
    Orden orden = Orden::General;
    std::optional<double> pico;
    std::map<Campo, std::string> campos;
};

struct ResultadoTormenta {
    TipoCurva curva = TipoCurva::Idf;
    Orden orden = Orden::General;
    std::optional<double> pico;                  // the peak used; none for Centrada, General Media
    bool aceptada = false;
    std::vector<std::string> mensajes;           // as the window would show them
    TormentaAceptada tormenta;                   // what the save commands write
    std::map<Etiqueta, std::string> etiquetas;   // the nine chart labels
    std::string textoPaso;                       // what ATd shows afterwards
    GraficoGrabado grafico;                      // the chart as Graf draws it
};

// Runs the distribution command once, on a new storm.
ResultadoTormenta CalcularTormenta(const ParametrosTormenta& parametros,
                                   const ConfiguracionRegional& regional);

// The names the options and the batch columns use.
std::optional<TipoCurva> CurvaDeNombre(std::string_view nombre);
std::optional<Orden> OrdenDeNombre(std::string_view nombre);
std::string_view NombreCurva(TipoCurva curva);
std::string_view NombreOrden(Orden orden);
std::string_view NombreEtiqueta(Etiqueta etiqueta);

// The peak's position from a whole text: one number from 0 to 1, with '.' or
// the regional decimal separator as its decimal point. Nothing otherwise.
std::optional<double> LeerPico(std::string_view texto, const ConfiguracionRegional& regional);

// Only General and Chicago place a peak.
bool AdmitePico(Orden orden);

// The text with its ASCII capitals in lower case, whatever the locale: for
// option values, column names and batch names compared without case.
std::string Minusculas(std::string_view texto);

// A message without the blanks that frame it on screen.
std::string_view SinBlancos(std::string_view texto);

}  // namespace pluvenco::cli
