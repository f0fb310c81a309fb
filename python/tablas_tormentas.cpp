#include "tablas_tormentas.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <limits>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <utility>

#include "aceptada.h"
#include "calculo.h"
#include "conversiones.h"
#include "lectura_argumentos.h"
#include "textos_aviso.h"
#include "topes.h"

namespace pluvenco::python {

namespace {

// Fewer blocks than this per thread cost more to start a thread for than
// they take to compute.
constexpr std::size_t kBloquesPorHilo = 16384;

// Fewer rows than this per thread are counted faster on one.
constexpr std::size_t kFilasPorHilo = 8192;

std::size_t Nucleos() { return std::max(1u, std::thread::hardware_concurrency()); }

// hacer(0) .. hacer(partes - 1), each on its own thread and the first on the
// caller's; a thread the system cannot start leaves its part to the caller
// too. The first exception any part threw is thrown once all have ended.
template <class Hacer>
void EnHilos(std::size_t partes, Hacer hacer) {
    std::vector<std::exception_ptr> fallos(partes);
    const auto parte = [&](std::size_t k) {
        try {
            hacer(k);
        } catch (...) {
            fallos[k] = std::current_exception();
        }
    };
    {
        std::vector<std::size_t> propias{0};
        std::vector<std::jthread> hilos;
        for (std::size_t k = 1; k < partes; ++k) {
            try {
                hilos.emplace_back(parte, k);
            } catch (const std::system_error&) {
                propias.push_back(k);
            }
        }
        for (const std::size_t k : propias) parte(k);
    }
    for (const std::exception_ptr& fallo : fallos) {
        if (fallo) std::rethrow_exception(fallo);
    }
}

// The first place of each row's blocks and, last, the table's length: each
// row's block count from its duration and step, exact for every storm the
// core accepts; a refused row leaves a gap, closed at the end. The rows are
// counted in parts on several threads, then added up.
std::vector<std::size_t> Comienzos(std::size_t n, const LectorFilas& fila) {
    std::vector<std::size_t> comienzo(n + 1, 0);
    const std::size_t partes = std::clamp<std::size_t>(n / kFilasPorHilo, 1, Nucleos());
    EnHilos(partes, [&](std::size_t k) {
        for (std::size_t i = n * k / partes; i < n * (k + 1) / partes; ++i) {
            comienzo[i] = static_cast<std::size_t>(BloquesPrevistos(fila(i)));
        }
    });
    std::size_t total = 0;
    for (std::size_t i = 0; i < n; ++i) total += std::exchange(comienzo[i], total);
    comienzo[n] = total;
    return comienzo;
}

template <class Hacer>
void CadaColumna(ColumnasBloques& b, Hacer hacer) {
    hacer(b.tormenta);
    hacer(b.bloque);
    hacer(b.inicio);
    hacer(b.fin);
    hacer(b.lluvia);
    hacer(b.acumulada);
    hacer(b.intensidad);
}

// The blocks of row i at place `desde` of every column.
void EscribirBloques(std::size_t i, const TormentaCalculada& c, std::size_t desde, std::size_t sitio,
                     ColumnasBloques& b) {
    const std::size_t n = c.hietograma.size();
    if (n > sitio) throw std::logic_error("pluvenco.storms: una tormenta con más bloques de los previstos");
    const double* const h = c.hietograma.data();
    double suma = 0;
    for (std::size_t k = 0; k < n; ++k) {
        suma += h[k];
        b.tormenta.data()[desde + k] = static_cast<std::int64_t>(i);
        b.bloque.data()[desde + k] = static_cast<std::int64_t>(k + 1);
        b.inicio.data()[desde + k] = static_cast<double>(k) * c.paso;
        b.fin.data()[desde + k] = static_cast<double>(k + 1) * c.paso;
        b.lluvia.data()[desde + k] = h[k];
        b.acumulada.data()[desde + k] = suma;
        b.intensidad.data()[desde + k] = Intensidad(h[k], c.paso);
    }
}

// The texts Storm.warnings gives for the same storm.
std::vector<std::string> TextosAvisos(const TormentaCalculada& c, const ParametrosTormenta& p,
                                      const ConfiguracionRegional& punto) {
    const TormentaAceptada aceptada = AceptadaDe(c, punto, FormatoGeneral(p.paso, punto));
    std::vector<std::string> textos;
    for (const Aviso& a : aceptada.tormenta.avisos) {
        if (a.tipo != TipoAviso::PasoNoEntero) textos.push_back(TextoAviso(a, aceptada, punto));
    }
    return textos;
}

// What one thread makes of its rows: their places in both tables, and the
// texts of its rows in row order.
struct Trozo {
    std::size_t desde = 0, hasta = 0;
    std::vector<std::pair<std::size_t, std::string>> rechazos;
    std::vector<std::pair<std::size_t, std::vector<std::string>>> avisos;
    bool hueco = false;   // a row wrote fewer blocks than its places
};

void Rechazar(std::size_t i, std::string texto, ColumnasTormentas& t, Trozo& trozo) {
    t.total.data()[i] = std::numeric_limits<double>::quiet_NaN();
    t.paso.data()[i] = std::numeric_limits<double>::quiet_NaN();
    t.cuenta.data()[i] = 0;
    trozo.rechazos.emplace_back(i, std::move(texto));
}

// Rows desde..hasta-1: one storm kept for its blocks' room and what storms
// of the same blocks share, per thread, so that a row allocates nothing
// unless it has texts.
void CalcularTrozo(Trozo& trozo, const LectorFilas& fila, const std::vector<std::size_t>& comienzo,
                   ColumnasBloques& b, ColumnasTormentas& t) {
    const ConfiguracionRegional punto;
    CompartidoEntreTormentas compartido;
    TormentaCalculada c;
    for (std::size_t i = trozo.desde; i < trozo.hasta; ++i) {
        const ParametrosTormenta p = fila(i);
        if (auto problema = ProblemaDeForma(p, p.forma.pico.has_value())) {
            Rechazar(i, std::move(*problema), t, trozo);
        } else if (const auto rechazo = CalcularTormentaEn(p, c, &compartido)) {
            Rechazar(i, ExplicarRechazo(*rechazo, punto), t, trozo);
        } else {
            const std::size_t sitio = comienzo[i + 1] - comienzo[i];
            EscribirBloques(i, c, comienzo[i], sitio, b);
            // As Storm.total_mm and the JSON: the computed blocks added up.
            t.total.data()[i] = LluviaCalculada(c.calculados);
            t.paso.data()[i] = c.paso;
            t.cuenta.data()[i] = c.Bloques();
            if (!c.avisos.empty()) trozo.avisos.emplace_back(i, TextosAvisos(c, p, punto));
            trozo.hueco = trozo.hueco || c.hietograma.size() != sitio;
            continue;
        }
        trozo.hueco = trozo.hueco || comienzo[i + 1] != comienzo[i];
    }
}

// The rows cut into one run per thread, each with about the same blocks.
std::vector<Trozo> Repartir(const std::vector<std::size_t>& comienzo) {
    const std::size_t n = comienzo.size() - 1, total = comienzo.back();
    const std::size_t hilos = std::clamp<std::size_t>(total / kBloquesPorHilo, 1, Nucleos());
    std::vector<Trozo> trozos(hilos);
    for (std::size_t k = 0; k < hilos; ++k) {
        const std::size_t meta = total / hilos * (k + 1);
        trozos[k].desde = k == 0 ? 0 : trozos[k - 1].hasta;
        trozos[k].hasta = k + 1 == hilos ? n
                                         : static_cast<std::size_t>(
                                               std::lower_bound(comienzo.begin(), comienzo.end() - 1, meta) -
                                               comienzo.begin());
        trozos[k].hasta = std::max(trozos[k].hasta, trozos[k].desde);
    }
    return trozos;
}

// The gaps refused rows left closed, each storm's blocks moved down in
// place; the columns' length is then that of the blocks written.
void CerrarHuecos(const std::vector<std::size_t>& comienzo, const Columna<std::int64_t>& cuenta,
                  ColumnasBloques& b) {
    std::size_t escrito = 0;
    for (std::size_t i = 0; i + 1 < comienzo.size(); ++i) {
        const auto bloques = static_cast<std::size_t>(cuenta.datos[i]);
        if (bloques > 0 && comienzo[i] != escrito) {
            CadaColumna(b, [&](auto& columna) {
                std::memmove(columna.data() + escrito, columna.data() + comienzo[i], bloques * sizeof(columna.datos[0]));
            });
        }
        escrito += bloques;
    }
    CadaColumna(b, [&](auto& columna) { columna.largo = escrito; });
}

}  // namespace

void CalcularTablas(std::size_t n, const LectorFilas& fila, ColumnasBloques& bloques,
                    ColumnasTormentas& tormentas) {
    const std::vector<std::size_t> comienzo = Comienzos(n, fila);
    CadaColumna(bloques, [&](auto& columna) { columna = std::remove_reference_t<decltype(columna)>(comienzo[n]); });
    tormentas.total = Columna<double>(n);
    tormentas.paso = Columna<double>(n);
    tormentas.cuenta = Columna<std::int64_t>(n);
    std::vector<Trozo> trozos = Repartir(comienzo);
    EnHilos(trozos.size(), [&](std::size_t k) { CalcularTrozo(trozos[k], fila, comienzo, bloques, tormentas); });
    bool hueco = false;
    for (Trozo& trozo : trozos) {
        hueco = hueco || trozo.hueco;
        std::move(trozo.rechazos.begin(), trozo.rechazos.end(), std::back_inserter(tormentas.rechazos));
        std::move(trozo.avisos.begin(), trozo.avisos.end(), std::back_inserter(tormentas.avisos));
    }
    if (hueco) CerrarHuecos(comienzo, tormentas.cuenta, bloques);
}

}  // namespace pluvenco::python
