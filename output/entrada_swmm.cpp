#include "entrada_swmm.h"

#include <algorithm>
#include <cmath>

#include "archivo_seguro.h"
#include "formato_numero.h"
#include "lineas.h"

namespace pluvenco {

std::string NombreSWMM(std::string_view nombre) {
    std::string r;
    for (const char c : nombre) {
        const auto u = static_cast<unsigned char>(c);
        r.push_back(u <= ' ' || c == ';' || c == '"' || u == 0x7f ? '_' : c);
    }
    return r.empty() ? std::string("Pluvenco") : r;
}

std::string IntervaloLluviaSWMM(double deltaT) {
    // HoraTranscurrida cuts the seconds, which is the whole minutes wanted.
    const double minutos = std::isfinite(deltaT) ? std::max(deltaT, 1.0) : 1.0;
    std::string hora = HoraTranscurrida(std::floor(minutos));
    // SWMM reads "0:10" as well as "00:10"; the hours are written short.
    while (hora.size() > 4 && hora[0] == '0') hora.erase(0, 1);
    return hora;
}

bool PasoEnMinutosEnteros(double deltaT) { return std::isfinite(deltaT) && std::trunc(deltaT) == deltaT; }

std::string HorasDecimales(double minutos) { return FormatoDecimales(minutos / 60.0, kDecimalesHoras, "."); }

std::string ContenidoEntradaSWMM(const TormentaCalculada& tormenta, std::string_view nombre, Codificacion codificacion) {
    const std::string id = NombreSWMM(nombre);
    // A step of whole minutes is written as h:mm; any other in decimal hours,
    // which SWMM also reads, so that the gage's interval is the step itself
    // and each block rains its depth over the step, not over fewer minutes.
    const bool minutosEnteros = PasoEnMinutosEnteros(tormenta.paso);
    EscritorLineas f(codificacion);
    f.Linea("[RAINGAGES]");
    f.Linea(";;Pluvenco: profundidades en mm por bloque (VOLUME); unidades del modelo SI");
    f.Linea(";;Nombre        Formato   Intervalo SCF  Fuente");
    f.Escribir(id);
    f.Escribir(" VOLUME ");
    f.Escribir(minutosEnteros ? IntervaloLluviaSWMM(tormenta.paso) : HorasDecimales(tormenta.paso));
    f.Escribir(" 1.0 TIMESERIES ");
    f.Linea(id);
    f.Linea();
    f.Linea("[TIMESERIES]");
    f.Linea(";;Nombre        Hora      Lluvia (mm)");
    // The same times as the series file: each block's start as elapsed h:mm,
    // hours past 23. The depths keep four decimals, not the series file's
    // two, so that many small blocks still add up to the storm's total.
    for (std::size_t k = 0; k < tormenta.hietograma.size(); ++k) {
        f.Escribir(id);
        f.Escribir(" ");
        const double inicio = static_cast<double>(k) * tormenta.paso;
        f.Escribir(minutosEnteros ? HoraTranscurrida(inicio) : HorasDecimales(inicio));
        f.Escribir(" ");
        f.Linea(FormatoDecimales(tormenta.hietograma[k], kDecimalesEntrada, "."));
    }
    return f.Tomar();
}

ResultadoEscritura EscribirEntradaSWMM(const std::string& ruta, const TormentaCalculada& tormenta,
                                       std::string_view nombre) {
    return EscribirArchivoCompleto(ruta, ContenidoEntradaSWMM(tormenta, nombre));
}

}  // namespace pluvenco
