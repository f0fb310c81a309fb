// What the help, the manual pages and cli/README.md say pluvenco-cli does,
// checked against the program. The limits are read from the documents
// themselves (the help from the program, the others from the sources), so a
// document that changes without the program, or the program without the
// documents, fails here.

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "carpeta_temporal.h"
#include "ejecutar.h"
#include "mensajes.h"
#include "tormenta.h"
#include "tormenta_cli.h"

namespace pluvenco::prueba {
namespace {

std::string Fuente(const std::string& ruta) {
    std::ifstream f(std::string(PLUVENCO_FUENTES) + "/" + ruta, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// A text as its words read: scdoc's and Markdown's marks gone, every run of
// blanks and line ends one space, so a phrase is found however it is wrapped.
std::string Palabras(const std::string& texto) {
    std::string r;
    for (const char c : texto) {
        if (c == '*' || c == '`' || c == '\\') continue;
        const bool blanco = c == ' ' || c == '\t' || c == '\n' || c == '\r';
        if (blanco) {
            if (!r.empty() && r.back() != ' ') r.push_back(' ');
        } else {
            r.push_back(c);
        }
    }
    return r;
}

struct Documento {
    const char* nombre;
    std::string texto;   // as its words read
};

std::vector<Documento> Documentos() {
    const auto ayuda = EjecutarCli({"--help"});
    EXPECT_EQ(ayuda.codigo, 0);
    return {{"pluvenco-cli --help", Palabras(ayuda.salida)},
            {"pluvenco-cli.1.scd", Palabras(Fuente("packaging/man/pluvenco-cli.1.scd"))},
            {"cli/README.md", Palabras(Fuente("cli/README.md"))},
            {"pluvenco.1.scd", Palabras(Fuente("packaging/man/pluvenco.1.scd"))}};
}

// A limit and the phrases that state it, in each document's language; the
// numbers are the phrase's groups (one bound, or the lowest and the highest).
struct Limite {
    const char* nombre;
    std::vector<const char*> frases;
    std::vector<const char*> documentos;   // those that must state it
};

const char* const kCli[] = {"pluvenco-cli --help", "pluvenco-cli.1.scd", "cli/README.md"};
const char* const kTodos[] = {"pluvenco-cli --help", "pluvenco-cli.1.scd", "cli/README.md",
                              "pluvenco.1.scd"};

std::vector<Limite> Limites() {
    const std::vector<const char*> cli(std::begin(kCli), std::end(kCli));
    const std::vector<const char*> todos(std::begin(kTodos), std::end(kTodos));
    return {
        {"duración", {R"(duración (?:va )?hasta (\d+) min)", R"(duration up to (\d+) min)"}, todos},
        {"intervalo", {R"(intervalo(?:, que va)? de (\d+) a (\d+) min)", R"(step from (\d+) to (\d+) min)"},
         todos},
        {"P24", {R"(P24 de (\d+) a (\d+) mm)", R"(P24 from (\d+) to (\d+) mm)"}, todos},
        {"FR", {R"(FR de (\d+) a (\d+)\b)", R"(FR from (\d+) to (\d+)\b)"}, todos},
        {"bloques", {R"(hasta (\d+) bloques \(la ventana)", R"(up to (\d+) blocks \(the window)",
                     R"(admite hasta (\d+) bloques)"},
         todos},
        {"bloques de la ventana", {R"(\(la ventana, hasta (\d+)\))", R"(\(the window: up to (\d+)\))",
                                   R"(hasta (\d+) intervalos por tormenta)"},
         todos},
        {"pico", {R"(fracción de la duración, de (\d+)(?: \([^)]*\))? a (\d+))"}, cli},
    };
}

// Each limit's numbers, the same in every document that states it.
std::map<std::string, std::vector<int>> LimitesDeclarados() {
    std::map<std::string, std::vector<int>> valores;
    std::map<std::string, std::string> primero;   // the document each value came from
    const auto documentos = Documentos();
    for (const Limite& limite : Limites()) {
        for (const char* nombre : limite.documentos) {
            const auto doc = std::find_if(documentos.begin(), documentos.end(),
                                          [&](const Documento& d) { return std::string(d.nombre) == nombre; });
            std::optional<std::vector<int>> hallado;
            for (const char* frase : limite.frases) {
                std::smatch m;
                if (!std::regex_search(doc->texto, m, std::regex(frase))) continue;
                hallado.emplace();
                for (std::size_t g = 1; g < m.size(); ++g) hallado->push_back(std::stoi(m[g].str()));
                break;
            }
            if (!hallado) {
                ADD_FAILURE() << nombre << " no dice el límite de " << limite.nombre;
                continue;
            }
            auto [it, nuevo] = valores.emplace(limite.nombre, *hallado);
            if (nuevo) primero[limite.nombre] = nombre;
            EXPECT_EQ(it->second, *hallado) << "límite de " << limite.nombre << ": " << nombre
                                            << " no dice lo mismo que " << primero[limite.nombre];
        }
    }
    return valores;
}

std::string Texto(double valor) {
    char bufer[32];
    const auto fin = std::to_chars(bufer, bufer + sizeof bufer, valor).ptr;
    return {bufer, fin};
}

std::string Mensaje(std::string_view mensaje) {
    return std::string(SinBlancos(mensaje));
}

struct Caso {
    std::string que;
    double duracion, paso, p24, fr;
    std::string orden;
    std::optional<double> pico;
    int codigo;              // 0 accepted, 2 refused by the checks, 64 usage error
    std::string mensaje;     // of a refusal
    int bloques = -1;        // of an accepted storm, when the documents give them
};

void Comprobar(const Caso& c) {
    std::vector<std::string> args{"--curve",        "dgc",
                                  "--duration=" + Texto(c.duracion), "--step=" + Texto(c.paso),
                                  "--p24=" + Texto(c.p24),           "--fr=" + Texto(c.fr),
                                  "--order",        c.orden,
                                  "--json",         "-"};
    if (c.pico) args.push_back("--peak=" + Texto(*c.pico));
    const auto e = EjecutarCli(args);
    EXPECT_EQ(e.codigo, c.codigo) << c.que << "\n" << e.errores;
    if (c.codigo != 0) {
        EXPECT_NE(e.errores.find(c.mensaje), std::string::npos) << c.que << "\n" << e.errores;
        EXPECT_EQ(e.salida, "") << c.que;
        return;
    }
    if (c.bloques < 0) return;
    const auto o = QJsonDocument::fromJson(QByteArray::fromStdString(e.salida)).object();
    EXPECT_EQ(o["blocks"].toInt(), c.bloques) << c.que;
}

TEST(CliDocumentos, LosLimitesQueDicenSonLosDelPrograma) {
    const auto v = LimitesDeclarados();
    ASSERT_EQ(v.size(), Limites().size());
    const int duracion = v.at("duración")[0];
    const int pasoMin = v.at("intervalo")[0], pasoMax = v.at("intervalo")[1];
    const int p24Min = v.at("P24")[0], p24Max = v.at("P24")[1];
    const int frMin = v.at("FR")[0], frMax = v.at("FR")[1];
    const int bloques = v.at("bloques")[0];
    const int picoMin = v.at("pico")[0], picoMax = v.at("pico")[1];

    // The documents say the duration, not the block count, is the limit a
    // storm of pluvenco-cli meets: the shortest step over the longest
    // duration fills the blocks exactly, so no text can ask for more.
    EXPECT_EQ(duracion / pasoMin, bloques);
    EXPECT_EQ(bloques, cli::kMaxIntervalosCli);
    // The window's limit cannot be reached from pluvenco-cli; it is the core's.
    EXPECT_EQ(v.at("bloques de la ventana")[0], kMaxIntervalos);

    const std::string duracionMal = Mensaje(mensajes::kDuracionIncorrecta);
    const std::string pasoMal = Mensaje(mensajes::kDeltaIncorrecto);
    const std::string lluviaMal = Mensaje(mensajes::kLluviaIncorrecta);
    const std::string frMal = Mensaje(mensajes::kFactorRegionalIncorrecto);
    const std::string picoMal = "--peak necesita un número entre";
    const Caso casos[] = {
        {"la duración más larga en el paso más corto", double(duracion), double(pasoMin), 100, 10,
         "general", {}, 0, "", bloques},
        {"la misma en Chicago", double(duracion), double(pasoMin), 100, 10, "chicago", {}, 0, "",
         bloques},
        {"la duración se redondea al minuto", duracion + 0.4, 10, 100, 10, "general", {}, 0, "",
         duracion / 10},
        {"un minuto más", duracion + 1.0, 10, 100, 10, "general", {}, 2, duracionMal},
        {"un minuto más en el paso más corto", duracion + 1.0, double(pasoMin), 100, 10, "general",
         {}, 2, duracionMal},
        {"un día en pasos de 1 min, Chicago", 1440, 1, 100, 10, "chicago", {}, 0, "", 1440},
        {"el paso más largo", double(duracion), double(pasoMax), 100, 10, "general", {}, 0, ""},
        {"un minuto más de paso", double(duracion), pasoMax + 1.0, 100, 10, "general", {}, 2,
         pasoMal},
        {"el paso más corto no se redondea", 60, pasoMin - 0.01, 100, 10, "general", {}, 2, pasoMal},
        {"P24 mayor", 60, 10, double(p24Max), 10, "general", {}, 0, ""},
        {"P24 por encima", 60, 10, p24Max + 0.01, 10, "general", {}, 2, lluviaMal},
        {"P24 menor", 60, 10, double(p24Min), 10, "general", {}, 0, ""},
        {"P24 por debajo", 60, 10, p24Min - 0.01, 10, "general", {}, 2, lluviaMal},
        {"FR mayor", 60, 10, 100, double(frMax), "general", {}, 0, ""},
        {"FR por encima", 60, 10, 100, frMax + 0.01, "general", {}, 2, frMal},
        {"FR menor", 60, 10, 100, double(frMin), "general", {}, 0, ""},
        {"FR por debajo", 60, 10, 100, frMin - 0.01, "general", {}, 2, frMal},
        {"pico al principio", 60, 10, 100, 10, "chicago", double(picoMin), 0, ""},
        {"pico al final", 60, 10, 100, 10, "general", double(picoMax), 0, ""},
        {"pico más allá del final", 60, 10, 100, 10, "general", picoMax + 0.0001, 64, picoMal},
        {"pico antes del principio", 60, 10, 100, 10, "chicago", picoMin - 0.0001, 64, picoMal},
    };
    for (const Caso& c : casos) Comprobar(c);
}

// A peak written as a fraction is refused with the decimals to write
// instead; each one the message gives is a peak the program takes, and the
// help gives the same.
TEST(CliDocumentos, ElPicoRechazadoDiceComoEscribirlo) {
    const std::vector<std::string> tormenta{"--curve", "dgc", "--p24", "100", "--fr", "10",
                                            "--duration", "60", "--step", "10", "--json", "-"};
    auto conPico = [&](const std::string& pico, std::vector<std::string> mas = {}) {
        auto args = tormenta;
        args.push_back("--peak=" + pico);
        args.insert(args.end(), mas.begin(), mas.end());
        return EjecutarCli(args);
    };
    const auto e = conPico("1/3");
    ASSERT_EQ(e.codigo, 64);
    const std::string inicio =
        "pluvenco-cli: --peak necesita un número entre 0 y 1 (la posición del pico como fracción "
        "de la duración), no '1/3'";
    ASSERT_EQ(e.errores.rfind(inicio, 0), 0u) << e.errores;
    const std::string pista = e.errores.substr(inicio.size(), e.errores.find('\n') - inicio.size());
    EXPECT_NE(pista.find("decimal"), std::string::npos) << pista;

    const std::string ayuda = Palabras(EjecutarCli({"--help"}).salida);
    const std::regex decimal(R"(0\.\d+)");
    std::vector<double> valores;
    for (std::sregex_iterator i(pista.begin(), pista.end(), decimal), fin; i != fin; ++i) {
        const std::string texto = i->str();
        valores.push_back(std::stod(texto));
        EXPECT_EQ(conPico(texto).codigo, 0) << texto;
        // The full stop is read under a decimal comma too.
        EXPECT_EQ(conPico(texto, {"--decimal-separator", ","}).codigo, 0) << texto;
        EXPECT_NE(ayuda.find(texto), std::string::npos) << "la ayuda no da " << texto;
    }
    ASSERT_GE(valores.size(), 3u) << pista;
    EXPECT_NEAR(valores[0], 1.0 / 3, 1e-4) << pista;
}

// Quotes do not make a decimal comma in a comma-separated file: the
// separator does, as the documents say.
TEST(CliDocumentos, LasComillasNoCambianLaLecturaDeUnNumero) {
    CarpetaTemporal carpeta;
    EscribirArchivo(carpeta / "coma.csv", "name,curve,p24,fr,duration,step\nA,dgc,\"85,5\",10,60,10\n");
    EscribirArchivo(carpeta / "puntoycoma.csv", "name;curve;p24;fr;duration;step\nA;dgc;85,5;10;60;10\n");
    struct Lectura {
        std::string archivo;
        std::vector<std::string> opciones;
        double p24;
        bool avisa;
    };
    const Lectura lecturas[] = {
        {"coma.csv", {}, 85, true},
        {"coma.csv", {"--decimal-separator", ","}, 85.5, false},
        {"puntoycoma.csv", {}, 85.5, false},
    };
    for (const Lectura& l : lecturas) {
        std::vector<std::string> args{"--batch", carpeta / l.archivo, "--json=-"};
        args.insert(args.end(), l.opciones.begin(), l.opciones.end());
        const auto e = EjecutarCli(args);
        ASSERT_EQ(e.codigo, 0) << e.errores;
        const auto o = QJsonDocument::fromJson(QByteArray::fromStdString(e.salida)).object();
        // The 5.2-IC storm's total is P24 · FR / 24 for the hour.
        EXPECT_NEAR(o["total_mm"].toDouble(), l.p24 * 10 / 24, 1e-9) << l.archivo;
        EXPECT_EQ(e.errores.find("se lee como 85") != std::string::npos, l.avisa) << e.errores;
    }
}

// The 5.2-IC relation's 24-hour depth is FR^e · P24 with the exponent each
// document gives, for the program's day at several FR; an SCS storm's total
// is that depth, above P24, as they say.
TEST(CliDocumentos, LaLluviaDe24HorasEsLaQueDicen) {
    const auto total = [](const std::string& fr, const std::string& orden) {
        const auto e = EjecutarCli({"--curve", "dgc", "--p24", "100", "--fr", fr, "--duration", "1440",
                                    "--step", "60", "--order", orden, "--json", "-"});
        EXPECT_EQ(e.codigo, 0) << e.errores;
        return QJsonDocument::fromJson(QByteArray::fromStdString(e.salida)).object()["total_mm"].toDouble();
    };
    std::map<double, double> dia;   // FR, the day's depth for P24 = 100
    for (const char* fr : {"2", "10", "13"}) {
        const double general = total(fr, "general");
        EXPECT_DOUBLE_EQ(total(fr, "scs-ii"), general) << fr;
        EXPECT_GT(general, 100) << fr;
        dia[std::stod(fr)] = general;
    }
    const std::regex exponente(R"(FR\^(0\.[0-9]+) · [Pp])");
    for (const char* documento : {"README.md", "cli/README.md", "packaging/man/pluvenco-cli.1.scd",
                                  "packaging/man/pluvenco.1.scd", "python/pluvenco/__init__.py"}) {
        const std::string texto = Palabras(Fuente(documento));
        std::smatch m;
        ASSERT_TRUE(std::regex_search(texto, m, exponente)) << documento;
        double e = 0;
        const std::string cifras = m[1].str();
        std::from_chars(cifras.data(), cifras.data() + cifras.size(), e);
        for (const auto& [fr, lluvia] : dia) {
            EXPECT_NEAR(lluvia / 100, std::pow(fr, e), 1e-4 * lluvia / 100) << documento << " FR " << fr;
        }
        EXPECT_NE(texto.find("28^0.1 − t^0.1"), std::string::npos) << documento;
    }
}

}  // namespace
}  // namespace pluvenco::prueba
