#include "salidas.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>

#include "archivo_seguro.h"

namespace pluvenco::cli {
namespace {

void AnadirTextoJson(std::string& salida, std::string_view texto) {
    salida += '"';
    for (const char c : texto) {
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
            case '"': salida += "\\\""; break;
            case '\\': salida += "\\\\"; break;
            case '\n': salida += "\\n"; break;
            case '\r': salida += "\\r"; break;
            case '\t': salida += "\\t"; break;
            default:
                if (u < 0x20) {
                    static constexpr char kHex[] = "0123456789abcdef";
                    salida += "\\u00";
                    salida += kHex[u >> 4];
                    salida += kHex[u & 0xF];
                } else {
                    salida += c;
                }
        }
    }
    salida += '"';
}

void AnadirClave(std::string& salida, std::string_view clave) {
    if (salida.back() != '{') salida += ',';
    AnadirTextoJson(salida, clave);
    salida += ':';
}

// Appends the number's text without a string of its own: a batch writes
// hundreds of numbers per storm.
void AnadirNumero(std::string& salida, double valor) {
    if (!std::isfinite(valor)) {
        salida += "null";
        return;
    }
    char bufer[64];
    const auto r = std::to_chars(bufer, bufer + sizeof bufer, valor);
    salida.append(bufer, r.ptr);
}

void AnadirLista(std::string& salida, const Bloques& bloques, int n) {
    salida += '[';
    for (int k = 1; k <= n; ++k) {
        if (k > 1) salida += ',';
        AnadirNumero(salida, bloques[k]);
    }
    salida += ']';
}

// Shortest round-trip text with the chosen decimal separator.
std::string NumeroCsv(double valor, char decimal) {
    std::string texto = NumeroJson(valor);
    if (texto == "null") return {};
    if (decimal != '.') {
        for (char& c : texto) {
            if (c == '.') c = decimal;
        }
    }
    return texto;
}

}  // namespace

std::string NumeroJson(double valor) {
    if (!std::isfinite(valor)) return "null";
    char bufer[64];
    const auto r = std::to_chars(bufer, bufer + sizeof bufer, valor);
    return std::string(bufer, r.ptr);
}

std::string TextoJson(const ResultadoTormenta& resultado, const std::string* nombre) {
    const Tormenta& t = resultado.tormenta.tormenta;
    const int n = t.NumIntervalos;
    double total = 0;
    for (int k = 1; k <= n; ++k) total += t.Incremento[k];
    const double topeIntensidad = (t.Maximo * 60) / t.DeltaT;

    std::string s;
    s.reserve(512 + 48 * static_cast<std::size_t>(n > 0 ? n : 0));
    s += '{';
    if (nombre != nullptr) {
        AnadirClave(s, "name");
        AnadirTextoJson(s, *nombre);
    }
    AnadirClave(s, "curve");
    AnadirTextoJson(s, NombreCurva(resultado.curva));
    AnadirClave(s, "order");
    AnadirTextoJson(s, NombreOrden(resultado.orden));
    AnadirClave(s, "peak");
    if (resultado.pico) {
        AnadirNumero(s, *resultado.pico);
    } else {
        s += "null";
    }
    AnadirClave(s, "duration_min");
    s += std::to_string(t.Duracion);
    AnadirClave(s, "step_min");
    AnadirNumero(s, t.DeltaT);
    AnadirClave(s, "step_text");
    AnadirTextoJson(s, resultado.textoPaso);
    AnadirClave(s, "blocks");
    s += std::to_string(n);
    AnadirClave(s, "increments_mm");
    AnadirLista(s, t.Incremento, n);
    AnadirClave(s, "hyetograph_mm");
    AnadirLista(s, t.Hietograma, n);
    AnadirClave(s, "total_mm");
    AnadirNumero(s, total);
    AnadirClave(s, "depth_top_mm");
    AnadirNumero(s, t.Maximo);
    AnadirClave(s, "intensity_top_mm_h");
    AnadirNumero(s, topeIntensidad);
    AnadirClave(s, "labels");
    s += '{';
    for (const Etiqueta e : {Etiqueta::xx, Etiqueta::yy, Etiqueta::y1, Etiqueta::y2,
                             Etiqueta::y3, Etiqueta::yint, Etiqueta::y1i, Etiqueta::y2i,
                             Etiqueta::y3i}) {
        AnadirClave(s, NombreEtiqueta(e));
        const auto it = resultado.etiquetas.find(e);
        AnadirTextoJson(s, it == resultado.etiquetas.end() ? std::string_view{} : it->second);
    }
    s += "}}\n";
    return s;
}

std::string TextoCsv(const ResultadoTormenta& resultado, const ConfiguracionRegional& regional) {
    const bool coma = regional.separadorDecimal == ",";
    const char decimal = coma ? ',' : '.';
    const char separador = coma ? ';' : ',';
    const Tormenta& t = resultado.tormenta.tormenta;

    std::string s;
    for (const char* titulo : {"block", "start_min", "end_min", "depth_mm", "intensity_mm_h"}) {
        if (!s.empty()) s += separador;
        s += titulo;
    }
    s += '\n';
    for (int k = 1; k <= t.NumIntervalos; ++k) {
        const double profundidad = t.Hietograma[k];
        s += std::to_string(k);
        s += separador;
        s += NumeroCsv((k - 1) * t.DeltaT, decimal);
        s += separador;
        s += NumeroCsv(k * t.DeltaT, decimal);
        s += separador;
        s += NumeroCsv(profundidad, decimal);
        s += separador;
        s += NumeroCsv(profundidad * 60 / t.DeltaT, decimal);
        s += '\n';
    }
    return s;
}

ResultadoEscritura EscribirEnFlujo(std::FILE* flujo, const std::string& nombre,
                                   std::string_view bytes) {
    errno = 0;
    const std::size_t escritos = std::fwrite(bytes.data(), 1, bytes.size(), flujo);
    if (escritos != bytes.size() || std::fflush(flujo) != 0) {
        const int codigo = errno;
        return ErrorArchivo{nombre, codigo != 0 ? std::strerror(codigo)
                                                : "no se pudieron escribir todos los datos"};
    }
    return std::nullopt;
}

ResultadoEscritura EscribirSalida(const std::string& ruta, std::string_view bytes) {
    if (ruta == "-") return EscribirEnFlujo(stdout, "(salida estándar)", bytes);
    return EscribirArchivoCompleto(ruta, bytes);
}

}  // namespace pluvenco::cli
