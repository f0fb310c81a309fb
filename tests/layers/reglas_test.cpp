// The rules the front ends share are written once, in engine/: no source
// outside it spells a shape's name, caption or report wording as a literal,
// lists the orders' names, writes a block limit as a number or holds a
// refusal's text of the core. The names and texts come from the core's own
// tables, so a new shape or refusal is checked as soon as it is added.
//
// Outside the check: engine/ itself, the tests and benchmarks, the
// documents (README files, manual pages, docs/), Python's package and type
// stub (.py, .pyi, checked against the module by the Python suite), and the
// help texts, which describe the rules to a reader and are written as raw
// string literals (pluvenco-cli --help): those are skipped with the
// comments. So are the Qt object names of the window's widgets
// (setObjectName("Chicago")): identifiers its tests find them by, never
// shown.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "formas.h"
#include "limites.h"
#include "parametros.h"
#include "rechazos.h"

namespace {

using namespace pluvenco;
namespace fs = std::filesystem;

// What a source holds outside its comments: its ordinary string literals
// (adjacent ones joined, as the compiler joins them; \" read as ") and the
// code between them. Raw string literals, character literals and object
// names are left out.
struct Fuente {
    std::vector<std::string> literales;
    std::string codigo;
};

std::size_t SaltarBlancosYComentarios(const std::string& t, std::size_t i) {
    while (i < t.size()) {
        if (std::isspace(static_cast<unsigned char>(t[i]))) {
            ++i;
        } else if (t.compare(i, 2, "//") == 0) {
            i = t.find('\n', i);
            if (i == std::string::npos) return t.size();
        } else if (t.compare(i, 2, "/*") == 0) {
            i = t.find("*/", i + 2);
            if (i == std::string::npos) return t.size();
            i += 2;
        } else {
            break;
        }
    }
    return i;
}

bool EmpiezaIdentificador(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Whether the literal that follows `codigo` names a Qt object.
bool EsNombreDeObjeto(const std::string& codigo) {
    std::string sinBlancos;
    for (const char c : codigo.substr(codigo.size() - std::min<std::size_t>(codigo.size(), 80))) {
        if (!std::isspace(static_cast<unsigned char>(c))) sinBlancos += c;
    }
    return sinBlancos.ends_with("setObjectName(") || sinBlancos.ends_with("setObjectName(QStringLiteral(");
}

Fuente Leer(const std::string& t) {
    Fuente f;
    std::size_t i = 0;
    while (i < t.size()) {
        const std::size_t tras = SaltarBlancosYComentarios(t, i);
        if (tras != i) {
            f.codigo += ' ';
            i = tras;
            continue;
        }
        const char c = t[i];
        // A raw string: R"delim( ... )delim", with an encoding prefix or none.
        if (c == 'R' && i + 1 < t.size() && t[i + 1] == '"' && (i == 0 || !EmpiezaIdentificador(t[i - 1]) ||
                                                               t[i - 1] == '8' || t[i - 1] == 'u' ||
                                                               t[i - 1] == 'U' || t[i - 1] == 'L')) {
            const std::size_t abre = t.find('(', i + 2);
            const std::string cierre = ")" + t.substr(i + 2, abre - i - 2) + "\"";
            const std::size_t fin = t.find(cierre, abre);
            i = fin == std::string::npos ? t.size() : fin + cierre.size();
            continue;
        }
        if (c == '\'') {
            // A digit separator (1'000) is no character literal.
            if (i > 0 && std::isxdigit(static_cast<unsigned char>(t[i - 1]))) {
                ++i;
                continue;
            }
            for (++i; i < t.size() && t[i] != '\''; ++i) {
                if (t[i] == '\\') ++i;
            }
            ++i;
            continue;
        }
        if (c != '"') {
            f.codigo += c;
            ++i;
            continue;
        }
        std::string literal;
        while (i < t.size() && t[i] == '"') {
            for (++i; i < t.size() && t[i] != '"'; ++i) {
                if (t[i] == '\\' && i + 1 < t.size()) {
                    ++i;
                    if (t[i] != '"' && t[i] != '\\') literal += '\\';
                }
                literal += t[i];
            }
            i = SaltarBlancosYComentarios(t, i + 1);
        }
        if (!EsNombreDeObjeto(f.codigo)) f.literales.push_back(literal);
        f.codigo += " \"\" ";
    }
    return f;
}

std::string Minusculas(std::string t) {
    for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return t;
}

// Whether `palabra` stands whole in `texto`: not inside a longer name
// ("scs-i" in "scs-ii", "general" in "general-media").
bool PalabraEntera(const std::string& texto, const std::string& palabra) {
    const auto parte = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-'; };
    for (std::size_t i = texto.find(palabra); i != std::string::npos; i = texto.find(palabra, i + 1)) {
        const bool antes = i == 0 || !parte(texto[i - 1]);
        const std::size_t fin = i + palabra.size();
        if (antes && (fin == texto.size() || !parte(texto[fin]))) return true;
    }
    return false;
}

// What the core's tables say that no other source may say again.
struct Reglas {
    std::set<std::string> palabrasForma;   // names, captions, report words
    std::set<std::string> nombresOrden;
    std::vector<std::string> textosRechazo;
    std::set<std::string> limites;
};

Reglas LeerReglas() {
    Reglas r;
    for (const FichaForma& ficha : kFormas) {
        for (const std::string_view palabra : {ficha.nombre, ficha.rotulo, ficha.informe, ficha.frase}) {
            r.palabrasForma.emplace(palabra);
        }
        r.nombresOrden.emplace(ficha.nombre);
    }
    r.palabrasForma.emplace(kRotuloScs);
    for (const FichaRechazo& ficha : kRechazos) {
        // The words between the marks that frame them, up to a number such
        // as the window's limit of blocks.
        std::string texto(ficha.texto);
        texto = texto.substr(texto.find('!') + 1);
        texto = texto.substr(0, texto.rfind("¡"));
        texto = texto.substr(0, texto.find_first_of("0123456789"));
        while (!texto.empty() && texto.back() == ' ') texto.pop_back();
        r.textosRechazo.push_back(texto);
    }
    // The words of the SCS refusal before the order's name and between it
    // and the duration's name (what follows, " debe ser ", is no rule's own).
    const std::string scs = TextoScsNo24Horas(Orden::ScsII, "\x01");
    const std::string nombre(NombreOrden(Orden::ScsII));
    const std::size_t enNombre = scs.find(nombre), enCampo = scs.find('\x01');
    r.textosRechazo.push_back(scs.substr(0, enNombre));
    r.textosRechazo.push_back(scs.substr(enNombre + nombre.size(), enCampo - enNombre - nombre.size()));
    r.limites = {std::to_string(kMaxIntervalos), std::to_string(kMaxIntervalosGuiones)};
    return r;
}

// Every fault of one source, as "<path>: <what>".
std::vector<std::string> Faltas(const std::string& ruta, const Fuente& f, const Reglas& r) {
    std::vector<std::string> faltas;
    for (const std::string& literal : f.literales) {
        if (r.palabrasForma.contains(literal)) {
            faltas.push_back(ruta + ": the shape's word \"" + literal + "\" (formas.h)");
        }
        const std::string bajo = Minusculas(literal);
        int nombres = 0;
        for (const std::string& nombre : r.nombresOrden) nombres += PalabraEntera(bajo, nombre);
        if (nombres >= 2) faltas.push_back(ruta + ": a list of the orders' names in \"" + literal + "\" (ListaOrdenes)");
        for (const std::string& texto : r.textosRechazo) {
            if (texto.size() >= 8 && literal.find(texto) != std::string::npos) {
                faltas.push_back(ruta + ": the refusal's text \"" + texto + "\" (rechazos.h)");
            }
        }
    }
    std::string numero;
    for (const char c : f.codigo + ' ') {
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.') {
            numero += c;
            continue;
        }
        if (r.limites.contains(numero)) faltas.push_back(ruta + ": the block limit " + numero + " (limites.h)");
        numero.clear();
    }
    return faltas;
}

TEST(Reglas, NingunFrontalRepiteUnaReglaDelNucleo) {
    const fs::path raiz = PLUVENCO_FUENTES;
    const Reglas reglas = LeerReglas();
    std::vector<std::string> faltas;
    int fuentes = 0;
    for (const char* carpeta : {"app", "batch", "chart", "cli", "encoding", "files", "output", "python", "qt_painter", "ui", "ui_adapter"}) {
        if (!fs::is_directory(raiz / carpeta)) continue;
        for (const auto& entrada : fs::recursive_directory_iterator(raiz / carpeta)) {
            const std::string extension = entrada.path().extension().string();
            if (extension != ".cpp" && extension != ".h") continue;
            std::ifstream archivo(entrada.path(), std::ios::binary);
            std::stringstream texto;
            texto << archivo.rdbuf();
            for (std::string& falta :
                 Faltas(fs::relative(entrada.path(), raiz).string(), Leer(texto.str()), reglas)) {
                faltas.push_back(std::move(falta));
            }
            ++fuentes;
        }
    }
    EXPECT_GT(fuentes, 0) << "no sources under " << raiz;
    for (const std::string& falta : faltas) ADD_FAILURE() << falta;
}

// The reading of the sources the check relies on: a fault it would miss or
// a document it would take for code makes the check above worthless.
TEST(Reglas, LaLecturaSeparaLiteralesComentariosYAyuda) {
    const Reglas reglas = LeerReglas();
    struct Caso {
        const char* fuente;
        bool falta;
    };
    const Caso casos[] = {
        {R"(auto o = Buscar("scs-ii");)", true},
        {R"(Boton(QStringLiteral("General &Media"));)", true},
        {R"(Error("--order vale general, centrada, "
                  "general-media o chicago");)", true},
        {R"(Error("peak solo vale con order=\"general\" u order=\"chicago\"");)", true},
        {R"(return " !FALTAN VALORES¡ ";)", true},
        {R"(auto m = "las tormentas SCS (" + n;)", true},
        {"p.maxIntervalos = 5000;", true},
        {"constexpr int kMax = 150;", true},
        {"int x = 1500; double y = 150.5; int k150 = 0;", false},
        {R"(// "general, centrada o chicago" y 5000 bloques)", false},
        {R"(/* "scs-ii" */ int a = 0;)", false},
        {"const char* kAyuda = R\"AYUDA(--order general, centrada o chicago; 5000 bloques)AYUDA\";", false},
        {R"(Error("formato general de número");)", false},
        {R"(Orden o = OrdenDeNombre(texto); char c = '"';)", false},
        {R"(chicago_->setObjectName(QStringLiteral("Chicago"));)", false},
        {R"(chicago_->setText(QStringLiteral("Chicago"));)", true},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(!Faltas("x.cpp", Leer(c.fuente), reglas).empty(), c.falta) << c.fuente;
    }
}

}  // namespace
