#include "informe.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

#include "archivo_seguro.h"
#include "conversiones.h"
#include "formato_numero.h"
#include "lineas.h"
#include "texto_forma.h"

namespace pluvenco {

namespace {

// A parameter text as a number with the pattern, or unchanged when it does
// not read as a number under the regional settings (the empty text included).
std::string TextoParametro(const std::string& texto, int decimales,
                           const ConfiguracionRegional& regional, std::string_view separador) {
    const std::optional<double> valor = LeerNumeroRegional(texto, regional);
    return valor ? FormatoDecimales(*valor, decimales, separador) : texto;
}

}  // namespace

std::string SeparadorDecimalInforme(const ConfiguracionRegional& regional, Codificacion codificacion) {
    if (regional.separadorDecimal.empty()) return ".";
    if (codificacion == Codificacion::Utf8 || CabeEnCodigo1252(regional.separadorDecimal)) {
        return regional.separadorDecimal;
    }
    return regional.separadorMiles == "." ? "," : ".";
}

std::string ContenidoInforme(const TormentaCalculada& tormenta, const TextosParametros& textos,
                             const ConfiguracionRegional& regional, const Forma& forma,
                             Codificacion codificacion, const ConfiguracionRegional* escritura) {
    // The texts of a..d are read with the regional settings; every figure is
    // written with the report's own separator.
    ConfiguracionRegional delInforme = escritura != nullptr ? *escritura : regional;
    delInforme.separadorDecimal = SeparadorDecimalInforme(delInforme, codificacion);
    const std::string_view sep = delInforme.separadorDecimal;
    auto numero = [sep](double valor, int decimales) {
        return FormatoDecimales(valor, decimales, sep);
    };
    // An input the report states: whole as typed, otherwise with two decimals,
    // so the report never records 10 for a factor of 9.5 or a step of 9.615.
    auto dato_usado = [&numero](double valor) {
        return numero(valor, std::trunc(valor) == valor ? 0 : 2);
    };

    EscritorLineas f(codificacion);
    // A 27-character label, one zone advance, the value and what follows it.
    auto dato = [&f](const char* etiqueta, const std::string& valor, const char* unidad) {
        f.Escribir(etiqueta);
        f.AvanzarZona();
        f.Escribir(valor);
        f.Linea(unidad);
    };
    f.Linea(" Programa de distribución de lluvia por Pluvenco Alternados");
    if (tormenta.relacion.dgc) {
        f.Linea("    Curva IDF según la Dirección General de Carreteras");
        f.Linea();
        dato(" Precipitación Máx 24 hr. =", numero(tormenta.relacion.P24, 2), " mm");
        dato("          Factor Regional =", dato_usado(tormenta.relacion.FR), "");
    } else {
        f.Linea("        Curva de IDF según la ecuación típica");
        f.Linea();
        const struct {
            const char* etiqueta;
            const std::string& texto;
            int decimales;
        } parametros[] = {
            {"Parametro c =", textos.c, 2},
            {"Parametro b =", textos.b, 3},
            {"Parametro a =", textos.a, 3},
            {"Parametro d =", textos.d, 3},
        };
        for (const auto& p : parametros) {
            f.AvanzarZona();
            f.Escribir(p.etiqueta);
            f.AvanzarZona();
            f.Linea(TextoParametro(p.texto, p.decimales, regional, sep));
        }
        f.Linea();
    }
    dato("    Duración de la lluvia =", numero(tormenta.duracion, 0), " min");
    dato("      Intervalo de tiempo =", dato_usado(tormenta.paso), " min");
    // A shape the window's three orders do not make, or a depth scaled by the
    // area or a rainfall factor, is stated with the storm's total depth; the
    // three orders as they are keep their bytes.
    if (FormaPropia(forma) || forma.area || forma.factor) {
        dato("     Forma de la tormenta =", DescripcionForma(forma, delInforme), "");
        if (forma.area) {
            dato("  Superficie de la cuenca =", dato_usado(*forma.area), " km²");
            dato("    Reducción areal (K_A) =", numero(ReduccionAreal(*forma.area), 4), "");
        }
        if (forma.factor) dato("         Factor de lluvia =", dato_usado(*forma.factor), "");
        dato("             Lluvia total =", numero(tormenta.Total(), 2), " mm");
    }
    f.Linea();
    f.Linea();
    f.Linea("        Delta Tiempo    Precipitación  Intensidad");
    f.Linea("          (minutos)         (mm)        (mm/hr)");
    f.Linea("        ------------    -------------   ---------");

    for (std::size_t k = 0; k < tormenta.hietograma.size(); ++k) {
        const double lluvia = tormenta.hietograma[k];
        f.Escribir(" ");
        f.AvanzarZona();
        f.Escribir(numero(static_cast<double>(k + 1) * tormenta.paso, 0));
        f.AvanzarZona();
        f.Escribir(numero(lluvia, 2));
        f.AvanzarZona();
        f.Linea(numero((60 * lluvia) / tormenta.paso, 2));
    }
    return f.Tomar();
}

ResultadoEscritura EscribirInforme(const std::string& ruta, const TormentaCalculada& tormenta,
                                   const TextosParametros& textos,
                                   const ConfiguracionRegional& regional, const Forma& forma) {
    return EscribirArchivoCompleto(ruta, ContenidoInforme(tormenta, textos, regional, forma));
}

}  // namespace pluvenco
