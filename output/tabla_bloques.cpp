/*
 * Builds the block table as a grid of text cells and turns any such grid into clipboard text.
 * FilasBloques derives each row from the hietogram and the step. CeldasTabla formats those rows
 * under TitulosTabla and closes them with a Total row. CeldasTablaComparada widens that grid with
 * two columns per kept storm, and TextoDeCeldas and HtmlDeCeldas serialise whatever grid they are
 * given.
 */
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
        // Times come from the index, not from a running sum: with a 10 min step, k = 2 is block 3,
        // from 20 to 30 min.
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
        // A negative decimales picks the general format; otherwise exactly that many decimals.
        // Both use the regional separator, while block numbers stay plain integers.
        return decimales < 0 ? FormatoGeneral(v, regional) : FormatoDecimales(v, decimales, sep);
    };
    const auto filas = FilasBloques(tormenta);
    std::vector<std::vector<std::string>> celdas;
    celdas.push_back(TitulosTabla());
    for (const FilaBloque& f : filas) {
        celdas.push_back({std::to_string(f.bloque), numero(f.inicio), numero(f.fin),
                          numero(f.lluvia), numero(f.intensidad)});
    }
    // Without blocks the grid is the header alone, with no Total row.
    if (!filas.empty()) celdas.push_back({"Total", "", "", numero(TotalBloques(filas)), ""});
    return celdas;
}

Celdas CeldasTablaComparada(const TormentaCalculada& tormenta, std::span<const TormentaComparada> guardadas,
                            const ConfiguracionRegional& regional, int decimales) {
    Celdas celdas = CeldasTabla(tormenta, regional, decimales);
    // With nothing kept, or with only the header (no blocks, so no Total row), the grid comes back
    // unchanged, so kept storms beside a storm without blocks are not shown.
    if (guardadas.empty() || celdas.size() < 2) return celdas;
    const std::string& sep = regional.separadorDecimal;
    auto numero = [&](double v) {
        return decimales < 0 ? FormatoGeneral(v, regional) : FormatoDecimales(v, decimales, sep);
    };
    // Rows of blocks between the header and the total.
    std::size_t filas = celdas.size() - 2;
    for (const TormentaComparada& t : guardadas) filas = std::max(filas, t.hietograma.size());
    // Holds one row, the Total line. It is taken off so that padding rows go before it, and it is
    // put back last.
    Celdas total{celdas.back()};
    celdas.pop_back();
    while (celdas.size() < filas + 1) {
        // The new row's number is celdas.size(), as the header sits at index 0: 6 own blocks and a
        // longest kept storm of 9 add rows 7, 8 and 9, giving filas + 1 rows.
        celdas.push_back({std::to_string(celdas.size()), "", "", "", ""});
    }
    for (std::size_t n = 0; n < guardadas.size(); ++n) {
        const TormentaComparada& t = guardadas[n];
        const std::string numeroGuardada = std::to_string(n + 1);
        celdas[0].push_back("Fin " + numeroGuardada + " (min)");
        celdas[0].push_back("Lluvia " + numeroGuardada + " (mm)");
        // Each block row gets two cells per kept storm, empty past that storm's last block, so the
        // columns line up; Fin is k + 1 times that storm's own step.
        for (std::size_t k = 0; k < filas; ++k) {
            const bool hay = k < t.hietograma.size();
            celdas[k + 1].push_back(hay ? numero(static_cast<double>(k + 1) * t.paso) : "");
            celdas[k + 1].push_back(hay ? numero(t.hietograma[k]) : "");
        }
        total[0].push_back("");
        total[0].push_back(numero(LluviaTotal(t.hietograma)));
    }
    celdas.push_back(std::move(total[0]));
    return celdas;
}

std::string TextoDeCeldas(const Celdas& celdas) {
    std::string texto;
    for (const auto& fila : celdas) {
        for (std::size_t i = 0; i < fila.size(); ++i) {
            // Cells are joined as they are, with no quoting; every row, the last one too, ends in
            // CR LF.
            if (i > 0) texto += '\t';
            texto += fila[i];
        }
        texto += "\r\n";
    }
    return texto;
}

std::string TablaTexto(const TormentaCalculada& tormenta, const ConfiguracionRegional& regional) {
    return TextoDeCeldas(CeldasTabla(tormenta, regional, -1));
}

namespace {

std::string EscaparHtml(const std::string& texto) {
    std::string r;
    // Only &, < and > are replaced; the cells go into element content, never into attributes.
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

std::string HtmlDeCeldas(const Celdas& celdas) {
    std::string html = "<table>\n";
    bool cabecera = true;
    for (const auto& fila : celdas) {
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

std::string TablaHtml(const TormentaCalculada& tormenta, const ConfiguracionRegional& regional) {
    return HtmlDeCeldas(CeldasTabla(tormenta, regional, -1));
}

}  // namespace pluvenco
