#include "tabla_bloques.h"

#include <algorithm>

#include "conversiones.h"
#include "topes.h"
#include "formato_numero.h"

namespace pluvenco {

const std::vector<std::string>& TitulosTabla() {
    static const std::vector<std::string> titulos = {"Bloque", "Inicio (min)", "Fin (min)",
                                                     "Lluvia (mm)", "Intensidad (mm/h)"};
    return titulos;
}

std::vector<FilaBloque> FilasBloques(const TormentaCalculada& tormenta) {
    std::vector<FilaBloque> filas;
    filas.reserve(tormenta.hietograma.size());
    for (std::size_t k = 0; k < tormenta.hietograma.size(); ++k) {
        const double lluvia = tormenta.hietograma[k];
        const double inicio = static_cast<double>(k) * tormenta.paso;
        const double fin = static_cast<double>(k + 1) * tormenta.paso;
        filas.push_back({static_cast<int>(k + 1), inicio, fin, lluvia, Intensidad(lluvia, tormenta.paso)});
    }
    return filas;
}

double TotalBloques(const std::vector<FilaBloque>& filas) {
    double total = 0;
    for (const FilaBloque& f : filas) total += f.lluvia;
    return total;
}

std::vector<std::vector<std::string>> CeldasTabla(const TormentaCalculada& tormenta,
                                                  const ConfiguracionRegional& regional,
                                                  int decimales) {
    const std::string& sep = regional.separadorDecimal;
    auto numero = [&](double v) {
        return decimales < 0 ? FormatoGeneral(v, regional) : FormatoDecimales(v, decimales, sep);
    };
    const auto filas = FilasBloques(tormenta);
    std::vector<std::vector<std::string>> celdas;
    celdas.push_back(TitulosTabla());
    for (const FilaBloque& f : filas) {
        celdas.push_back({std::to_string(f.bloque), numero(f.inicio), numero(f.fin),
                          numero(f.lluvia), numero(f.intensidad)});
    }
    if (!filas.empty()) celdas.push_back({"Total", "", "", numero(TotalBloques(filas)), ""});
    return celdas;
}

std::string TablaTexto(const TormentaCalculada& tormenta, const ConfiguracionRegional& regional) {
    std::string texto;
    for (const auto& fila : CeldasTabla(tormenta, regional, -1)) {
        for (std::size_t i = 0; i < fila.size(); ++i) {
            if (i > 0) texto += '\t';
            texto += fila[i];
        }
        texto += "\r\n";
    }
    return texto;
}

namespace {

std::string EscaparHtml(const std::string& texto) {
    std::string r;
    for (const char c : texto) {
        switch (c) {
            case '&': r += "&amp;"; break;
            case '<': r += "&lt;"; break;
            case '>': r += "&gt;"; break;
            default: r += c;
        }
    }
    return r;
}

}  // namespace

std::string TablaHtml(const TormentaCalculada& tormenta, const ConfiguracionRegional& regional) {
    std::string html = "<table>\n";
    bool cabecera = true;
    for (const auto& fila : CeldasTabla(tormenta, regional, -1)) {
        html += "<tr>";
        for (const std::string& celda : fila) {
            html += cabecera ? "<th>" : "<td>";
            html += EscaparHtml(celda);
            html += cabecera ? "</th>" : "</td>";
        }
        html += "</tr>\n";
        cabecera = false;
    }
    html += "</table>\n";
    return html;
}

}  // namespace pluvenco
