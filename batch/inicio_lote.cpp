/*
 * Prepares a batch before its rows, starting from the rules given on the command line.
 * `ReglasDelArchivo` adapts them to the file's separator. `PiezasDePlantilla` parses the name
 * template, and its pieces must exist before `CabeceraDelLote` binds them to the header's columns.
 * `CabeceraDelLote` appends its warning to the caller's list, and `OpcionesDelLote` fixes the
 * output options every row shares.
 */
#include "inicio_lote.h"

#include <algorithm>
#include <utility>

#include "fila_lote.h"
#include "textos_aviso.h"

namespace pluvenco {

ReglasLote ReglasDelArchivo(const ReglasLote& dadas, char separador) {
    ReglasLote reglas = dadas;
    // With ',' now the decimal separator, a ',' thousands separator would make one character mean
    // both, so it is dropped; any other thousands separator stays.
    if (separador == ';' && !dadas.separadorDecimalDado) {
        reglas.regional.separadorDecimal = ",";
        if (reglas.regional.separadorMiles == ",") reglas.regional.separadorMiles.clear();
    }
    return reglas;
}

std::vector<std::string> AvisosAlEmpezar(const ReglasLote& reglas, std::optional<Codificacion> encontrada) {
    std::vector<std::string> avisos;
    // No encoding found yet, or UTF-8, gives no warning.
    if (encontrada && *encontrada != Codificacion::Utf8) {
        avisos.push_back(reglas.rutaTormentas + " se lee como " + std::string(NombreCodificacion(*encontrada)));
    }
    const bool conInforme = std::find(reglas.tipos.begin(), reglas.tipos.end(), Salida::Informe) != reglas.tipos.end();
    if (conInforme) {
        // The report is checked with the settings it is written with: the output ones when given,
        // else the file's reading.
        if (auto aviso = AvisoSeparadorInforme(reglas.regionalSalida.value_or(reglas.regional), reglas.codificacion)) {
            avisos.push_back(std::move(*aviso));
        }
    }
    return avisos;
}

std::variant<std::vector<PiezaPlantilla>, ErrorLote> PiezasDePlantilla(const ReglasLote& reglas) {
    if (!reglas.plantillaNombre) return std::vector<PiezaPlantilla>{};
    auto leida = LeerPlantillaNombre(*reglas.plantillaNombre);
    if (const auto* error = std::get_if<std::string>(&leida)) {
        ErrorLote uso{*error};
        // Only the template's error is marked as usage; the header's own errors below stay errors
        // of the file.
        uso.deUso = true;
        return uso;
    }
    return std::move(std::get<std::vector<PiezaPlantilla>>(leida));
}

ErrorLote SinCabecera() { return ErrorLote{"el archivo de tormentas no tiene cabecera"}; }

std::variant<Cabecera, ErrorLote> CabeceraDelLote(const std::vector<std::string>& celdas, int comillaSinCerrar,
                                                  const ReglasLote& reglas, const std::vector<PiezaPlantilla>& piezas,
                                                  std::vector<std::string>& avisos) {
    // Checked before the cells are read, since an unclosed quote leaves the rest of the file in
    // the header's cells.
    if (comillaSinCerrar != 0) return ErrorLote{MensajeComilla(comillaSinCerrar)};
    auto leidas = LeerCabecera(celdas);
    if (auto* error = std::get_if<ErrorLote>(&leidas)) return std::move(*error);
    Cabecera cabecera;
    cabecera.columnas = std::move(std::get<Columnas>(leidas));
    if (auto error = EnlazarPlantilla(piezas, cabecera)) return std::move(*error);
    // With a template or a name column, `LeerFila` later checks each row's name.
    cabecera.conNombre = !cabecera.plantilla.empty() || ConNombre(cabecera.columnas);
    const Columnas& columnas = cabecera.columnas;
    if (const std::string sinUso = Textos(columnas, true); !sinUso.empty()) {
        avisos.push_back("columnas que no se usan: " + sinUso);
    }
    // Without a curve column every row has the same curve: what it needs and
    // nobody gives is a usage error, found once here.
    if (!ConColumna(columnas, Columna::Curva)) {
        if (const auto falta = CampoQueFalta(reglas.porDefecto.curva, columnas, reglas.porDefecto)) {
            ErrorLote error{MensajeFalta(reglas.porDefecto.curva, *falta)};
            error.deUso = true;
            return error;
        }
    }
    return cabecera;
}

OpcionesSalida OpcionesDelLote(const ReglasLote& reglas, PintarGrafico pintar) {
    // They are written with the file's reading unless told apart.
    OpcionesSalida opciones;
    opciones.regional = reglas.regionalSalida.value_or(reglas.regional);
    // Set only when the two differ, so an absent input setting means the output one is the file's.
    if (reglas.regionalSalida) opciones.regionalEntrada = reglas.regional;
    opciones.codificacion = reglas.codificacion;
    opciones.jsonConNombre = true;
    opciones.formatoGrafico = reglas.formatoGrafico;
    opciones.pintar = std::move(pintar);
    return opciones;
}

}  // namespace pluvenco
