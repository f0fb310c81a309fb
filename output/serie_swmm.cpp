#include "serie_swmm.h"

#include <algorithm>

#include "archivo_seguro.h"
#include "formato_numero.h"
#include "lineas.h"
#include "numeros_texto.h"

#ifndef PLUVENCO_WEB
#error "PLUVENCO_WEB must name the web address written in the SWMM file"
#endif

namespace pluvenco {

std::string ContenidoSerieSWMM(const TormentaCalculada& tormenta, Codificacion codificacion) {
    EscritorLineas f(codificacion);
    f.Linea(";Fichero de serie temporal de precipitación para SWMM 5.0.015");
    f.Linea(";generado por Pluvenco Alternados - Rivexa (" PLUVENCO_WEB ")");

    // Each line: the start of block k as elapsed h:mm, then its depth. SWMM
    // reads the depth as a plain C number and wants times that only go
    // forward, hence '.', ':' and hours past 23 whatever the regional settings.
    for (std::size_t k = 0; k < tormenta.hietograma.size(); ++k) {
        f.AvanzarZona();
        f.Escribir(HoraTranscurrida(static_cast<double>(k) * tormenta.paso));
        f.AvanzarZona();
        f.Linea(FormatoDecimales(tormenta.hietograma[k], 2, "."));
    }
    return f.Tomar();
}

double TotalSerieSWMM(const TormentaCalculada& tormenta) {
    double total = 0;
    for (const double bloque : tormenta.hietograma) {
        const std::string texto = FormatoDecimales(bloque, 2, ".");
        double valor = 0;
        LeerDouble(texto.data(), texto.data() + texto.size(), valor);
        total += valor;
    }
    return total;
}

ResultadoEscritura EscribirSerieSWMM(const std::string& ruta, const TormentaCalculada& tormenta) {
    return EscribirArchivoCompleto(ruta, ContenidoSerieSWMM(tormenta));
}

}  // namespace pluvenco
