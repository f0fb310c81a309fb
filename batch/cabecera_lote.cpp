/*
 * Reads a storms file's header into columns. Each cell is trimmed, its trailing bracketed unit is
 * split off, and the rest is folded to a key that is matched against a table of English and
 * Spanish column names. LeerCabecera refuses a known column met twice or a unit it cannot convert,
 * and stores an accepted unit's scale in the column. LeerPlantillaNombre splits a name template
 * into text and column pieces, and EnlazarPlantilla then binds those pieces to positions in the
 * columns LeerCabecera produced. CampoQueFalta and MensajeFalta report a field the curve needs
 * that neither a column nor a default gives.
 */
#include "cabecera_lote.h"

#include <algorithm>
#include <set>

#include "codificacion.h"
#include "mayusculas.h"
#include "parametros.h"

namespace pluvenco {
namespace {

// Each column by its English name first, then by the Spanish names a
// spreadsheet's header may carry (compared without case or accents).
constexpr DefinicionColumna kColumnas[] = {
    {"curve", Columna::Curva, Campo::paso},    {"order", Columna::Orden, Campo::paso},
    {"duration", Columna::Campo, Campo::duracion}, {"step", Columna::Campo, Campo::paso},
    {"p24", Columna::Campo, Campo::p24},      {"fr", Columna::Campo, Campo::fr},
    {"a", Columna::Campo, Campo::a},          {"b", Columna::Campo, Campo::b},
    {"c", Columna::Campo, Campo::c},          {"d", Columna::Campo, Campo::d},
    {"name", Columna::Nombre, Campo::paso},    {"peak", Columna::Pico, Campo::paso},
    {"curva", Columna::Curva, Campo::paso},    {"orden", Columna::Orden, Campo::paso},
    {"duracion", Columna::Campo, Campo::duracion}, {"paso", Columna::Campo, Campo::paso},
    {"intervalo", Columna::Campo, Campo::paso}, {"nombre", Columna::Nombre, Campo::paso},
    {"pico", Columna::Pico, Campo::paso},
    {"area", Columna::Superficie, Campo::paso}, {"superficie", Columna::Superficie, Campo::paso},
    {"factor", Columna::Factor, Campo::paso},
};

}  // namespace

std::string Recortar(std::string_view texto) {
    // Only spaces and tabs count as blanks. An empty or all-blank text gives an empty string.
    const auto inicio = texto.find_first_not_of(" \t");
    if (inicio == std::string_view::npos) return {};
    const auto fin = texto.find_last_not_of(" \t");
    // fin is never before inicio here, so the length is at least 1: " ab " has inicio 1 and fin 2,
    // giving "ab".
    return std::string(texto.substr(inicio, fin - inicio + 1));
}

std::string Textos(const Columnas& columnas, bool soloSinUso) {
    std::string lista;
    for (std::size_t i = 0; i < columnas.size(); ++i) {
        const ColumnaArchivo& c = columnas[i];
        // A column is unused when it matched no known name and the template does not use it
        // either.
        if (soloSinUso && (c.definicion != nullptr || c.enPlantilla)) continue;
        if (!lista.empty()) lista += ", ";
        // Cells are numbered from 1 for the reader, so an empty third cell shows as "(columna 3
        // sin nombre)".
        lista += c.texto.empty() ? "(columna " + std::to_string(i + 1) + " sin nombre)" : c.texto;
    }
    return lista;
}

// The English name of a column, for messages.
std::string_view NombreIngles(const DefinicionColumna& d) {
    // English names come first in the table, so the first entry with the same column (and, for
    // Campo, the same field) is the English one: "duracion" gives "duration", and both "paso" and
    // "intervalo" give "step".
    for (const auto& c : kColumnas) {
        if (c.columna == d.columna && (c.columna != Columna::Campo || c.campo == d.campo)) return c.nombre;
    }
    // Reached only for a definition that matches no table entry; its own name is returned.
    return d.nombre;
}


std::string NormalizarCabecera(std::string_view celda) {
    // Letter case folded; á é í ó ú plain.
    const auto vocal = [](char32_t c) -> char {
        switch (c) {
            case 0xE1: return 'a';
            case 0xE9: return 'e';
            case 0xED: return 'i';
            case 0xF3: return 'o';
            case 0xFA: return 'u';
            default: return 0;
        }
    };
    std::string r;
    // Trimming before folding keeps surrounding blanks out of the key.
    const std::string t = Recortar(celda);
    for (std::size_t i = 0; i < t.size();) {
        // antes keeps the character's start, so a byte that is not valid UTF-8 can be read on its
        // own as Windows-1252.
        const std::size_t antes = i;
        const char32_t c = LeerCaracterUtf8(t, i);
        if (c == kNoUtf8) {
            // A Windows-1252 byte, as a header given in that code page keeps it.
            const char v = vocal(PlegarCaracter(Caracter1252(static_cast<unsigned char>(t[antes]))));
            // A byte whose folded form is not one of the five accented vowels is kept as the raw
            // byte, not folded.
            r += v != 0 ? v : t[antes];
            continue;
        }
        const char32_t plegado = PlegarCaracter(c);
        if (const char v = vocal(plegado)) {
            r += v;
        } else {
            // Any other character is kept in its folded form, written back as UTF-8.
            AnadirUtf8(r, plegado);
        }
    }
    return r;
}

std::string SinUnidad(std::string_view celda) {
    std::string t = Recortar(celda);
    // Only a final ')' or ']' can mark a unit, and a single character is too short to carry one.
    if (t.size() < 2 || (t.back() != ')' && t.back() != ']')) return t;
    // The opening bracket must match the closing one, so "P24 (mm]" is kept whole.
    const auto abre = t.find_last_of(t.back() == ')' ? '(' : '[');
    // A bracket at the very start would leave no name, so "(min)" stays whole.
    if (abre == std::string::npos || abre == 0) return t;
    const std::string antes = Recortar(std::string_view(t).substr(0, abre));
    return antes.empty() ? t : antes;
}

std::string UnidadDe(std::string_view celda) {
    const std::string t = Recortar(celda);
    const std::string sin = SinUnidad(t);
    // Equal lengths mean SinUnidad found no unit to remove.
    if (sin.size() == t.size()) return {};
    // The name SinUnidad returns ends before the blanks that precede the bracket, so "Duración
    // (min)" leaves " (min)" here.
    const std::string dentro = t.substr(sin.size());
    const auto abre = dentro.find_last_of(dentro.back() == ')' ? '(' : '[');
    // Takes the text between the brackets and trims it. For " (min)", abre is 1 and the size is 6,
    // so the substring starts at 2 with length 3, giving "min".
    return Recortar(std::string_view(dentro).substr(abre + 1, dentro.size() - abre - 2));
}

std::optional<double> MinutosPorUnidad(Campo campo, std::string_view unidad) {
    std::string u;
    // Blanks and dots are dropped after folding, so "Min." reads as "min" and "h." as "h".
    for (const char c : NormalizarCabecera(unidad)) {
        if (c != ' ' && c != '.') u += c;
    }
    // No unit, or a bare dash, counts as the field's own unit for every field.
    if (u.empty() || u == "-") return 1.0;
    switch (campo) {
        case Campo::duracion:
        case Campo::paso:
            for (const char* m : {"min", "mins", "minuto", "minutos", "minute", "minutes"}) {
                if (u == m) return 1.0;
            }
            for (const char* h : {"h", "hr", "hrs", "hora", "horas", "hour", "hours"}) {
                // 60 minutes per hour is the scale stored for a duration or step column headed in
                // hours.
                if (u == h) return 60.0;
            }
            return std::nullopt;
        case Campo::p24: return u == "mm" ? std::optional<double>(1.0) : std::nullopt;
        // fr, a, b, c and d take no unit other than none or '-'.
        default: return std::nullopt;
    }
}

std::variant<std::vector<PiezaPlantilla>, std::string> LeerPlantillaNombre(std::string_view plantilla) {
    std::vector<PiezaPlantilla> piezas;
    bool conColumna = false;
    const std::string cita = "la plantilla de nombres '" + std::string(plantilla) + "'";
    for (std::size_t i = 0; i < plantilla.size();) {
        const auto abre = plantilla.find('{', i);
        // The literal runs up to the next '{', or to the end of the template when none follows.
        const std::string_view literal = plantilla.substr(i, abre == std::string_view::npos ? abre : abre - i);
        // Only literal text is checked: a slash or backslash there would turn the row's name into
        // a folder path.
        if (literal.find_first_of("/\\") != std::string_view::npos) {
            return cita + " lleva un separador de carpetas";
        }
        if (!literal.empty()) piezas.push_back({std::string(literal), false});
        if (abre == std::string_view::npos) break;
        const auto cierra = plantilla.find('}', abre);
        if (cierra == std::string_view::npos) return cita + " tiene una '{' sin cerrar";
        // The column name is trimmed, so "{ municipio }" names municipio. "{municipio}_T{t}" gives
        // the pieces municipio (column), "_T" (text) and t (column).
        const std::string columna = Recortar(plantilla.substr(abre + 1, cierra - abre - 1));
        if (columna.empty()) return cita + " tiene un '{}' sin columna";
        // A '{' inside the braces means an earlier '{' never closed, so "{a{b}" is refused.
        if (columna.find('{') != std::string::npos) return cita + " tiene una '{' sin cerrar";
        piezas.push_back({columna, true});
        conColumna = true;
        i = cierra + 1;
    }
    // A template made only of text would give every row the same file name.
    if (!conColumna) {
        return cita + " no nombra ninguna columna entre llaves, como {municipio}: todas las filas"
                      " tendrían el mismo nombre";
    }
    return piezas;
}

namespace {

// A known column's unit: one its values can be converted from (hours for
// a duration), or why the column cannot be read; its scale goes into `columna`.
std::optional<std::string> ProblemaDeUnidad(const DefinicionColumna& d, const std::string& unidad,
                                            ColumnaArchivo& columna) {
    // A column with no unit keeps its escala of 1.
    if (unidad.empty()) return std::nullopt;
    std::optional<double> escala;
    std::string admitidas;
    switch (d.columna) {
        case Columna::Campo:
            escala = MinutosPorUnidad(d.campo, unidad);
            // The accepted units, used only in the refusal message.
            admitidas = d.campo == Campo::duracion || d.campo == Campo::paso ? "min o h"
                        : d.campo == Campo::p24                       ? "mm"
                                                                      : "ninguna";
            break;
        case Columna::Superficie: {
            const std::string u = NormalizarCabecera(unidad);
            // Compared after folding, so "KM2" matches. km² is the only area unit, and its scale
            // is 1.
            if (u == "km²" || u == "km2" || u == "km^2") escala = 1.0;
            admitidas = "km²";
            break;
        }
        case Columna::Pico:
        case Columna::Factor:
            // Compared as written, not folded: only a bare '-' is accepted.
            if (unidad == "-") escala = 1.0;
            admitidas = "ninguna";
            break;
        // Texts, not numbers: what follows their name only describes them.
        case Columna::Curva:
        case Columna::Orden:
        // Text columns return before the scale check, so any unit is allowed after their name.
        case Columna::Nombre: return std::nullopt;
    }
    if (!escala) {
        return "lleva la unidad '" + unidad + "', que no es de " + std::string(NombreIngles(d)) +
               " (unidades que se leen: " + admitidas + ")";
    }
    // The scale is recorded only once the unit has been accepted.
    columna.escala = *escala;
    return std::nullopt;
}

}  // namespace

// The header: each cell names a known column at most once, or another
// column. Empty cells at its end (a separator a spreadsheet left after the
// last column) name none.
std::variant<Columnas, ErrorLote> LeerCabecera(std::vector<std::string> cabecera) {
    while (!cabecera.empty() && Recortar(cabecera.back()).empty()) cabecera.pop_back();
    Columnas columnas;
    // Keyed by English name, so "step" together with "paso", or "paso" together with "intervalo",
    // counts as a duplicate. The views point into the static table, so they stay valid.
    std::set<std::string_view> vistas;
    for (const std::string& celda : cabecera) {
        ColumnaArchivo columna;
        columna.texto = Recortar(celda);
        // The unit is dropped before normalizing, so "Duración (h)" matches "duracion".
        columna.clave = NormalizarCabecera(SinUnidad(celda));
        const auto it = std::find_if(std::begin(kColumnas), std::end(kColumnas),
                                     [&](const DefinicionColumna& d) { return d.nombre == columna.clave; });
        if (it != std::end(kColumnas)) {
            if (!vistas.insert(NombreIngles(*it)).second) {
                return ErrorLote{"la columna '" + std::string(NombreIngles(*it)) +
                                 "' aparece dos veces en la cabecera"};
            }
            // Points into the static table, which outlives every header.
            columna.definicion = &*it;
            // The unit comes from the raw cell, and its scale is written into columna before the
            // column is stored.
            if (const auto problema = ProblemaDeUnidad(*it, UnidadDe(celda), columna)) {
                return ErrorLote{"la columna '" + columna.texto + "' " + *problema};
            }
        }
        // Unknown cells are kept too, with no definition, so positions line up with a row's cells
        // and the template can name them.
        columnas.push_back(std::move(columna));
    }
    return columnas;
}

// Binds each column the template names to the header's column of that name
// (without case or accents, the unit aside; a known column also by its
// English or Spanish name).
std::optional<ErrorLote> EnlazarPlantilla(const std::vector<PiezaPlantilla>& piezas, Cabecera& cabecera) {
    // Text pieces pass through unchanged. Each column piece must match exactly one header column,
    // or the whole template is refused.
    for (const PiezaPlantilla& pieza : piezas) {
        if (!pieza.columna) {
            cabecera.plantilla.push_back({pieza.texto, std::nullopt});
            continue;
        }
        const std::string clave = NormalizarCabecera(pieza.texto);
        const auto conocida = std::find_if(std::begin(kColumnas), std::end(kColumnas),
                                           [&](const DefinicionColumna& d) { return d.nombre == clave; });
        std::vector<std::size_t> halladas;
        for (std::size_t i = 0; i < cabecera.columnas.size(); ++i) {
            const ColumnaArchivo& c = cabecera.columnas[i];
            // A header column matches by its own key, or, when the template names a known column,
            // by sharing its English name: {paso} finds a column headed "Step (min)".
            const bool misma = c.clave == clave ||
                               (conocida != std::end(kColumnas) && c.definicion != nullptr &&
                                NombreIngles(*c.definicion) == NombreIngles(*conocida));
            if (misma) halladas.push_back(i);
        }
        ErrorLote error;
        error.deUso = true;
        if (halladas.empty()) {
            error.mensaje = "--name-template: {" + pieza.texto +
                            "} no es ninguna columna del archivo (las columnas son: " +
                            Textos(cabecera.columnas, false) + ")";
            return error;
        }
        // For example, two unknown columns both headed "municipio" make {municipio} ambiguous.
        if (halladas.size() > 1) {
            error.mensaje = "--name-template: {" + pieza.texto + "} puede ser más de una columna del archivo";
            return error;
        }
        // Marked here so that Textos with soloSinUso no longer lists this column as unused.
        cabecera.columnas[halladas[0]].enPlantilla = true;
        // A column piece carries the column's index and an empty text.
        cabecera.plantilla.push_back({{}, halladas[0]});
    }
    return std::nullopt;
}

bool ConColumna(const Columnas& columnas, Columna columna, Campo campo) {
    // For Campo columns the field must match too. Other kinds ignore campo.
    return std::any_of(columnas.begin(), columnas.end(), [&](const ColumnaArchivo& c) {
        const DefinicionColumna* d = c.definicion;
        return d != nullptr && d->columna == columna && (columna != Columna::Campo || d->campo == campo);
    });
}

// A parameter the curve needs that neither a column nor an option gives.
std::optional<Campo> CampoQueFalta(Curva curva, const Columnas& columnas,
                                   const PedidoTormenta& porDefecto) {
    // Returns the first missing field in the order CamposNecesarios gives, or nothing when a
    // column or a default covers every field.
    for (const Campo campo : CamposNecesarios(curva)) {
        if (!ConColumna(columnas, Columna::Campo, campo) && !porDefecto.campos.contains(campo)) {
            return campo;
        }
    }
    return std::nullopt;
}

std::string MensajeFalta(Curva curva, Campo campo) {
    const std::string n(NombreParametro(campo));
    return "falta " + n + ": la curva " + std::string(NombreCurva(curva)) +
           " lo necesita y no lo da ni una columna " + n + " ni la opción --" + n;
}

// Only a name column counts here, not a template.
bool ConNombre(const Columnas& columnas) { return ConColumna(columnas, Columna::Nombre); }

}  // namespace pluvenco
