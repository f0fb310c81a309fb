#pragma once
// The storm as the [RAINGAGES] and [TIMESERIES] sections of a SWMM input
// file, ready to paste into a model: a gage that reads the depths as
// VOLUME over the step, and the series inline. Whole-minute steps are
// written as h:mm, any other step and its times in decimal hours.

#include <string>
#include <string_view>

#include "codificacion.h"
#include "error_archivo.h"
#include "calculo.h"

namespace pluvenco {

// Decimals of the depths in the sections (the series file keeps its two).
inline constexpr int kDecimalesEntrada = 4;
// Decimals of the hours when the step is not whole minutes: 0.000001 h is
// 3.6 ms, below the second that SWMM rounds its rain interval to.
inline constexpr int kDecimalesHoras = 6;

// Whether the step is a whole number of minutes, as h:mm times carry it.
bool PasoEnMinutosEnteros(double deltaT);

// Minutes as decimal hours with kDecimalesHoras decimals and a full stop.
std::string HorasDecimales(double minutos);

// The storm's name as a SWMM object name: blanks, ';' and '"' (which would
// end or split the name in the input file) become '_'; empty: "Pluvenco".
std::string NombreSWMM(std::string_view nombre);

// The rain interval for the gage, "h:mm": the step in whole minutes, cut so
// it is never longer than the step (9.615 min -> "0:09"), at least one minute.
std::string IntervaloLluviaSWMM(double deltaT);

std::string ContenidoEntradaSWMM(const TormentaCalculada& tormenta, std::string_view nombre,
                                Codificacion codificacion = Codificacion::Windows1252);

ResultadoEscritura EscribirEntradaSWMM(const std::string& ruta, const TormentaCalculada& tormenta,
                                       std::string_view nombre);

}  // namespace pluvenco
