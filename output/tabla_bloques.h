#pragma once
// The table of blocks of a storm, as the window's "Tabla de bloques" shows
// it and copies it: one row per block in time order, then the total.

#include <span>
#include <string>
#include <vector>

#include "configuracion_regional.h"
#include "calculo.h"
#include "comparacion.h"

namespace pluvenco {

struct FilaBloque {
    int bloque = 0;
    double inicio = 0, fin = 0;   // minutes
    double lluvia = 0;            // mm
    double intensidad = 0;        // mm/h
};

// The column titles: "Bloque", "Inicio (min)", "Fin (min)", "Lluvia (mm)",
// "Intensidad (mm/h)".
const std::vector<std::string>& TitulosTabla();

// The arranged blocks, numbered from 1 as the table shows them; none before
// a storm is accepted.
std::vector<FilaBloque> FilasBloques(const TormentaCalculada& tormenta);
double TotalBloques(const std::vector<FilaBloque>& filas);

// The texts of each cell, header and "Total" row included. `decimales` < 0:
// the general number format (15 significant digits), which a spreadsheet
// reads back as the same number; otherwise that many decimals, as shown.
std::vector<std::vector<std::string>> CeldasTabla(const TormentaCalculada& tormenta,
                                                  const ConfiguracionRegional& regional,
                                                  int decimales);

// The table with the kept storms beside it: after the storm's own five
// columns, "Fin N (min)" and "Lluvia N (mm)" for the kept storm numbered N
// in the chart's legend, each at its own step. As many rows as the longest
// of them has blocks, the cells past a storm's last block left empty; the
// "Total" row gives each storm's total. With none kept, CeldasTabla.
using Celdas = std::vector<std::vector<std::string>>;
Celdas CeldasTablaComparada(const TormentaCalculada& tormenta, std::span<const TormentaComparada> guardadas,
                            const ConfiguracionRegional& regional, int decimales);

// Cells for the clipboard: tab-separated lines (CR LF), or an HTML table
// whose first row is the header.
std::string TextoDeCeldas(const Celdas& celdas);
std::string HtmlDeCeldas(const Celdas& celdas);

// The whole table for the clipboard: tab-separated lines (CR LF) and an
// HTML table, both with the numbers in the general number format.
std::string TablaTexto(const TormentaCalculada& tormenta, const ConfiguracionRegional& regional);
std::string TablaHtml(const TormentaCalculada& tormenta, const ConfiguracionRegional& regional);

}  // namespace pluvenco
