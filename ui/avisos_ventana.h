#pragma once
// The words of the warnings as the window shows them: a reading names the
// field as its label does ("FR '9,5' se lee como 9: el separador decimal es
// ','"), the others are the same words pluvenco-cli prints, with a capital.

#include <QStringList>

#include <vector>

#include "aceptada.h"
#include "avisos_tormenta.h"
#include "configuracion_regional.h"
#include "precipitacion_hecras.h"

namespace pluvenco {

QStringList TextosAvisosVentana(const std::vector<Aviso>& avisos,
                                const TormentaAceptada& aceptada,
                                const ConfiguracionRegional& regional);

// What the window's save for SWMM cannot carry of the accepted storm; the
// way to write it exact is the window's own command.
QStringList AvisosGuardarSWMM(const TormentaAceptada& aceptada,
                              const ConfiguracionRegional& regional);

// What the window's save for HEC-RAS wrote (its interval and how many
// values) and, when the values do not add up to the storm's total, by how much.
QStringList AvisosGuardarHecRas(const PrecipitacionHecRas& bloque, const ConfiguracionRegional& regional);

// What the window's report cannot carry of the regional settings.
QStringList AvisosGuardarInforme(const ConfiguracionRegional& regional);

// The fields no longer hold the data of the storm on screen, which is
// therefore not offered to save, print or copy.
QString AvisoDatosCambiados();

}  // namespace pluvenco
