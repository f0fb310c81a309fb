// Reads written SWMM files back the way SWMM 5 reads an external rainfall
// time series: ';' starts a comment, tokens are split on blanks, a data line
// is a time token and a value token, the value must parse completely as a C
// number, the time is h:m, and times must strictly increase.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "carpeta_temporal.h"
#include "entrada_swmm.h"
#include "distribucion.h"
#include "serie_swmm.h"
#include "ventana_falsa.h"

namespace pluvenco {
namespace {

struct Dato {
    int minutos;
    double valor;
};

std::vector<std::string> Tokens(const std::string& linea) {
    std::vector<std::string> tokens;
    std::string actual;
    for (char ch : linea) {
        if (ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n') {
            if (!actual.empty()) tokens.push_back(actual);
            actual.clear();
        } else {
            actual.push_back(ch);
        }
    }
    if (!actual.empty()) tokens.push_back(actual);
    return tokens;
}

// The tokens of a line before its comment (';' to the end).
std::vector<std::string> TokensSinComentario(std::string linea) {
    if (auto p = linea.find(';'); p != std::string::npos) linea.erase(p);
    return Tokens(linea);
}

// "h:m" with any number of hour digits and minutes below 60.
std::optional<int> LeerHora(const std::string& t) {
    const auto dos = t.find(':');
    if (dos == std::string::npos || dos == 0 || dos + 1 == t.size()) return std::nullopt;
    int horas = 0;
    int minutos = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (i == dos) continue;
        if (t[i] < '0' || t[i] > '9') return std::nullopt;
        int& campo = i < dos ? horas : minutos;
        campo = campo * 10 + (t[i] - '0');
    }
    if (minutos > 59) return std::nullopt;
    return horas * 60 + minutos;
}

// The data of a file, or a failure naming the line SWMM would stop at.
testing::AssertionResult LeerComoSwmm(const std::string& bytes, std::vector<Dato>& datos) {
    std::istringstream f(bytes);
    std::string linea;
    int numero = 0;
    std::optional<int> anterior;
    while (std::getline(f, linea)) {
        ++numero;
        const auto tokens = TokensSinComentario(linea);
        if (tokens.empty()) continue;
        if (tokens.size() != 2)
            return testing::AssertionFailure() << "line " << numero << ": invalid data";
        const auto hora = LeerHora(tokens[0]);
        // SWMM's getDouble: strtod in the C locale must use the whole token.
        char* fin = nullptr;
        const double valor = std::strtod(tokens[1].c_str(), &fin);
        if (!hora || *fin != '\0')
            return testing::AssertionFailure()
                   << "line " << numero << ": invalid data in external file: " << linea;
        if (anterior && *hora <= *anterior)
            return testing::AssertionFailure() << "line " << numero << ": data out of sequence";
        anterior = hora;
        datos.push_back({*hora, valor});
    }
    return testing::AssertionSuccess();
}

// Saves the storm's SWMM file in a new folder and reads it back.
testing::AssertionResult EscribirYLeer(const TormentaCalculada& t, std::vector<Dato>& datos) {
    prueba::CarpetaTemporal carpeta;
    const std::string ruta = carpeta / "serie.dat";
    if (const ResultadoEscritura r = EscribirSerieSWMM(ruta, t)) {
        return testing::AssertionFailure() << r->Mensaje();
    }
    return LeerComoSwmm(prueba::LeerBytes(ruta), datos);
}

TEST(LectorSwmm, RechazaLoQueSwmmRechaza) {
    // The reader above is only worth its checks if it stops where SWMM stops.
    const char* malos[] = {
        "              00:00         2,50\r\n",                      // decimal comma
        "              23:00         1.00\r\n              00:00         1.00\r\n",
        "              00.10         1.00\r\n",                      // no h:m time
        "              00:10         1.00 mm\r\n",
    };
    for (const char* bytes : malos) {
        std::vector<Dato> datos;
        EXPECT_FALSE(LeerComoSwmm(bytes, datos)) << bytes;
    }
    std::vector<Dato> datos;
    EXPECT_TRUE(LeerComoSwmm(";comentario\r\n              24:00         2.50\r\n", datos));
    ASSERT_EQ(datos.size(), 1u);
    EXPECT_EQ(datos[0].minutos, 1440);
}

struct CasoLectura {
    std::int16_t duracion;
    double deltaT;
    int bloques;
    const char* ultimaHora;  // start of the last block
};

std::ostream& operator<<(std::ostream& os, const CasoLectura& c) {
    return os << c.duracion << " min en pasos de " << c.deltaT;
}

class LecturaSwmm : public testing::TestWithParam<CasoLectura> {};

TEST_P(LecturaSwmm, SwmmLeeTodosLosBloquesEnOrdenYSumanLaLluvia) {
    const CasoLectura& c = GetParam();
    TormentaCalculada t;
    t.duracion = c.duracion;
    t.paso = c.deltaT;
    double total = 0;
    for (int k = 1; k <= c.bloques; ++k) {
        // Any positive depths, with thousandths so that rounding shows.
        const double lluvia = 0.125 + std::fmod(k * 3.737, 9.0);
        t.hietograma.push_back(lluvia);
        total += lluvia;
    }
    t.calculados = t.hietograma;

    std::vector<Dato> datos;
    ASSERT_TRUE(EscribirYLeer(t, datos));
    ASSERT_EQ(datos.size(), static_cast<std::size_t>(c.bloques));
    double suma = 0;
    for (std::size_t i = 0; i < datos.size(); ++i) {
        // Each time is the block's start with the seconds cut.
        const double inicio = static_cast<double>(i) * c.deltaT;
        EXPECT_LE(datos[i].minutos, inicio + 1.0 / 120) << "block " << i + 1;
        EXPECT_GT(datos[i].minutos, inicio - 1) << "block " << i + 1;
        suma += datos[i].valor;
    }
    // Each value is its block to two decimals.
    EXPECT_NEAR(suma, total, 0.005 * c.bloques + 1e-9);
    const int ultimo = datos.back().minutos;
    EXPECT_EQ(std::to_string(ultimo / 60) + ":" + (ultimo % 60 < 10 ? "0" : "") +
                  std::to_string(ultimo % 60),
              c.ultimaHora);
}

INSTANTIATE_TEST_SUITE_P(
    Tormentas, LecturaSwmm,
    testing::Values(CasoLectura{30, 10, 3, "0:20"},
                    CasoLectura{100, 100.0 / 7, 7, "1:25"},
                    // Longer than a day: the clock must not start again at 00:00.
                    CasoLectura{1500, 60, 25, "24:00"},
                    CasoLectura{5000, 50, 100, "82:30"},
                    // The longest storm in the most blocks, and in the widest step.
                    CasoLectura{5000, 5000.0 / 150, 150, "82:46"},
                    CasoLectura{5000, 1250, 4, "62:30"},
                    CasoLectura{2, 1, 2, "0:01"},
                    // Half minutes: h:mm would rain 2.5 min blocks in 2 min.
                    CasoLectura{25, 2.5, 10, "0:22"}));

// The [RAINGAGES] and [TIMESERIES] sections read as a SWMM input file reads
// them: a gage is "name format interval SCF TIMESERIES series"; a series
// line is "name [date] time value", times rising within the series.
struct Pluviometro {
    std::string nombre, formato, serie;
    int intervalo = 0;  // seconds, as SWMM rounds it
};

struct DatoEnSegundos {
    double segundos;
    double valor;
};

// A time of the input file in seconds: h:m as the series file writes it, or
// decimal hours, as SWMM reads both.
std::optional<double> LeerSegundos(const std::string& t) {
    if (t.find(':') != std::string::npos) {
        const auto minutos = LeerHora(t);
        if (!minutos) return std::nullopt;
        return *minutos * 60.0;
    }
    if (t.empty() || t.find_first_not_of("0123456789.") != std::string::npos) return std::nullopt;
    char* fin = nullptr;
    const double horas = std::strtod(t.c_str(), &fin);
    if (*fin != '\0') return std::nullopt;
    return horas * 3600.0;
}

testing::AssertionResult LeerEntradaSwmm(const std::string& bytes, Pluviometro& pluviometro,
                                         std::vector<DatoEnSegundos>& datos) {
    std::istringstream f(bytes);
    std::string linea, seccion;
    int numero = 0;
    int gages = 0;
    std::optional<double> anterior;
    while (std::getline(f, linea)) {
        ++numero;
        const auto tokens = TokensSinComentario(linea);
        if (tokens.empty()) continue;
        if (tokens[0].front() == '[') {
            seccion = tokens[0];
            continue;
        }
        if (seccion == "[RAINGAGES]") {
            if (tokens.size() != 6 || tokens[4] != "TIMESERIES")
                return testing::AssertionFailure() << "line " << numero << ": invalid gage";
            const auto intervalo = LeerSegundos(tokens[2]);
            char* fin = nullptr;
            std::strtod(tokens[3].c_str(), &fin);
            // SWMM keeps the rain interval in whole seconds.
            const int segundos = intervalo ? static_cast<int>(std::floor(*intervalo + 0.5)) : 0;
            if (!intervalo || *fin != '\0' || segundos <= 0)
                return testing::AssertionFailure() << "line " << numero << ": invalid number";
            pluviometro = {tokens[0], tokens[1], tokens[5], segundos};
            ++gages;
        } else if (seccion == "[TIMESERIES]") {
            if (tokens.size() != 3 && tokens.size() != 4)
                return testing::AssertionFailure() << "line " << numero << ": invalid series line";
            if (tokens[0] != pluviometro.serie)
                return testing::AssertionFailure() << "line " << numero << ": undefined series";
            const auto hora = LeerSegundos(tokens[tokens.size() - 2]);
            char* fin = nullptr;
            const double valor = std::strtod(tokens.back().c_str(), &fin);
            if (!hora || *fin != '\0')
                return testing::AssertionFailure() << "line " << numero << ": invalid number";
            if (anterior && *hora <= *anterior)
                return testing::AssertionFailure() << "line " << numero << ": out of sequence";
            anterior = hora;
            datos.push_back({*hora, valor});
        } else {
            return testing::AssertionFailure() << "line " << numero << ": outside a section";
        }
    }
    if (gages != 1) return testing::AssertionFailure() << gages << " gages";
    return testing::AssertionSuccess();
}

TEST_P(LecturaSwmm, LasSeccionesDelModeloDanLaMismaSerieEnVolumen) {
    const CasoLectura& c = GetParam();
    TormentaCalculada t;
    t.duracion = c.duracion;
    t.paso = c.deltaT;
    for (int k = 1; k <= c.bloques; ++k) t.hietograma.push_back(0.125 + k);
    t.calculados = t.hietograma;

    prueba::CarpetaTemporal carpeta;
    const std::string ruta = carpeta / "tormenta.inp";
    const ResultadoEscritura r = EscribirEntradaSWMM(ruta, t, "T 100; años");
    ASSERT_FALSE(r.has_value()) << r->Mensaje();

    Pluviometro gage;
    std::vector<DatoEnSegundos> datos;
    ASSERT_TRUE(LeerEntradaSwmm(prueba::LeerBytes(ruta), gage, datos));
    EXPECT_EQ(gage.formato, "VOLUME");
    EXPECT_EQ(gage.nombre, gage.serie);
    // The gage's interval is the step (to SWMM's whole second), so that SWMM
    // rains each block's depth over the block's own time: its intensity is
    // the storm's.
    EXPECT_NEAR(gage.intervalo, c.deltaT * 60, 0.5);
    // Every block starts at its time, to the second; whole-minute steps keep
    // the series file's h:mm times.
    const bool minutosEnteros = c.deltaT == std::trunc(c.deltaT);
    std::vector<Dato> serie;
    ASSERT_TRUE(LeerComoSwmm(ContenidoSerieSWMM(t), serie));
    ASSERT_EQ(datos.size(), serie.size());
    double suma = 0, total = 0;
    for (std::size_t i = 0; i < datos.size(); ++i) {
        EXPECT_NEAR(datos[i].segundos, static_cast<double>(i) * c.deltaT * 60, 0.01) << i;
        if (minutosEnteros) {
            EXPECT_EQ(datos[i].segundos, serie[i].minutos * 60.0) << i;
        }
        EXPECT_NEAR(datos[i].valor, t.hietograma[i], 0.00005) << i;
        suma += datos[i].valor;
        total += t.hietograma[i];
    }
    EXPECT_NEAR(suma, total, 0.00005 * c.bloques);
}

TEST(EntradaSwmm, NombresEIntervalos) {
    EXPECT_EQ(NombreSWMM("T 100; años\t\"x\""), "T_100__años__x_");
    EXPECT_EQ(NombreSWMM(""), "Pluvenco");
    const std::pair<double, const char*> intervalos[] = {
        {10, "0:10"}, {125.0 / 13, "0:09"}, {60, "1:00"}, {1440, "24:00"}, {1, "0:01"}, {1.999, "0:01"}};
    for (const auto& [paso, texto] : intervalos) EXPECT_EQ(IntervaloLluviaSWMM(paso), texto) << paso;
}

// A step of 2.5 minutes: the gage and the times in decimal hours; the same
// storm in whole minutes keeps its h:mm lines.
TEST(EntradaSwmm, PasoQueNoEsDeMinutosEnterosEnHorasDecimales) {
    TormentaCalculada t;
    t.duracion = 5;
    t.paso = 2.5;
    t.hietograma = {1.25, 3.5};
    t.calculados = t.hietograma;
    EXPECT_EQ(ContenidoEntradaSWMM(t, "T"),
              "[RAINGAGES]\r\n"
              ";;Pluvenco: profundidades en mm por bloque (VOLUME); unidades del modelo SI\r\n"
              ";;Nombre        Formato   Intervalo SCF  Fuente\r\n"
              "T VOLUME 0.041667 1.0 TIMESERIES T\r\n"
              "\r\n"
              "[TIMESERIES]\r\n"
              ";;Nombre        Hora      Lluvia (mm)\r\n"
              "T 0.000000 1.2500\r\n"
              "T 0.041667 3.5000\r\n");
    t.duracion = 6;
    t.paso = 3;
    const std::string enteros = ContenidoEntradaSWMM(t, "T");
    EXPECT_NE(enteros.find("T VOLUME 0:03 1.0 TIMESERIES T"), std::string::npos) << enteros;
    EXPECT_NE(enteros.find("T 00:03 3.5000"), std::string::npos) << enteros;
}

// A day-long Chicago storm of the 5.2-IC curve in the most blocks a day
// allows (144 of 10 minutes, the peak at 0.375 of the day): SWMM reads every
// block, in time, and its total is the day's depth to the file's two decimals.
TEST(LecturaSwmmChicago, TormentaDeUnDia) {
    prueba::VentanaFalsa v;
    v.campos = {{Campo::duracion, "1440"}, {Campo::paso, "10"}, {Campo::p24, "80"}, {Campo::fr, "9.5"}};
    TormentaVentana ventana;
    ventana.CurvaDGC = true;
    const auto calculada = DistribuirTormenta(ventana, Forma{Orden::Chicago, 0.375}, Opcion::Option1, v, {},
                                              kMaxIntervalos);
    ASSERT_TRUE(calculada);
    const TormentaCalculada& t = *calculada;
    ASSERT_EQ(t.Bloques(), 144);

    std::vector<Dato> datos;
    ASSERT_TRUE(EscribirYLeer(t, datos));
    ASSERT_EQ(datos.size(), 144u);
    double suma = 0;
    for (std::size_t i = 0; i < datos.size(); ++i) {
        EXPECT_EQ(datos[i].minutos, static_cast<int>(10 * i)) << "block " << i + 1;
        suma += datos[i].valor;
    }
    EXPECT_EQ(datos.back().minutos, 23 * 60 + 50);
    // The curve's depth over the whole day, written out here.
    const double k = std::pow(28.0, 0.1);
    const double dia = 80 * std::pow(9.5, (k - std::pow(24.0, 0.1)) / (k - 1));
    EXPECT_NEAR(dia, 90.337, 1e-3);
    EXPECT_NEAR(suma, dia, 0.005 * 144);
    // The peak block starts at 0.375 of the day, 9:00.
    const auto pico = std::max_element(datos.begin(), datos.end(),
                                       [](const Dato& x, const Dato& y) { return x.valor < y.valor; });
    EXPECT_EQ(pico->minutos, 9 * 60);
}

// An NRCS type II storm of the 5.2-IC curve over a day in 10-minute blocks,
// reduced for 100 km² and raised by a factor 1.1: SWMM reads every block in
// time from the series file and from the model's sections, and its total is
// the day's depth times K_A and the factor.
TEST(LecturaSwmmScs, TipoIIDeUnDiaConSuTotal) {
    prueba::VentanaFalsa v;
    v.campos = {{Campo::duracion, "1440"}, {Campo::paso, "10"}, {Campo::p24, "80"}, {Campo::fr, "9.5"}};
    TormentaVentana ventana;
    ventana.CurvaDGC = true;
    const auto calculada = DistribuirTormenta(ventana, Forma{Orden::ScsII, std::nullopt, 100.0, 1.1},
                                              Opcion::Option1, v, {}, kMaxIntervalos);
    ASSERT_TRUE(calculada);
    const TormentaCalculada& t = *calculada;
    ASSERT_EQ(t.Bloques(), 144);
    const double k = std::pow(28.0, 0.1);
    const double dia = 80 * std::pow(9.5, (k - std::pow(24.0, 0.1)) / (k - 1)) * (1 - 2.0 / 15) * 1.1;

    std::vector<Dato> datos;
    ASSERT_TRUE(EscribirYLeer(t, datos));
    ASSERT_EQ(datos.size(), 144u);
    double suma = 0;
    for (std::size_t i = 0; i < datos.size(); ++i) {
        EXPECT_EQ(datos[i].minutos, static_cast<int>(10 * i)) << "block " << i + 1;
        suma += datos[i].valor;
    }
    EXPECT_NEAR(suma, dia, 0.005 * 144);
    // Type II pours most between 11.8 and 12 h: the deepest block is 11:50-12:00.
    const auto pico = std::max_element(datos.begin(), datos.end(),
                                       [](const Dato& x, const Dato& y) { return x.valor < y.valor; });
    EXPECT_EQ(pico->minutos, 11 * 60 + 50);

    prueba::CarpetaTemporal carpeta;
    const std::string ruta = carpeta / "scs.inp";
    const ResultadoEscritura r = EscribirEntradaSWMM(ruta, t, "SCS II");
    ASSERT_FALSE(r.has_value()) << r->Mensaje();
    Pluviometro gage;
    std::vector<DatoEnSegundos> modelo;
    ASSERT_TRUE(LeerEntradaSwmm(prueba::LeerBytes(ruta), gage, modelo));
    ASSERT_EQ(modelo.size(), 144u);
    double sumaModelo = 0;
    for (const auto& d : modelo) sumaModelo += d.valor;
    EXPECT_NEAR(sumaModelo, dia, 0.00005 * 144);
}

}  // namespace
}  // namespace pluvenco
