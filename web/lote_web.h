#pragma once
// The page's batch: the options its form gives read into the rule book's,
// and what the page refuses before a batch starts. Standard library only;
// enlaces_lote.cpp hands it to the batch's worker.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "lote_zip.h"

namespace pluvenco::web {

// The largest storms file the page reads: it holds the file, the rows'
// files and the .zip in the browser's memory, and a .zip takes at most
// 65,534 files, far fewer rows than this many bytes hold.
inline constexpr std::size_t kMaxBytesLote = 32u << 20;

// What the batch's form holds, as texts.
struct PedidoLote {
    std::vector<std::string> tipos;   // "informe", "swmm", "inp", "csv", "json", "svg", "hecras"
    std::string curva = "idf";        // for rows without a curve column
    std::string decimal;              // "" to read it from the file, or "." or ","
    std::string codificacion = "cp1252";
    std::string plantilla;            // name template; "" for none
    bool estricto = false;
    std::string archivo;              // the storms file's name, as messages give it
};

// The batch's options; the usage message of one that cannot be used.
std::variant<OpcionesLoteZip, std::string> OpcionesDe(const PedidoLote& pedido);

// Why the page does not run a batch over a file of `tamano` bytes whose
// `texto` is given: too big, or not text (a NUL byte outside a UTF-16 file
// with its byte order mark: a program, a picture, a spreadsheet's own
// format, UTF-16 without a mark). Nothing when it can.
std::optional<std::string> ProblemaDelArchivo(const std::string& nombre, std::size_t tamano,
                                              std::string_view texto);

}  // namespace pluvenco::web
