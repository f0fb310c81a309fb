#include "fila_lote.h"

#include <algorithm>

#include "conversiones.h"
#include "formas.h"
#include "numeros_texto.h"
#include "parametros.h"

namespace pluvenco {
namespace {

// The name the template gives a row. A folder separator in a cell becomes '-'.
std::string NombreDePlantilla(const std::vector<std::string>& celdas, const std::vector<PiezaNombre>& plantilla) {
    std::string nombre;
    for (const PiezaNombre& pieza : plantilla) {
        if (!pieza.columna) {
            nombre += pieza.texto;
            continue;
        }
        std::string valor = Recortar(celdas[*pieza.columna]);
        std::replace(valor.begin(), valor.end(), '/', '-');
        std::replace(valor.begin(), valor.end(), '\\', '-');
        nombre += valor;
    }
    return nombre;
}

// A cell of a column in hours as the minutes the storm takes; the text as
// it is in minutes, or when it has no number (its refusal names it).
std::string EnMinutos(const std::string& celda, double escala, const ConfiguracionRegional& regional) {
    if (escala == 1 || ValorAusente(celda, regional)) return celda;
    const double minutos = LeerNumeroInicial(celda, regional) * escala;
    // The shortest text that reads back as the same number, with a full
    // stop, which every regional setting reads.
    char texto[32];
    const auto fin = TextoMasCorto(texto, texto + sizeof texto, minutos);
    return std::string(texto, fin.ptr);
}

// One known column's cell into the row's storm; why it cannot be read, if so.
// The name is read apart.
std::optional<std::string> LeerCelda(const ColumnaArchivo& columna, const std::string& celda,
                                     const ConfiguracionRegional& regional, PedidoTormenta& parametros) {
    const DefinicionColumna& definicion = *columna.definicion;
    switch (definicion.columna) {
        case Columna::Campo:
            parametros.campos[definicion.campo] = EnMinutos(celda, columna.escala, regional);
            break;
        case Columna::Nombre: break;
        case Columna::Curva:
            if (Recortar(celda).empty()) break;
            if (const auto curva = CurvaDeNombre(Recortar(celda))) {
                parametros.curva = *curva;
            } else {
                return "curva desconocida '" + celda + "' (idf o dgc)";
            }
            break;
        case Columna::Orden:
            if (Recortar(celda).empty()) break;
            if (const auto orden = OrdenDeNombre(Recortar(celda))) {
                parametros.orden = *orden;
            } else {
                return "orden desconocido '" + celda + "' (" + ListaOrdenes() + ")";
            }
            break;
        case Columna::Pico:
            // An empty cell gives no peak, whatever the command line says.
            parametros.pico.reset();
            if (Recortar(celda).empty()) break;
            parametros.pico = LeerPico(celda, regional);
            if (!parametros.pico) return "pico no válido '" + celda + "' (un número entre 0 y 1)";
            break;
        case Columna::Superficie:
        case Columna::Factor: {
            // An empty cell gives none, whatever the command line says.
            const bool esArea = definicion.columna == Columna::Superficie;
            auto& valor = esArea ? parametros.area : parametros.factor;
            valor.reset();
            if (Recortar(celda).empty()) break;
            valor = LeerPositivo(Recortar(celda), regional);
            if (!valor) {
                return esArea ? "superficie de la cuenca no válida '" + celda + "' (km², un número mayor que 0)"
                              : "factor de lluvia no válido '" + celda + "' (un número mayor que 0)";
            }
            break;
        }
    }
    return std::nullopt;
}

// Why the row's storm as a whole cannot be made: a peak its order does not
// take, the SCS rule, a parameter its curve needs and lacks.
std::optional<std::string> ProblemaDePedido(const PedidoTormenta& parametros, const Columnas& columnas,
                                            const ConfiguracionRegional& regional) {
    if (parametros.pico && !AdmitePico(parametros.orden)) {
        return "el pico solo vale con el orden " + ListaOrdenes({}, {}, AdmitePico);
    }
    if (auto problema = ProblemaScs(parametros, regional)) return problema;
    // With a curve column the header cannot tell what each row needs.
    for (const Campo campo : CamposNecesarios(parametros.curva)) {
        if (!parametros.campos.contains(campo)) return MensajeFalta(parametros.curva, campo);
    }
    // An empty cell, or one with no number ("n/d", "-"), is a value the row
    // lacks, not a 0 mm storm.
    return ParametroSinValor(parametros, CamposNecesarios(parametros.curva), regional, [&](Campo campo) {
        const std::string n(NombreParametro(campo));
        return ConColumna(columnas, Columna::Campo, campo) ? n : "--" + n;
    });
}

}  // namespace

std::optional<std::string> ProblemaDeNombre(std::string_view nombre) {
    if (nombre.empty()) return "el nombre está vacío";
    if (nombre.find('/') != std::string_view::npos || nombre.find('\\') != std::string_view::npos) {
        return "el nombre '" + std::string(nombre) + "' lleva un separador de carpetas";
    }
    if (nombre.find("..") != std::string_view::npos) {
        return "el nombre '" + std::string(nombre) + "' lleva '..'";
    }
    if (std::any_of(nombre.begin(), nombre.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; })) {
        return "el nombre lleva caracteres de control";
    }
    // The C1 controls too (U+0080..U+009F), which the five Windows-1252
    // bytes without a character give.
    for (std::size_t i = 0; i + 1 < nombre.size(); ++i) {
        if (nombre[i] == '\xC2' && static_cast<unsigned char>(nombre[i + 1]) < 0xA0 &&
            static_cast<unsigned char>(nombre[i + 1]) >= 0x80) {
            return "el nombre lleva caracteres de control";
        }
    }
    return std::nullopt;
}

FilaLeida LeerFila(const std::vector<std::string>& celdas, const Cabecera& cabecera, int fila,
                   const PedidoTormenta& porDefecto, const ConfiguracionRegional& regional,
                   PedidoTormenta* salida) {
    const Columnas& columnas = cabecera.columnas;
    FilaLeida r{std::to_string(fila), std::nullopt};
    PedidoTormenta parametros = porDefecto;
    // Empty cells past the header's columns are a spreadsheet's trailing separators.
    std::size_t usadas = celdas.size();
    while (usadas > columnas.size() && Recortar(celdas[usadas - 1]).empty()) --usadas;
    if (usadas != columnas.size()) {
        r.problema = "tiene " + std::to_string(usadas) + " campos y la cabecera " +
                     std::to_string(columnas.size());
        return r;
    }
    for (std::size_t i = 0; i < columnas.size() && !r.problema; ++i) {
        const DefinicionColumna* definicion = columnas[i].definicion;
        if (definicion == nullptr) continue;
        if (definicion->columna == Columna::Nombre && cabecera.plantilla.empty()) r.nombre = Recortar(celdas[i]);
        r.problema = LeerCelda(columnas[i], celdas[i], regional, parametros);
    }
    if (!r.problema) r.problema = ProblemaDePedido(parametros, columnas, regional);
    if (!r.problema && !cabecera.plantilla.empty()) r.nombre = NombreDePlantilla(celdas, cabecera.plantilla);
    if (!r.problema && cabecera.conNombre) r.problema = ProblemaDeNombre(r.nombre);
    if (salida != nullptr) *salida = std::move(parametros);
    return r;
}

std::string MensajeComilla(int linea) {
    return "la comilla abierta en la línea " + std::to_string(linea) +
           " no se cierra: el resto del archivo queda dentro de un campo";
}

}  // namespace pluvenco
