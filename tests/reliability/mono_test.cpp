// A seeded monkey on the main window. Thousands of random user actions
// (ordinary and hostile text typed or pasted into the eight fields, the
// distribution and curve-type buttons, New, both saves through the dialog
// seam, the Help window) with the window's state checked after every one
// against a model kept here: the storm accepted last, what each saved file
// must hold, which messages are due. A failure prints the seed, the number
// of the action and the actions before it; PLUVENCO_SEMILLA and
// PLUVENCO_ACCIONES repeat the same run.

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTimer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "con_asan.h"
#ifdef PLUVENCO_CON_ASAN
#include <sanitizer/common_interface_defs.h>
#endif

#include "apoyo_ventana.h"
#include "ayuda.h"
#include "calculo.h"
#include "carpeta_temporal.h"
#include "conversiones.h"
#include "dialogo_forma.h"
#include "formato_numero.h"
#include "limites.h"
#include "tabla_bloques_ventana.h"
#include "texto_forma.h"
#include "grafico_widget.h"
#include "informe.h"
#include "mensajes.h"
#include "serie_swmm.h"

namespace pluvenco::prueba {
namespace {

// Seed used when PLUVENCO_SEMILLA is unset or empty.
constexpr std::uint64_t kSemillaPorDefecto = 20240611;
// Split between the two regional settings, so by default each half runs 5000 actions.
constexpr std::uint64_t kAccionesPorDefecto = 10000;

// An unset or empty variable gives the default quietly; text that is not wholly a whole number,
// such as "12x", "-3" or one past 64 bits, records a non-fatal failure and also falls back to the
// default, so the run still goes on.
std::uint64_t NumeroDelEntorno(const char* nombre, std::uint64_t porDefecto) {
    const char* texto = std::getenv(nombre);
    if (texto == nullptr || *texto == '\0') return porDefecto;
    const char* fin = texto + std::strlen(texto);
    std::uint64_t valor = 0;
    const auto [p, ec] = std::from_chars(texto, fin, valor);
    if (ec != std::errc{} || p != fin) {
        ADD_FAILURE() << nombre << " is not a whole number: " << texto;
        return porDefecto;
    }
    return valor;
}

// Shortest text that reads back as the same double, so a failure shows the exact value compared:
// 0.1 + 0.2 prints as 0.30000000000000004, not 0.3.
std::string Num(double valor) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, valor);
    return std::string(buf, r.ptr);
}

// Bit comparison, unlike ==: a NaN matches a NaN with the same bits, and 0.0 differs from -0.0, so
// a change in the sign of a zero is caught too.
bool MismosBits(double x, double y) {
    return std::bit_cast<std::uint64_t>(x) == std::bit_cast<std::uint64_t>(y);
}

// The first field in which two storms differ, or "" when they are the same.
std::string Diferencia(const TormentaVentana& x, const TormentaVentana& y) {
    if (x.Duracion != y.Duracion) return "Duracion";
    if (x.CurvaDGC != y.CurvaDGC) return "CurvaDGC";
    if (!MismosBits(x.DeltaT, y.DeltaT)) return "DeltaT";
    if (!MismosBits(x.P24, y.P24)) return "P24";
    if (!MismosBits(x.FR, y.FR)) return "FR";
    // Both sizes are checked before the loop, which indexes y with positions taken from x.
    if (x.Incremento.size() != y.Incremento.size()) return "Incremento.size()";
    if (x.Hietograma.size() != y.Hietograma.size()) return "Hietograma.size()";
    for (std::size_t k = 0; k < x.Incremento.size(); ++k) {
        if (!MismosBits(x.Incremento[k], y.Incremento[k])) return "Incremento[" + std::to_string(k) + "]";
        if (!MismosBits(x.Hietograma[k], y.Hietograma[k])) return "Hietograma[" + std::to_string(k) + "]";
    }
    if (!MismosBits(x.Maximo, y.Maximo)) return "Maximo";
    if (x.NumIntervalos != y.NumIntervalos) return "NumIntervalos";
    if (x.HayError != y.HayError) return "HayError";
    if (!MismosBits(x.Cociente, y.Cociente)) return "Cociente";
    return "";
}

// The window's storm as the writers take it: its first NumIntervalos blocks.
TormentaCalculada ComoCalculada(const TormentaVentana& t) {
    // Copies the curve, its two DGC values, the step and the depth top; the fields of
    // TormentaCalculada not set here keep their defaults.
    TormentaCalculada c;
    c.duracion = t.Duracion;
    c.relacion.dgc = t.CurvaDGC;
    c.relacion.P24 = t.P24;
    c.relacion.FR = t.FR;
    c.paso = t.DeltaT;
    // A negative count copies no blocks, and the min with each vector's size keeps the copy inside
    // it: NumIntervalos 5 over 3 stored blocks copies 3.
    const auto n = static_cast<std::size_t>(std::max(t.NumIntervalos, 0));
    c.calculados.assign(t.Incremento.begin(), t.Incremento.begin() + static_cast<std::ptrdiff_t>(std::min(n, t.Incremento.size())));
    c.hietograma.assign(t.Hietograma.begin(), t.Hietograma.begin() + static_cast<std::ptrdiff_t>(std::min(n, t.Hietograma.size())));
    c.topeProfundidad = t.Maximo;
    return c;
}

// The first figure in which the storm kept for saving differs from the
// window's storm as it stood when that storm was accepted, or "".
std::string DiferenciaGuardada(const TormentaCalculada& x, const TormentaVentana& y) {
    if (x.duracion != y.Duracion) return "duracion";
    if (x.relacion.dgc != y.CurvaDGC) return "relacion.dgc";
    if (!MismosBits(x.paso, y.DeltaT)) return "paso";
    if (!MismosBits(x.relacion.P24, y.P24)) return "relacion.P24";
    if (!MismosBits(x.relacion.FR, y.FR)) return "relacion.FR";
    // The saved block count must equal the accepted NumIntervalos before the loop below walks the
    // saved blocks.
    if (x.Bloques() != y.NumIntervalos) return "Bloques()";
    // pasoAcortado must hold exactly when the quotient is below the block count, that is when ceil
    // rounded a fraction up: 100 / 30 = 3.33 gives 4 blocks and a shortened step, 90 / 30 = 3
    // gives 3 blocks and none.
    if (x.pasoAcortado != (y.Cociente < y.NumIntervalos)) return "pasoAcortado";
    for (std::size_t k = 0; k < x.calculados.size(); ++k) {
        if (!MismosBits(x.calculados[k], y.Incremento[k])) return "calculados[" + std::to_string(k) + "]";
        if (!MismosBits(x.hietograma[k], y.Hietograma[k])) return "hietograma[" + std::to_string(k) + "]";
    }
    if (!MismosBits(x.topeProfundidad, y.Maximo)) return "topeProfundidad";
    return "";
}

// A text as it can be printed in a failure: control characters escaped,
// long texts cut, with their length.
std::string Mostrable(const QString& texto) {
    std::string s;
    const QString corto = texto.left(48);
    for (const QChar ch : corto) {
        const char16_t u = ch.unicode();
        if (u == '"' || u == '\\') {
            s += '\\';
            s += static_cast<char>(u);
        } else if (u >= 0x20 && u < 0x7F) {
            s += static_cast<char>(u);
        } else {
            char buf[16];
            // The code of one UTF-16 unit in hex, so a character outside the basic plane prints as
            // its two surrogate halves.
            const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<unsigned>(u), 16);
            s += "\\u{" + std::string(buf, r.ptr) + "}";
        }
    }
    std::string resultado = "\"" + s + "\"";
    // The length counts UTF-16 units: 40000 nines print 48 of them followed by "...(40000 chars)".
    if (texto.size() > corto.size()) resultado += "...(" + std::to_string(texto.size()) + " chars)";
    return resultado;
}

// Files: CR LF line ends only, the last line included.
std::string FallosDeFinesDeLinea(const std::string& bytes) {
    // An empty file, or one of a single byte, fails here too.
    if (bytes.size() < 2 || bytes.compare(bytes.size() - 2, 2, "\r\n") != 0)
        return "the file does not end in CR LF";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Every LF must follow a CR and every CR must precede an LF; the first byte breaking
        // either rule is reported by its offset.
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r'))
            return "LF without CR at byte " + std::to_string(i);
        if (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))
            return "CR without LF at byte " + std::to_string(i);
    }
    return "";
}

// Splits at each CR LF; bytes after the last one are dropped, which FallosDeFinesDeLinea reports
// on its own.
std::vector<std::string> Lineas(const std::string& bytes) {
    std::vector<std::string> lineas;
    std::size_t inicio = 0;
    for (std::size_t fin; (fin = bytes.find("\r\n", inicio)) != std::string::npos; inicio = fin + 2)
        lineas.push_back(bytes.substr(inicio, fin - inicio));
    return lineas;
}

// Only spaces split, tabs stay inside words; leading, trailing and repeated spaces give no empty
// words, so "  1  2 " yields "1" and "2".
std::vector<std::string> Palabras(const std::string& linea) {
    std::vector<std::string> palabras;
    std::size_t i = 0;
    while (i < linea.size()) {
        while (i < linea.size() && linea[i] == ' ') ++i;
        const std::size_t inicio = i;
        while (i < linea.size() && linea[i] != ' ') ++i;
        if (i > inicio) palabras.push_back(linea.substr(inicio, i - inicio));
    }
    return palabras;
}

// A number written by a result file; the decimal separator given is read
// as the full stop.
std::optional<double> LeerEscrito(std::string texto, char separador) {
    // Every separator becomes a full stop, so with ',' the text "12,5" reads 12.5; from_chars must
    // consume the whole text or nothing is returned.
    std::replace(texto.begin(), texto.end(), separador, '.');
    double valor = 0;
    const auto [p, ec] = std::from_chars(texto.data(), texto.data() + texto.size(), valor);
    if (ec != std::errc{} || p != texto.data() + texto.size()) return std::nullopt;
    return valor;
}

// The absolute allowance covers the rounding of the written figure (0.005 for two decimals) and
// the relative 1e-12 keeps huge depths comparable.
bool Cerca(double escrito, double valor, double paso) {
    return std::fabs(escrito - valor) <= paso + 1e-12 * std::fabs(valor);
}

// The depth after t minutes, worked out here from the two relations as the
// program describes them, to check that the blocks add up to it.
double ProfundidadEsperada(const TormentaVentana& t, const TextosParametros& textos,
                           const ConfiguracionRegional& regional, double minutos) {
    // DGC relation with t in hours and K = 28^0.1: depth = P24/24 · FR^((K − t^0.1)/(K − 1)) · t.
    // At one hour the exponent is 1, so P24 = 100 and FR = 10 give 41.67.
    const double horas = minutos / 60;
    if (t.CurvaDGC) {
        const double K = std::pow(28.0, 0.1);
        return t.P24 / 24 * std::pow(t.FR, (K - std::pow(horas, 0.1)) / (K - 1)) * horas;
    }
    // Typical relation: the parameters come from the texts saved with the storm, an unreadable one
    // counts as 0, and depth = c / (t^a + b)^d · hours with t in minutes; a = 1, b = 0, d = -1
    // gives c · t · t / 60.
    auto valor = [&](const std::string& s) { return LeerNumeroRegional(s, regional).value_or(0.0); };
    const double a = valor(textos.a), b = valor(textos.b), c = valor(textos.c), d = valor(textos.d);
    return c / std::pow(std::pow(minutos, a) + b, d) * horas;
}

// The window fixture has a member named Campo; the enum of the window
// services goes by this name inside it.
using CampoVentana = ::pluvenco::Campo;

// A crash never reaches the test's own report, so while a run goes on the
// way to repeat it and the last actions are kept here, and written to
// standard error by a handler of the fatal signals (or, under the
// sanitizers, by their death callback, which runs before they end the process).
const std::string* gRepetir = nullptr;
// Both point at locals of Correr while an AvisoDeCaida lives and are null otherwise, in which case
// the handlers print nothing.
const std::deque<std::string>* gUltimas = nullptr;

// Goes straight to descriptor 2 with write and loops over short writes; an error or a zero-length
// write ends it silently.
void EscribirError(const std::string& texto) {
    const char* p = texto.data();
    std::size_t quedan = texto.size();
    while (quedan > 0) {
        const ssize_t n = ::write(2, p, quedan);
        if (n <= 0) return;
        p += n;
        quedan -= static_cast<std::size_t>(n);
    }
}

// C linkage lets it be passed to the sanitizer runtime as the death callback and called from the
// signal handler.
extern "C" void ContarAlMorir() {
    if (gRepetir == nullptr || gUltimas == nullptr) return;
    EscribirError("\nMonkey run ended by a crash. " + *gRepetir + "\nLast actions:\n");
    for (const auto& accion : *gUltimas) EscribirError("  " + accion + "\n");
}

// After the report the default action is restored and the same signal raised again, so the process
// still ends by that signal.
extern "C" void AlMorir(int senal) {
    ContarAlMorir();
    std::signal(senal, SIG_DFL);
    std::raise(senal);
}

// Installs the crash report for the length of one run.
class AvisoDeCaida {
public:
    // Only pointers are kept, so both strings must outlive this object; Correr declares them
    // before it.
    AvisoDeCaida(const std::string& repetir, const std::deque<std::string>& ultimas) {
        gRepetir = &repetir;
        gUltimas = &ultimas;
        std::signal(SIGABRT, AlMorir);
#ifdef PLUVENCO_CON_ASAN
        // The sanitizers handle the other fatal signals themselves and report first.
        __sanitizer_set_death_callback(ContarAlMorir);
#else
        // Without the sanitizers this handler also takes the crash signals.
        for (int senal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL}) std::signal(senal, AlMorir);
#endif
    }
    // The handlers go back to SIG_DFL, not to whatever was installed before the constructor ran.
    ~AvisoDeCaida() {
        std::signal(SIGABRT, SIG_DFL);
#ifdef PLUVENCO_CON_ASAN
        __sanitizer_set_death_callback(nullptr);
#else
        for (int senal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL}) std::signal(senal, SIG_DFL);
#endif
        gRepetir = nullptr;
        gUltimas = nullptr;
    }
    // Not copyable: each copy would reset the globals and the handlers again when destroyed.
    AvisoDeCaida(const AvisoDeCaida&) = delete;
    AvisoDeCaida& operator=(const AvisoDeCaida&) = delete;
};

// The answer given to a save dialog: a plain name, cancel, a path inside a missing folder, or the
// folder carpeta.dat that each run creates.
enum class Destino { Nombre, Cancelar, CarpetaInexistente, EsCarpeta };

// Drives one window with random actions, keeps a model of what it must show and save, and checks
// the two against each other after every action.
class MonoPrueba : public VentanaPrueba {
protected:
    // Empty on purpose so the fixture builds no window; Correr builds one for each regional
    // setting.
    void SetUp() override {}  // each run builds its own window

    // Runs `acciones` random actions on a new window with these settings.
    void Correr(const ConfiguracionRegional& regional, std::uint64_t semilla, std::uint64_t acciones) {
        Crear(regional);
        Mostrar();
        if (HasFatalFailure()) return;
        regional_ = regional;
        // The first character of the decimal separator, or a full stop when the settings give
        // none.
        sep_ = regional.separadorDecimal.empty() ? '.' : regional.separadorDecimal[0];
        azar_.seed(semilla);
        modelo_ = {};
        // A fresh folder for each run, holding a directory named carpeta.dat as the target that is
        // a folder.
        carpeta_ = std::make_unique<CarpetaTemporal>();
        ASSERT_EQ(::mkdir((*carpeta_ / "carpeta.dat").c_str(), 0755), 0);
        opciones_.clear();
        aceptadas_ = rechazadas_ = guardadas_ = fallidas_ = 0;
        // The buttons in order, so index 0 is Option1; AccionDistribuir picks by this index and
        // ComprobarBloques treats index 0 as the General order.
        for (auto* boton : {"Option1", "Option2", "Option3"})
            opciones_.push_back(Control<QRadioButton>(boton));
        ultimas_.clear();

        // Names the test's whole seed and total actions, not this half's, since the test derives
        // both halves from them.
        const std::string repetir = "Repeat with PLUVENCO_SEMILLA=" + std::to_string(semilla_) +
                                    " PLUVENCO_ACCIONES=" + std::to_string(accionesTotales_) +
                                    " (decimal separator '" + regional.separadorDecimal + "')";
        // The crash report covers only the loop; its destructor removes it before the summary.
        const AvisoDeCaida aviso(repetir, ultimas_);
        const auto inicio = std::chrono::steady_clock::now();
        for (std::uint64_t i = 0; i < acciones; ++i) {
            indice_ = i;
            UnaAccion();
            ComprobarEstado();
            // Every 16 actions pending events run, so timers and deferred paints get their turn
            // without paying for it on every action.
            if (i % 16 == 15) QCoreApplication::processEvents();
            // Every 500 actions the whole window is painted into an image, which must not come
            // back null.
            if (i % 500 == 499) {
                const QImage imagen = ventana_->grab().toImage();
                Exigir(!imagen.isNull(), "the window could not be painted");
            }
            // Checks gathered by Exigir stop the run at the first action that broke one; the
            // report lists the last 30 actions and every failed check, and FAIL returns from
            // Correr.
            if (!fallos_.empty()) {
                std::string informe = "Monkey run failed at action " + std::to_string(i) + " of " +
                                      std::to_string(acciones) + ". " + repetir + "\nLast actions:\n";
                for (const auto& a : ultimas_) informe += "  " + a + "\n";
                informe += "Failed checks:\n";
                for (const auto& f : fallos_) informe += "  " + f + "\n";
                FAIL() << informe;
            }
        }
        const double segundos =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
        std::printf("[ monkey   ] %llu actions, separator '%s', seed %llu: %.1f s; %d runs accepted, "
                    "%d rejected, %d files saved, %d failed saves\n",
                    static_cast<unsigned long long>(acciones), regional.separadorDecimal.c_str(),
                    static_cast<unsigned long long>(semilla), segundos, aceptadas_, rechazadas_,
                    guardadas_, fallidas_);
        // The run reached the deep states it is meant to explore.
        if (acciones >= 1000) {
            EXPECT_GT(aceptadas_, static_cast<int>(acciones / 100));
            EXPECT_GT(rechazadas_, static_cast<int>(acciones / 100));
            EXPECT_GT(guardadas_, static_cast<int>(acciones / 100));
        }
        // The folder goes first, then the window, and pending deleteLater calls are run so its
        // widgets are gone before the next run builds another.
        carpeta_.reset();
        ventana_.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Set by the test body before each Correr and used only in the repeat line.
    std::uint64_t semilla_ = 0;
    std::uint64_t accionesTotales_ = 0;

private:
    // What the window must show and save: the last accepted storm with its texts and shape, the
    // curve type, whether Help is open, each command's last path, the messages due so far and the
    // bytes of each saved file.
    struct Modelo {
        TormentaVentana aceptada;
        TextosParametros textos;
        Forma forma;   // the shape of the last accepted storm
        bool curvaDGC = false;
        bool ayudaAbierta = false;
        QString rutaInforme;  // the path each save command chose last
        QString rutaSWMM;
        // Messages the window should have shown so far; every action that expects one adds to it
        // or resyncs it.
        std::size_t mensajes = 0;
        std::map<std::string, std::string> archivos;  // name in the folder -> bytes
        // The curve and the texts of its fields of the storm on screen; none
        // before the first storm and after New. The saves are offered while
        // the fields hold them.
        std::optional<std::pair<bool, std::vector<QString>>> enPantalla;
    };

    // A broken check is only recorded, so one action can report several and the run stops after
    // it.
    void Exigir(bool cumple, const std::string& que) {
        if (!cumple) fallos_.push_back(que);
    }
    // Keeps the last 30 actions, each tagged with its index in the run.
    void Anotar(std::string accion) {
        ultimas_.push_back("#" + std::to_string(indice_) + " " + std::move(accion));
        if (ultimas_.size() > 30) ultimas_.pop_front();
    }

    // Azar draws from both ends inclusive, Real from [desde, hasta), and Moneda is true with the
    // given probability.
    int Azar(int desde, int hasta) { return std::uniform_int_distribution<int>(desde, hasta)(azar_); }
    double Real(double desde, double hasta) {
        return std::uniform_real_distribution<double>(desde, hasta)(azar_);
    }
    bool Moneda(double probabilidad) { return Real(0, 1) < probabilidad; }

    // ---- Texts --------------------------------------------------------------

    QString Decimal(double valor, int decimales) {
        // Fixed notation with the given decimals: 12.5 with 2 becomes "12.50", then "12,50" under
        // comma settings most of the time.
        char buf[64];
        const auto r = std::to_chars(buf, buf + sizeof buf, valor, std::chars_format::fixed, decimales);
        std::string s(buf, r.ptr);
        // Mostly the separator of the settings, now and then the other one.
        const char sep = Moneda(0.85) ? sep_ : (sep_ == '.' ? ',' : '.');
        std::replace(s.begin(), s.end(), '.', sep);
        return QString::fromStdString(s);
    }

    // A plausible value for the field, now and then just out of its range.
    QString Bueno(CampoVentana campo) {
        // The ranges reach past the checks on purpose: steps from 1438 to 1442 around 1440,
        // durations up to 5200 past 5000, rainfall up to 520 past 500, factors up to 13.5 past 13,
        // and negative values for a to d.
        switch (campo) {
            case CampoVentana::paso: {
                static constexpr int pasos[] = {1, 2, 5, 10, 15, 20, 30, 60};
                if (Moneda(0.6)) return QString::number(pasos[Azar(0, 7)]);
                if (Moneda(0.1)) return QString::number(Azar(1438, 1442));
                return Decimal(Real(0.5, 120), Azar(0, 3));
            }
            case CampoVentana::duracion:
                if (Moneda(0.8)) return QString::number(Azar(2, 720));
                return Decimal(Real(720, 5200), Azar(0, 1));
            case CampoVentana::p24: return Decimal(Real(0, 520), Azar(0, 2));
            case CampoVentana::fr: return Decimal(Real(0, 13.5), Azar(0, 2));
            case CampoVentana::a: return Decimal(Real(-0.2, 1.3), 3);
            case CampoVentana::b: return Decimal(Real(-1, 30), 2);
            case CampoVentana::c: return Decimal(Real(-50, 3000), 1);
            case CampoVentana::d: return Decimal(Real(-0.1, 1.1), 3);
        }
        // Reached only for a value outside the enum; gives an empty text.
        return {};
    }

    QString Hostil() {
        // Built once on the first call and shared by both runs: overflowing and underflowing
        // exponents, hex and octal prefixes, both grouping styles, special float words, values on
        // the limits of the checks, digits of other scripts, control characters and very long
        // texts.
        static const std::vector<QString> textos = [] {
            std::vector<QString> t;
            for (const char* s :
                 {"", " ", "1e999", "-1e999", "1e-999", "1e+2147483648", "1E99999999999999999999",
                  "1e-99999999999999999999", "&HFFFFFFFF", "&hffff", "&H", "&O777", "&O8", "&o17",
                  "&HFFFFFFFFFFFFFFFFFFFFFFFFFFFF", "&H-1", "-0", "+0", "-0.0", "0.", ".", "-", "+",
                  "e5", ".e1", "1e", "1e+", "NaN", "nan", "-nan", "inf", "INF", "Infinity",
                  "Infinito", "-Infinito", "1.#INF", "1.#QNAN", "0x1p4", "1_000", "1'000",
                  "1 000 000", "1.000,5", "1,000.5", ",5", "1,5,3", "2,5e1", "1.2.3", "--5", "+-5",
                  "60 min", "%s%n%x", "${HOME}", "'; DROP TABLE TormentaVentana;--", "<b>60</b>", "&",
                  "&&H10", "99999999999999999999", "32767.5", "32768", "-32769", "65536", "5000.5",
                  "4999.5", "0.5", "1.5", "2.5", "1440", "1440.000000001", "13", "13.0000000001",
                  "500", "500.0000001", "0.9999999999", "1e-320", "2.2250738585072014e-308",
                  "1.7976931348623157e308", "1.7976931348623159e308", "4.9e-324", "150", "151",
                  "1,7976931348623157e308"})
                t.push_back(QString::fromLatin1(s));
            for (const char* s : {"١٢٠", "６０", "60\u00A0", "\u22125", "ñandú", "lluvia☔",
                                  "🌧️60", "\u202E06", "\u200B60", "Ⅻ", "½", "٫5", "𝟔𝟎"})
                t.push_back(QString::fromUtf8(s));
            // Built with QChar(0) because a C string would end at the NUL.
            t.push_back(QStringLiteral("6") + QChar(0) + QStringLiteral("0"));
            for (const char* s : {"\r\n60", "6\n0", "6\t0", "\x01\x02\x7f", "\x1b[31m60", "\b\b9"})
                t.push_back(QString::fromLatin1(s));
            // A high surrogate with no low half after it.
            t.push_back(QString(QChar(0xD800)) + QStringLiteral("60"));
            // 40000 characters, past the 32767 a QLineEdit keeps by default, which AccionEscribir
            // checks by cutting the pasted text to that length.
            t.push_back(QString(40000, QLatin1Char('9')));
            t.push_back(QStringLiteral("1") + QString(400, QLatin1Char('0')));
            t.push_back(QStringLiteral("0.") + QString(5000, QLatin1Char('0')) + QStringLiteral("1"));
            t.push_back(QString(1000, QLatin1Char('-')));
            t.push_back(QString(2000, QLatin1Char('e')));
            t.push_back(QString(300, QLatin1Char('9')) + QStringLiteral("e-300"));
            // Non-ASCII and past the limit, so it is always pasted, never typed.
            t.push_back(QString(33000, QChar(0x00F1)));
            return t;
        }();
        return textos[static_cast<std::size_t>(Azar(0, static_cast<int>(textos.size()) - 1))];
    }

    QString Aleatorio() {
        // Each pick is one UTF-16 unit, so the emoji can contribute just one half of its surrogate
        // pair.
        static const QString alfabeto = QString::fromUtf8("0123456789.,eE+-&HhOo x\t%ñ€😀");
        QString texto;
        // From 0 to 24 characters, the empty text included.
        const int largo = Azar(0, 24);
        for (int i = 0; i < largo; ++i) texto += alfabeto[Azar(0, static_cast<int>(alfabeto.size()) - 1)];
        return texto;
    }

    QString TextoPara(CampoVentana campo) {
        // 55 in 100 plausible, 25 hostile, 10 random and 10 a plausible value followed by hostile
        // or random text.
        const int tipo = Azar(0, 99);
        if (tipo < 55) return Bueno(campo);
        if (tipo < 80) return Hostil();
        if (tipo < 90) return Aleatorio();
        return Bueno(campo) + (Moneda(0.5) ? Hostil() : Aleatorio());
    }

    // ---- Actions ------------------------------------------------------------

    struct DatosCampo {
        CampoVentana campo;
        const char* nombre;
    };
    // TextosCampos and the checks index by static_cast<size_t>(campo), so entry i must hold the
    // field whose enum value is i: ATd at 0, a to d at 4 to 7.
    static constexpr DatosCampo kCampos[] = {{CampoVentana::paso, "ATd"}, {CampoVentana::duracion, "DTd"},
                                             {CampoVentana::p24, "PDd"}, {CampoVentana::fr, "FRd"},
                                             {CampoVentana::a, "a"},     {CampoVentana::b, "b"},
                                             {CampoVentana::c, "c"},     {CampoVentana::d, "d"}};

    // The fields the user can reach with the current curve type.
    std::vector<DatosCampo> CamposVisibles() const {
        // Step and duration show with both curves; P24 and FR only with the DGC curve, a to d only
        // with the typical one.
        std::vector<DatosCampo> visibles;
        for (const auto& c : kCampos) {
            const bool dgc = c.campo == CampoVentana::p24 || c.campo == CampoVentana::fr;
            const bool tipica = c.campo == CampoVentana::a || c.campo == CampoVentana::b || c.campo == CampoVentana::c ||
                                c.campo == CampoVentana::d;
            if ((dgc && !modelo_.curvaDGC) || (tipica && modelo_.curvaDGC)) continue;
            visibles.push_back(c);
        }
        return visibles;
    }

    // The shortcut actions below need the main window active to receive key events.
    void ActivarPrincipal() { QApplication::setActiveWindow(ventana_.get()); }

    // The curve flag with the visible fields' texts, compared with the snapshot taken when a storm
    // was accepted.
    std::pair<bool, std::vector<QString>> DatosVisibles() const {
        std::vector<QString> textos;
        for (const auto& c : CamposVisibles()) textos.push_back(Campo(c.nombre)->text());
        return {modelo_.curvaDGC, textos};
    }
    // Offered only while a storm is on screen and the curve and visible fields match its snapshot
    // exactly: an edit withdraws the saves and typing the old text back offers them again.
    bool GuardarOfrecido() const { return modelo_.enPantalla && *modelo_.enPantalla == DatosVisibles(); }

    void UnaAccion() {
        // Out of 105: 38 typing, 8 full fill, 22 distribution, 7 curve type, 4 New, 15 saves, 6
        // Help, 3 shape and 2 table.
        const int tipo = Azar(0, 104);
        if (tipo < 38) AccionEscribir();
        else if (tipo < 46) AccionTormentaCompleta();
        else if (tipo < 68) AccionDistribuir(Azar(0, 2));
        else if (tipo < 75) AccionCurva(Moneda(0.5));
        else if (tipo < 79) AccionNuevo();
        else if (tipo < 94) AccionGuardar(Moneda(0.5));
        else if (tipo < 100) AccionAyuda();
        else if (tipo < 103) AccionForma();
        else AccionTabla();
    }

    void Teclear(QLineEdit* campo, const QString& texto, int modo) {
        switch (modo) {
            case 0:  // select all and type over it
                // The field is cleared first, so the keys land in an empty field.
                campo->clear();
                QTest::keyClicks(campo, texto);
                break;
            case 1:  // type at the end
                // Moves the cursor to the end without selecting, so the keys append.
                campo->end(false);
                QTest::keyClicks(campo, texto);
                break;
            case 2:  // paste over everything
                campo->setText(texto);
                break;
            default:  // paste at the cursor
                // insert replaces any selection and writes at the cursor, wherever earlier actions
                // left it.
                campo->insert(texto);
                break;
        }
    }

    // Whether the text can be typed key by key (printable ASCII, not too long).
    static bool Tecleable(const QString& texto) {
        // Over 40 characters or any character outside printable ASCII sends the text to a paste.
        if (texto.size() > 40) return false;
        return std::all_of(texto.begin(), texto.end(), [](QChar ch) {
            // QTest types only ASCII characters key by key.
            return ch.unicode() >= 0x20 && ch.unicode() < 0x7F;
        });
    }

    void AccionEscribir() {
        const auto visibles = CamposVisibles();
        const DatosCampo dc = visibles[static_cast<std::size_t>(Azar(0, static_cast<int>(visibles.size()) - 1))];
        const QString texto = TextoPara(dc.campo);
        int modo = Azar(0, 3);
        // Keeps the parity of the draw: type becomes paste and type-at-end becomes
        // paste-at-cursor.
        if (!Tecleable(texto)) modo = 2 + (modo % 2);
        static const char* const modos[] = {"type", "type at end", "paste", "paste at cursor"};
        Anotar(std::string(modos[modo]) + " " + Mostrable(texto) + " into " + dc.nombre);

        // Typing only edits text, so the storm taken here must come out unchanged.
        const auto antes = TextosCampos();
        const TormentaVentana tormenta = ventana_->EstadoTormenta();
        Teclear(Campo(dc.nombre), texto, modo);
        const auto despues = TextosCampos();
        // Only the chosen field may change; position i in both snapshots is the field of enum
        // value i.
        for (std::size_t i = 0; i < std::size(kCampos); ++i) {
            if (kCampos[i].campo != dc.campo)
                Exigir(antes[i] == despues[i], std::string("typing changed field ") + kCampos[i].nombre);
        }
        if (modo == 2) {
            // Only a full paste has a known result: setText keeps the first 32767 units, while
            // insert depends on cursor and selection.
            Exigir(despues[static_cast<std::size_t>(dc.campo)] == texto.left(32767),
                   "the pasted text is not in the field");
        }
        Exigir(Diferencia(tormenta, ventana_->EstadoTormenta()).empty(), "typing changed the storm");
    }

    // A value on or next to one of the limits of the checks.
    QString Limite(CampoVentana campo, int paso) {
        // Values on and next to the checks: with step 10 the durations are 1499, 1500, 1501, 10,
        // 11, 20, 4999, 5000, 5001 and 1500, and rainfall and factor sit on or just past 500 and
        // 13.
        switch (campo) {
            case CampoVentana::duracion: {
                const int duraciones[] = {150 * paso - 1, 150 * paso, 150 * paso + 1, paso, paso + 1,
                                          2 * paso, 4999, 5000, 5001, 1500};
                return QString::number(duraciones[Azar(0, 9)]);
            }
            case CampoVentana::p24: return QString::fromLatin1(Moneda(0.5) ? "500" : "500.5");
            case CampoVentana::fr: return QString::fromLatin1(Moneda(0.5) ? "13" : "13.01");
            default: return Bueno(campo);
        }
    }

    // The user fills every visible field with a sound value, then picks an
    // order; now and then the duration, rainfall or factor sit on a limit.
    void AccionTormentaCompleta() {
        std::string texto = "fill";
        // 1440 is the top of the allowed step range.
        static constexpr int pasos[] = {1, 2, 5, 10, 15, 20, 30, 1440};
        const int paso = pasos[Azar(0, 7)];
        // In three fills out of ten the step is one of these, so the durations of Limite line up
        // with it.
        const bool enLimite = Moneda(0.3);
        for (const auto& dc : CamposVisibles()) {
            QString valor = Bueno(dc.campo);
            if (enLimite && dc.campo == CampoVentana::paso) valor = QString::number(paso);
            else if (enLimite && Moneda(0.5)) valor = Limite(dc.campo, paso);
            // setText writes the value at once instead of typing it.
            Campo(dc.nombre)->setText(valor);
            texto += std::string(" ") + dc.nombre + "=" + Mostrable(valor);
        }
        Anotar(texto);
        // A fill always ends in a run with a random order.
        AccionDistribuir(Azar(0, 2));
    }

    std::vector<QString> TextosCampos() const {
        std::vector<QString> textos;
        for (const auto& dc : kCampos) textos.push_back(Campo(dc.nombre)->text());
        return textos;
    }
    // The nine chart labels, in the order used when comparing before and after a run.
    std::vector<QString> TextosEtiquetas() const {
        std::vector<QString> textos;
        for (const char* e : {"xx", "yy", "y1", "y2", "y3", "yint", "y1i", "y2i", "y3i"})
            textos.push_back(Texto(e));
        return textos;
    }

    void AccionDistribuir(int opcion) {
        QRadioButton* boton = opciones_[static_cast<std::size_t>(opcion)];
        // Three times in ten the button is pressed with Space instead of clicked.
        const bool conTecla = Moneda(0.3);
        Anotar(std::string(conTecla ? "space on " : "click ") + boton->objectName().toStdString());

        const auto campos = TextosCampos();
        auto texto = [&](CampoVentana c) { return campos[static_cast<std::size_t>(c)].toStdString(); };
        const TormentaVentana antes = ventana_->EstadoTormenta();
        const auto etiquetasAntes = TextosEtiquetas();
        // Snapshots from before the run, used to show that a refused run leaves chart and labels
        // alone.
        const std::size_t figurasAntes = ventana_->Grafico()->Grafico().Elementos().size();

        // What the fields read as, and which message, if any, must come.
        const double dt = LeerNumeroInicial(texto(CampoVentana::paso), regional_);
        const double dur = RedondearAlPar(LeerNumeroInicial(texto(CampoVentana::duracion), regional_));
        const double p24 = LeerNumeroInicial(texto(CampoVentana::p24), regional_);
        const double fr = LeerNumeroInicial(texto(CampoVentana::fr), regional_);
        std::optional<std::string_view> debido;
        // A field that reads as zero counts as missing, before any range is looked at.
        if (dur == 0 || dt == 0) debido = mensajes::kFaltanValores;
        else if (dur <= dt) debido = mensajes::kDuracionMenorQueDelta;
        else if (dt < 1 || dt > 1440) debido = mensajes::kDeltaIncorrecto;
        else if (fr < 0 || fr > 13) debido = mensajes::kFactorRegionalIncorrecto;
        else if (dur < 1 || dur > 5000) debido = mensajes::kDuracionIncorrecta;
        else if (p24 < 0 || p24 > 500) debido = mensajes::kLluviaIncorrecta;
        else if (std::ceil(dur / dt) > kMaxIntervalos) debido = mensajes::kDemasiadosIntervalos;

        if (conTecla) QTest::keyClick(boton, Qt::Key_Space);
        else Pulsar(boton->objectName().toLatin1().constData());

        const TormentaVentana& t = ventana_->EstadoTormenta();
        const auto despues = TextosCampos();
        const auto& mensajes = caja_->mensajes;
        // Accepted means no new message appeared during the run.
        const bool aceptada = mensajes.size() == modelo_.mensajes;
        Exigir(mensajes.size() <= modelo_.mensajes + 1, "more than one message for one run");
        if (!aceptada) {
            ++modelo_.mensajes;
            const std::string visto = mensajes.back().toStdString();
            // With no check due, only kCurvaNoEvaluable or kLluviaNegativa may appear, both coming
            // from the computed blocks.
            if (debido) {
                Exigir(visto == *debido, "message '" + visto + "', expected '" + std::string(*debido) + "'");
            } else {
                // Past the six checks only the computed blocks can refuse the storm.
                Exigir(visto == mensajes::kCurvaNoEvaluable || visto == mensajes::kLluviaNegativa,
                       "message '" + visto + "' after the six checks passed");
            }
        } else {
            Exigir(!debido, "accepted, but '" + std::string(debido.value_or("")) + "' was due");
        }

        // Every run, accepted or not, reads the four values and rewrites a..d.
        Exigir(MismosBits(t.P24, p24), "P24 " + Num(t.P24) + " is not the value read " + Num(p24));
        // These two are stored even when the run is refused.
        Exigir(MismosBits(t.FR, fr), "FR " + Num(t.FR) + " is not the value read " + Num(fr));
        // Duracion is a 16-bit integer: it takes the duration read only between -32768 and 32767
        // and otherwise keeps its previous value, so a duration of 40000 leaves it alone.
        const bool cabe = dur >= std::numeric_limits<std::int16_t>::min() &&
                          dur <= std::numeric_limits<std::int16_t>::max();
        Exigir(t.Duracion == (cabe ? static_cast<std::int16_t>(dur) : antes.Duracion), "Duracion");
        Exigir(t.HayError == !aceptada, "HayError");
        for (CampoVentana c : {CampoVentana::a, CampoVentana::b, CampoVentana::c, CampoVentana::d}) {
            // Each of a to d must hold the value read from its text, formatted again with the
            // regional settings.
            const std::string reescrito = FormatoGeneral(LeerNumeroInicial(texto(c), regional_), regional_);
            Exigir(despues[static_cast<std::size_t>(c)].toStdString() == reescrito,
                   "field " + std::string(kCampos[static_cast<std::size_t>(c)].nombre) + " holds " +
                       Mostrable(despues[static_cast<std::size_t>(c)]) + ", expected " + reescrito);
        }
        // DTd, PDd and FRd are never rewritten; ATd is checked separately below.
        for (CampoVentana c : {CampoVentana::duracion, CampoVentana::p24, CampoVentana::fr})
            Exigir(despues[static_cast<std::size_t>(c)] == campos[static_cast<std::size_t>(c)],
                   "a run rewrote DTd, PDd or FRd");

        if (!aceptada) {
            ComprobarRechazada(antes, t, dt, campos, despues, figurasAntes, etiquetasAntes);
            return;
        }

        ++aceptadas_;
        // A count outside 2 to kMaxIntervalos stops the checks here, before the loops index the
        // blocks with it.
        const int n = t.NumIntervalos;
        Exigir(n >= 2 && n <= kMaxIntervalos, "NumIntervalos " + std::to_string(n));
        if (n < 2 || n > kMaxIntervalos) return;
        Exigir(n == static_cast<int>(std::ceil(dur / dt)), "NumIntervalos is not ceil(D / step)");
        // The step is spread over the blocks: duration 100 with step 30 gives 4 blocks, so DeltaT
        // must become 25.
        Exigir(std::fabs(n * t.DeltaT - t.Duracion) <= 1e-9 * t.Duracion,
               "NumIntervalos x DeltaT = " + Num(n * t.DeltaT) + " but Duracion = " +
                   std::to_string(t.Duracion));
        Exigir(dt >= 1 && dt <= 1440 && fr >= 0 && fr <= 13 && p24 >= 0 && p24 <= 500 &&
                   t.Duracion >= 2 && t.Duracion <= 5000 && t.Duracion > dt,
               "accepted values out of range");
        // The quotient of the values read, compared with ==.
        Exigir(t.Cociente == dur / dt, "Cociente");
        // A fraction in the quotient means a shortened step that ATd must show; a whole quotient
        // keeps the step read bit for bit and leaves ATd untouched.
        const bool acortado = dur / dt > std::trunc(dur / dt);
        if (acortado) {
            Exigir(despues[0].toStdString() == FormatoGeneral(t.DeltaT, regional_),
                   "the shortened step is not in ATd: " + Mostrable(despues[0]));
        } else {
            Exigir(MismosBits(t.DeltaT, dt) && despues[0] == campos[0], "a whole step was changed");
        }

        // Texts taken after the run rewrote them, as the report will print them.
        const TextosParametros textos{despues[4].toStdString(), despues[5].toStdString(),
                                      despues[6].toStdString(), despues[7].toStdString()};
        ComprobarBloques(t, n, opcion, textos);
        ComprobarGrafico(t, n);

        modelo_.aceptada = t;
        modelo_.textos = textos;
        // The option index doubles as the Orden value, so option 0 is the order checked as
        // General.
        modelo_.forma = Forma{static_cast<Orden>(opcion), {}};
        modelo_.enPantalla = DatosVisibles();
    }

    // A refused run changes nothing but the four values it read.
    void ComprobarRechazada(const TormentaVentana& antes, const TormentaVentana& t, double dt, const std::vector<QString>& campos,
                            const std::vector<QString>& despues, std::size_t figurasAntes,
                            const std::vector<QString>& etiquetasAntes) {
        ++rechazadas_;
        Exigir(MismosBits(t.DeltaT, dt), "a rejected run left DeltaT " + Num(t.DeltaT));
        Exigir(despues[0] == campos[0], "a rejected run rewrote ATd");
        // A refusal may change only the four values read and HayError; blocks, Maximo,
        // NumIntervalos and Cociente stay as they were.
        TormentaVentana esperada = antes;
        esperada.DeltaT = t.DeltaT;
        esperada.Duracion = t.Duracion;
        esperada.P24 = t.P24;
        esperada.FR = t.FR;
        esperada.HayError = true;
        const std::string d = Diferencia(esperada, t);
        Exigir(d.empty(), "a rejected run changed " + d);
        // Bars and labels still show the previous storm.
        Exigir(ventana_->Grafico()->Grafico().Elementos().size() == figurasAntes,
               "a rejected run changed the chart");
        Exigir(TextosEtiquetas() == etiquetasAntes, "a rejected run changed the labels");
    }

    // An accepted storm's blocks: their total, every order a rearrangement,
    // and the depth top above the deepest.
    void ComprobarBloques(const TormentaVentana& t, int n, int opcion, const TextosParametros& textos) {
        // The blocks add up to the depth of the whole storm, in every order.
        double sumaI = 0, sumaH = 0, sumaAbs = 0, mayor = -std::numeric_limits<double>::infinity();
        std::vector<double> inc, hie;
        for (int k = 1; k <= n; ++k) {
            const double i = t.Incremento[static_cast<std::size_t>(k - 1)];
            const double h = t.Hietograma[static_cast<std::size_t>(k - 1)];
            // A finite depth is not enough: a block of 1e307 over a 1-minute step has intensity
            // 6e308, past the largest double.
            Exigir(std::isfinite(i) && std::isfinite(h) && std::isfinite(60 * h / t.DeltaT),
                   "block " + std::to_string(k) + ", its depth or its intensity, is not finite");
            sumaI += i;
            sumaH += h;
            sumaAbs += std::fabs(i);
            mayor = std::max(mayor, i);
            inc.push_back(i);
            hie.push_back(h);
        }
        // Rounding noise below a block may pass: with a largest block of 1000 the allowance is
        // 1e-6, so -1e-12 passes and -0.01 fails.
        double mayorAbs = 0;
        for (double i : inc) mayorAbs = std::max(mayorAbs, std::fabs(i));
        for (double i : inc) {
            Exigir(i >= -1e-9 * mayorAbs, "a storm with the negative block " + Num(i) + " was accepted");
        }
        // The tiny term keeps the allowance positive when every block is zero.
        const double tol = 1e-9 * sumaAbs + 1e-300;
        Exigir(std::fabs(sumaH - sumaI) <= tol,
               "the order changed the total: " + Num(sumaH) + " vs " + Num(sumaI));
        // Worked out at n × DeltaT, which equals the duration; skipped when the relation gives
        // infinity or NaN, as a negative base under a fractional power does.
        const double total = ProfundidadEsperada(t, textos, regional_, n * t.DeltaT);
        if (std::isfinite(total)) {
            Exigir(std::fabs(total - sumaI) <= 1e-9 * (sumaAbs + std::fabs(total)) + 1e-300,
                   "the blocks add up to " + Num(sumaI) + ", the relation gives " + Num(total));
        }
        // For General the hietogram sorted must equal the increments sorted, that is the same
        // blocks in another order.
        if (opcion == 0) {
            std::sort(inc.begin(), inc.end());
            std::sort(hie.begin(), hie.end());
            Exigir(inc == hie, "General is not a rearrangement of the blocks");
        }
        // The depth top is the next multiple of 5 above the deepest block,
        // where doubles still hold every whole number.
        if (std::fabs(mayor) < 0x1p50) {
            Exigir(std::fmod(t.Maximo, 5) == 0 && t.Maximo > mayor && t.Maximo <= std::max(mayor, 0.0) + 5,
                   "Maximo " + Num(t.Maximo) + " for a deepest block of " + Num(mayor));
        } else {
            // Past 2^50 only the order of Maximo and the deepest block is checked.
            Exigir(t.Maximo >= mayor, "Maximo " + Num(t.Maximo) + " below the deepest block " + Num(mayor));
        }

    }

    // The chart of an accepted storm and its labels.
    void ComprobarGrafico(const TormentaVentana& t, int n) {
        // The chart: one bar per block, then the three guide lines.
        const auto& figuras = ventana_->Grafico()->Grafico().Elementos();
        // One bar per block followed by three lines, so 10 blocks need 13 figures.
        Exigir(figuras.size() == static_cast<std::size_t>(n) + 3,
               "the chart has " + std::to_string(figuras.size()) + " figures for " + std::to_string(n) +
                   " blocks");
        // Bounded by the figure count too, so a short chart is reported instead of read past its
        // end.
        for (int k = 1; k <= n && static_cast<std::size_t>(k) <= figuras.size(); ++k) {
            const auto* caja = std::get_if<CajaGrabada>(&figuras[static_cast<std::size_t>(k - 1)].figura);
            // Bar k starts at (k − 1) × DeltaT and its top is the hietogram block, compared with
            // ==.
            Exigir(caja != nullptr && caja->y2 == t.Hietograma[static_cast<std::size_t>(k - 1)] &&
                       caja->x1 == (k - 1) * t.DeltaT,
                   "bar " + std::to_string(k) + " does not show its block");
        }
        // The duration as an integer text.
        Exigir(Texto("xx") == QString::number(t.Duracion), "label xx");
        for (const QString& etiqueta : TextosEtiquetas()) {
            Exigir(!etiqueta.contains(QStringLiteral("Inf")) && !etiqueta.contains(QStringLiteral("NaN")),
                   "a chart label reads " + Mostrable(etiqueta));
        }

    }

    // "Forma de la tormenta...": a shape and a peak typed well, badly or out
    // of range; accepted, refused in the dialog, or cancelled. An accepted
    // shape runs the distribution, which must give the core's storm for the
    // numbers the fields read as, or the core's refusal.
    void AccionForma() {
        const bool chicago = Moneda(0.5);
        QString pico;
        const int tipo = Azar(0, 9);
        // 6 peaks in 10 lie in [0, 1) with 0 to 4 decimals, 2 in [-0.5, 1.5) with 2 decimals, and
        // 2 are hostile or random text.
        if (tipo < 6) pico = Decimal(Real(0, 1), Azar(0, 4));
        else if (tipo < 8) pico = Decimal(Real(-0.5, 1.5), 2);
        else pico = Moneda(0.5) ? Hostil() : Aleatorio();
        const bool cancela = Moneda(0.15);
        // The peak as the dialog should read it; no value means the dialog must refuse it.
        const auto leido = LeerPico(pico.toStdString(), regional_);
        Anotar(std::string("Forma de la tormenta: ") + (chicago ? "Chicago" : "Alternados") +
               ", pico " + Mostrable(pico) + (cancela ? ", Escape" : ", Return"));

        const auto campos = TextosCampos();
        ParametrosTormenta p;
        p.curva = modelo_.curvaDGC ? Curva::Dgc : Curva::Idf;
        // The shape dialog's storms go up to pluvenco-cli's limit.
        p.maxIntervalos = kMaxIntervalosGuiones;
        // Every field is read, visible or not, into the core's parameters by its enum value.
        for (const auto& dc : kCampos) {
            p[dc.campo] =
                LeerNumeroInicial(campos[static_cast<std::size_t>(dc.campo)].toStdString(), regional_);
        }
        const TormentaVentana antes = ventana_->EstadoTormenta();

        bool visto = false, rechazadoEnDialogo = false;
        // The dialog is modal, so the call below blocks in its event loop; this timer callback
        // polls every 5 ms until the active modal widget is a DialogoForma. It lives on the heap
        // so each copy handed to a timer reaches the original, and the copy that finds the dialog
        // deletes it.
        auto* intento = new std::function<void()>;
        *intento = [&, intento] {
            auto* dialogo = qobject_cast<DialogoForma*>(QApplication::activeModalWidget());
            if (dialogo == nullptr) {
                QTimer::singleShot(5, *intento);
                return;
            }
            delete intento;
            visto = true;
            (chicago ? dialogo->Chicago() : dialogo->Alternados())->setChecked(true);
            dialogo->Pico()->setText(pico);
            if (cancela) {
                QTest::keyClick(dialogo->Pico(), Qt::Key_Escape);
                return;
            }
            QTest::keyClick(dialogo->Pico(), Qt::Key_Return);
            // Still visible after Return means the peak was refused; its reason must show, and
            // Escape then closes the dialog so the blocking call returns.
            if (dialogo->isVisible()) {
                rechazadoEnDialogo = true;
                Exigir(dialogo->Error()->isVisibleTo(dialogo), "a refused peak shows no reason");
                QTest::keyClick(dialogo->Pico(), Qt::Key_Escape);
            }
        };
        QTimer::singleShot(0, *intento);
        if (Moneda(0.5)) {
            Accion("FormaTormenta")->trigger();
        } else {
            ActivarPrincipal();
            ventana_->ElegirFormaTormenta();
        }
        Exigir(visto, "the shape dialog did not open");
        // The dialog refuses exactly when the user confirmed an unreadable peak.
        Exigir(rechazadoEnDialogo == (!cancela && !leido), "the dialog accepted or refused the wrong peak");
        if (cancela || !leido) {
            Exigir(Diferencia(antes, ventana_->EstadoTormenta()).empty(), "a cancelled shape changed the storm");
            Exigir(TextosCampos() == campos, "a cancelled shape changed a field");
            return;
        }

        // Alternados maps to Orden::General; the core then distributes the same fields with this
        // shape.
        p.forma = Forma{chicago ? Orden::Chicago : Orden::General, *leido};
        const ResultadoCalculo esperado = Distribuir(p);
        const auto* rechazo = std::get_if<Rechazo>(&esperado);
        const bool aceptada = caja_->mensajes.size() == modelo_.mensajes;
        // The core's refusal must be the message the window showed; the count is resynced either
        // way.
        if (rechazo != nullptr) {
            Exigir(!aceptada && caja_->mensajes.back().toStdString() == rechazo->mensaje,
                   "the shape's storm was due to be refused with '" + rechazo->mensaje + "'");
            modelo_.mensajes = caja_->mensajes.size();
            ++rechazadas_;
            return;
        }
        Exigir(aceptada, "the shape's storm was refused: " +
                             (aceptada ? std::string() : caja_->mensajes.back().toStdString()));
        // An unexpected refusal is recorded once and the count resynced, so the next actions do
        // not repeat the same failure.
        if (!aceptada) {
            modelo_.mensajes = caja_->mensajes.size();
            return;
        }
        ++aceptadas_;
        const TormentaVentana& t = ventana_->EstadoTormenta();
        const TormentaCalculada& nucleo = std::get<TormentaCalculada>(esperado);
        // Same block count, same step bits, and below each hietogram block bit for bit.
        Exigir(t.NumIntervalos == nucleo.Bloques() && MismosBits(t.DeltaT, nucleo.paso),
               "the shape's storm has other blocks than the core's");
        for (int k = 1; k <= t.NumIntervalos && k <= nucleo.Bloques(); ++k) {
            Exigir(MismosBits(t.Hietograma[static_cast<std::size_t>(k - 1)], nucleo.hietograma[static_cast<std::size_t>(k - 1)]),
                   "block " + std::to_string(k) + " of the shape's storm is not the core's");
        }
        const auto despues = TextosCampos();
        modelo_.aceptada = t;
        modelo_.textos = {despues[4].toStdString(), despues[5].toStdString(), despues[6].toStdString(),
                          despues[7].toStdString()};
        modelo_.forma = p.forma;
        modelo_.enPantalla = DatosVisibles();
        // The storm kept for saving must carry the order and the peak chosen.
        Exigir(ventana_->UltimaAceptada().tormenta.forma.orden == p.forma.orden &&
                   ventana_->UltimaAceptada().tormenta.forma.pico == p.forma.pico,
               "the saves do not hold the shape");
    }

    // "Tabla de bloques": the blocks of the last accepted storm, whatever
    // came after it; now and then closed with Escape.
    void AccionTabla() {
        const bool conTecla = Moneda(0.5);
        Anotar(conTecla ? "Ctrl+T" : "Tabla de bloques");
        if (conTecla) {
            ActivarPrincipal();
            // Ctrl+T is sent to a field, so the shortcut must work from a child of the main
            // window.
            QTest::keyClick(Campo("DTd"), Qt::Key_T, Qt::ControlModifier);
        } else {
            Accion("TablaBloques")->trigger();
        }
        TablaBloquesVentana* ventanaTabla = ventana_->VentanaTabla();
        Exigir(ventanaTabla != nullptr && ventanaTabla->isVisible(), "the table of blocks did not open");
        if (ventanaTabla == nullptr) return;
        const QTableWidget* tabla = ventanaTabla->Tabla();
        // The table follows the last accepted storm, not the window's current storm, which a
        // refused run may have changed.
        const TormentaVentana& t = modelo_.aceptada;
        const int n = t.NumIntervalos;
        // n + 1 rows for n blocks, and no rows before any storm was accepted.
        Exigir(tabla->rowCount() == (n > 0 ? n + 1 : 0),
               "the table has " + std::to_string(tabla->rowCount()) + " rows for " + std::to_string(n) + " blocks");
        if (tabla->rowCount() == n + 1) {
            for (int k = 1; k <= n; ++k) {
                // Column 3 shows the hietogram block with two decimals and the regional separator.
                const std::string esperado = FormatoDecimales(t.Hietograma[static_cast<std::size_t>(k - 1)], 2,
                                                              regional_.separadorDecimal);
                Exigir(tabla->item(k - 1, 3)->text().toStdString() == esperado,
                       "table row " + std::to_string(k) + " shows " + tabla->item(k - 1, 3)->text().toStdString());
            }
        }
        // Half the time the table is closed with Escape; otherwise it stays open into later
        // actions.
        if (Moneda(0.5)) {
            QApplication::setActiveWindow(ventanaTabla);
            QTest::keyClick(ventanaTabla->Tabla(), Qt::Key_Escape);
            Exigir(!ventanaTabla->isVisible(), "Escape did not close the table");
        }
        ActivarPrincipal();
    }

    // Switching curves only swaps frames: the storm changes only its curve flag, and no field text
    // changes.
    void AccionCurva(bool dgc) {
        const char* nombre = dgc ? "TipoFR" : "TipoMo";
        Anotar(std::string("click ") + nombre);
        const auto campos = TextosCampos();
        TormentaVentana antes = ventana_->EstadoTormenta();
        Pulsar(nombre);
        modelo_.curvaDGC = dgc;
        antes.CurvaDGC = dgc;
        Exigir(Diferencia(antes, ventana_->EstadoTormenta()).empty(), "the curve type changed the storm");
        Exigir(TextosCampos() == campos, "the curve type changed a field");
    }

    // New clears fields, labels and chart, keeps the window's storm and withdraws the saves; the
    // storm kept for saving stays as it was.
    void AccionNuevo() {
        const bool conTecla = Moneda(0.5);
        Anotar(conTecla ? "Ctrl+L" : "Nuevo");
        const TormentaVentana antes = ventana_->EstadoTormenta();
        if (conTecla) {
            ActivarPrincipal();
            QTest::keyClick(ventana_.get(), Qt::Key_L, Qt::ControlModifier);
        } else {
            Accion("New")->trigger();
        }
        for (const QString& texto : TextosCampos()) Exigir(texto.isEmpty(), "New left a field filled");
        for (const QString& texto : TextosEtiquetas()) Exigir(texto.isEmpty(), "New left a label filled");
        Exigir(ventana_->Grafico()->Grafico().Vacio(), "New left the chart drawn");
        Exigir(Diferencia(antes, ventana_->EstadoTormenta()).empty(), "New changed the storm");
        modelo_.enPantalla.reset();
    }

    void AccionGuardar(bool swmm) {
        static const char* const nombres[] = {"informe.txt", "serie.dat", "lluvia ñ.txt",
                                              "otra serie.dat", "sin_extension"};
        // 70 in 100 a plain name, 15 cancel, 8 a missing folder and 7 the existing folder.
        const int d = Azar(0, 99);
        const Destino destino = d < 70   ? Destino::Nombre
                                : d < 85 ? Destino::Cancelar
                                : d < 93 ? Destino::CarpetaInexistente
                                         : Destino::EsCarpeta;
        std::string nombre;
        std::optional<QString> respuesta;
        switch (destino) {
            case Destino::Nombre: nombre = nombres[Azar(0, 4)]; break;
            case Destino::Cancelar: break;
            case Destino::CarpetaInexistente: nombre = "no-existe/informe.txt"; break;
            case Destino::EsCarpeta: nombre = "carpeta.dat"; break;
        }
        // Cancel leaves the answer empty, which the dialog seam hands back as no path.
        if (destino != Destino::Cancelar) respuesta = QString::fromStdString(*carpeta_ / nombre);
        // Only the report save is also tried through Ctrl+S.
        const bool conTecla = !swmm && Moneda(0.3);
        Anotar(std::string(swmm ? "Guardar para SWMM" : (conTecla ? "Ctrl+S" : "Guardar Resultados")) +
               " -> " + (respuesta ? nombre : std::string("cancel")));

        // Dialogs shown so far, to count the ones this save shows.
        const std::size_t vistas = dialogo_->vistas.size();
        const TormentaVentana antes = ventana_->EstadoTormenta();
        dialogo_->respuestas.push_back(respuesta);
        if (conTecla) {
            ActivarPrincipal();
            QTest::keyClick(Campo("DTd"), Qt::Key_S, Qt::ControlModifier);
        } else {
            Accion(swmm ? "SWMM" : "Guardar")->trigger();
        }
        // A save not offered must leave its queued answer unused; it is cleared here so a later
        // save does not take it.
        if (!GuardarOfrecido()) {
            // No storm on screen, or fields that no longer hold its data.
            Exigir(dialogo_->vistas.size() == vistas, "a save not offered showed the dialog");
            dialogo_->respuestas.clear();
            Exigir(caja_->mensajes.size() == modelo_.mensajes, "a save not offered showed a message");
            ComprobarCarpeta();
            return;
        }
        // An offered save takes the queued answer exactly once.
        Exigir(dialogo_->respuestas.empty(), "the save did not show the dialog");
        dialogo_->respuestas.clear();
        if (dialogo_->vistas.size() != vistas + 1) {
            Exigir(false, "the dialog was shown " + std::to_string(dialogo_->vistas.size() - vistas) + " times");
            return;
        }
        const auto& vista = dialogo_->vistas.back();
        Exigir(vista.filtro == (swmm ? "Texto (*.dat)" : "Texto (*.txt)"), "dialog filter");
        Exigir(vista.extension == (swmm ? "dat" : "txt"), "dialog extension");
        // Its own last path, or the other command's with this one's extension.
        QString& propia = swmm ? modelo_.rutaSWMM : modelo_.rutaInforme;
        const QString& otra = swmm ? modelo_.rutaInforme : modelo_.rutaSWMM;
        QString propuesta = propia;
        if (propuesta.isEmpty() && !otra.isEmpty()) {
            const auto punto = otra.lastIndexOf(QLatin1Char('.'));
            const bool conExtension = punto > otra.lastIndexOf(QLatin1Char('/'));
            propuesta = (conExtension ? otra.left(punto) : otra) + (swmm ? ".dat" : ".txt");
        }
        Exigir(vista.propuesta == propuesta, "the dialog did not propose the command's own last path");
        // A cancel keeps the previous path; a failed save still records the path chosen.
        if (respuesta) propia = *respuesta;
        Exigir(Diferencia(antes, ventana_->EstadoTormenta()).empty(), "a save changed the storm");

        if (destino == Destino::Nombre) {
            Exigir(caja_->mensajes.size() == modelo_.mensajes, "a save that works showed a message");
            const std::string bytes = LeerBytes(*carpeta_ / nombre);
            // The writers fed with the model's storm, texts and shape give the expected bytes;
            // ComprobarBytes then reads the same bytes without them.
            const std::string esperado =
                swmm ? ContenidoSerieSWMM(ComoCalculada(modelo_.aceptada))
                     : ContenidoInforme(ComoCalculada(modelo_.aceptada), modelo_.textos, regional_, modelo_.forma);
            Exigir(bytes == esperado, "the saved file " + nombre + " is not the last accepted storm");
            ComprobarBytes(bytes, swmm);
            // Saving again to the same name replaces the bytes expected for it.
            modelo_.archivos[nombre] = bytes;
            ++guardadas_;
        } else if (destino != Destino::Cancelar) {
            ++fallidas_;
            Exigir(caja_->mensajes.size() == modelo_.mensajes + 1, "a failed save showed no message");
            if (caja_->mensajes.size() == modelo_.mensajes + 1) {
                // The missing folder and the folder target give these two reasons.
                const std::string motivo =
                    destino == Destino::EsCarpeta ? "es una carpeta" : "la carpeta no existe";
                const std::string visto = caja_->mensajes.back().toStdString();
                Exigir(visto == "No se pudo guardar el archivo " + respuesta->toStdString() + ": " + motivo,
                       "message '" + visto + "'");
            }
            // Resynced so a wrong message count is reported once.
            modelo_.mensajes = caja_->mensajes.size();
        }
        Exigir(caja_->mensajes.size() == modelo_.mensajes, "unexpected message");
        ComprobarCarpeta();
    }

    // The folder holds the files saved so far, each as it was saved, and nothing else.
    void ComprobarCarpeta() {
        // carpeta.dat is always there and must stay empty.
        std::set<std::string> esperados{"carpeta.dat"};
        for (const auto& [nombre, bytes] : modelo_.archivos) {
            esperados.insert(nombre);
            Exigir(LeerBytes(*carpeta_ / nombre) == bytes, "the file " + nombre + " changed");
        }
        const auto nombres = carpeta_->Nombres();
        Exigir(nombres == esperados, "the folder holds " + std::to_string(nombres.size()) +
                                         " names, expected " + std::to_string(esperados.size()));
        Exigir(std::filesystem::is_empty(*carpeta_ / "carpeta.dat"),
               "a save wrote into the folder named as target");
    }

    // What the bytes of a saved file must show, read here without the writers.
    void ComprobarBytes(const std::string& bytes, bool swmm) {
        const std::string fines = FallosDeFinesDeLinea(bytes);
        Exigir(fines.empty(), fines);
        const auto lineas = Lineas(bytes);
        const TormentaVentana& t = modelo_.aceptada;
        const int n = t.NumIntervalos;
        if (swmm) {
            // Two comment lines, then one line per block.
            Exigir(lineas.size() == 2 + static_cast<std::size_t>(n),
                   "SWMM file of " + std::to_string(lineas.size()) + " lines for " + std::to_string(n) + " blocks");
            if (lineas.size() != 2 + static_cast<std::size_t>(n)) return;
            Exigir(lineas[0].rfind(";Fichero de serie temporal", 0) == 0 && lineas[1].rfind(";generado por", 0) == 0,
                   "SWMM comment lines");
            long anterior = -1;
            for (int k = 1; k <= n; ++k) {
                const std::string& linea = lineas[static_cast<std::size_t>(k) + 1];
                const auto palabras = Palabras(linea);
                // A block line starts with 14 spaces and holds two words: a time H:MM and a depth.
                const bool forma = linea.rfind(std::string(14, ' '), 0) == 0 && palabras.size() == 2;
                Exigir(forma, "SWMM line " + std::to_string(k) + ": '" + linea + "'");
                if (!forma) return;
                const auto dos = palabras[0].find(':');
                long horas = -1, minutos = -1;
                // The minutes need exactly two digits after the colon; otherwise, or when a part
                // does not parse, the -1 fails the check below.
                if (dos != std::string::npos && palabras[0].size() - dos == 3) {
                    std::from_chars(palabras[0].data(), palabras[0].data() + dos, horas);
                    std::from_chars(palabras[0].data() + dos + 1, palabras[0].data() + palabras[0].size(), minutos);
                }
                // The start minute is rounded to the second and then cut to whole minutes: a block
                // starting at 2.5 minutes must read 0:02, one at 125 minutes 2:05.
                const long total = horas * 60 + minutos;
                const double inicio = (k - 1) * t.DeltaT;
                Exigir(horas >= 0 && minutos >= 0 && minutos < 60 &&
                           total == static_cast<long>(std::floor(std::round(inicio * 60) / 60)),
                       "SWMM time '" + palabras[0] + "' for a block starting at " + Num(inicio) + " min");
                Exigir(total > anterior, "SWMM times do not increase at line " + std::to_string(k + 2));
                anterior = total;
                // The SWMM depth always uses a full stop, whatever the settings.
                const auto lluvia = LeerEscrito(palabras[1], '.');
                Exigir(lluvia && Cerca(*lluvia, t.Hietograma[static_cast<std::size_t>(k - 1)], 0.005),
                       "SWMM depth '" + palabras[1] + "' for " + Num(t.Hietograma[static_cast<std::size_t>(k - 1)]));
            }
            return;
        }
        // 12 header lines for the DGC curve, 15 for the typical one, and 2 more when FormaPropia
        // holds for the shape.
        const std::size_t cabecera = (t.CurvaDGC ? 12 : 15) + (FormaPropia(modelo_.forma) ? 2 : 0);
        Exigir(lineas.size() == cabecera + static_cast<std::size_t>(n),
               "report of " + std::to_string(lineas.size()) + " lines for " + std::to_string(n) + " blocks");
        if (lineas.size() != cabecera + static_cast<std::size_t>(n)) return;
        for (int k = 1; k <= n; ++k) {
            const std::string& linea = lineas[cabecera + static_cast<std::size_t>(k) - 1];
            const auto palabras = Palabras(linea);
            Exigir(palabras.size() == 3, "report row '" + linea + "'");
            if (palabras.size() != 3) return;
            const double h = t.Hietograma[static_cast<std::size_t>(k - 1)];
            // Rows hold end time, depth and intensity with the regional separator: the time within
            // 0.5 of k × DeltaT, the two others within 0.005, and the last row ends exactly at the
            // duration.
            const auto fin = LeerEscrito(palabras[0], sep_);
            const auto lluvia = LeerEscrito(palabras[1], sep_);
            const auto intensidad = LeerEscrito(palabras[2], sep_);
            Exigir(fin && Cerca(*fin, k * t.DeltaT, 0.5), "report time '" + palabras[0] + "'");
            Exigir(lluvia && Cerca(*lluvia, h, 0.005), "report depth '" + palabras[1] + "'");
            Exigir(intensidad && Cerca(*intensidad, 60 * h / t.DeltaT, 0.005),
                   "report intensity '" + palabras[2] + "'");
            if (k == n) Exigir(fin && *fin == t.Duracion, "the last row does not end at the duration");
        }
    }

    // Toggles the model: a closed Help is opened by F1 or the menu, an open one is closed by its
    // frame or its button.
    void AccionAyuda() {
        if (!modelo_.ayudaAbierta) {
            const bool conTecla = Moneda(0.5);
            Anotar(conTecla ? "F1" : "Ayuda del FR");
            if (conTecla) {
                ActivarPrincipal();
                QTest::keyClick(Campo("ATd"), Qt::Key_F1);
            } else {
                Accion("Help")->trigger();
            }
            modelo_.ayudaAbierta = true;
            return;
        }
        const bool porMarco = Moneda(0.4);
        Anotar(porMarco ? "close Help through its frame" : "Help &Cerrar");
        QWidget* ayuda = ventana_->VentanaAyuda();
        modelo_.ayudaAbierta = false;
        if (ayuda == nullptr) return;  // checked by ComprobarEstado
        if (porMarco) {
            ayuda->close();
            // Closing through the frame must destroy the window; pending deletes are run so the
            // pointer can read null.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            Exigir(ventana_->VentanaAyuda() == nullptr, "the Help window closed through its frame still exists");
        } else {
            auto* ventanaAyuda = qobject_cast<Ayuda*>(ayuda);
            Exigir(ventanaAyuda != nullptr, "the Help window is not an Ayuda");
            // Command1 is the Help window's close button.
            if (ventanaAyuda) QTest::mouseClick(ventanaAyuda->Command1(), Qt::LeftButton);
        }
        Exigir(ventana_->isVisible(), "closing Help hid the main window");
    }

    // ---- After every action --------------------------------------------------

    void ComprobarEstado() {
        // The distribution buttons act as commands, so none may stay checked after an action.
        for (const QRadioButton* boton : opciones_)
            Exigir(!boton->isChecked(), boton->objectName().toStdString() + " stayed selected");
        const bool dgc = modelo_.curvaDGC;
        Exigir(Control<QRadioButton>("TipoFR")->isChecked() == dgc &&
                   Control<QRadioButton>("TipoMo")->isChecked() == !dgc,
               "curve-type buttons");
        Exigir(ventana_->EstadoTormenta().CurvaDGC == dgc, "CurvaDGC does not follow the curve type");
        Exigir(Control<QGroupBox>("FRame")->isHidden() == !dgc &&
                   Control<QGroupBox>("Montana")->isHidden() == dgc,
               "the visible frame does not follow the curve type");
        Exigir(caja_->mensajes.size() == modelo_.mensajes, "a message nobody asked for");
        // Both save actions are enabled exactly while the saves are offered.
        Exigir(Control<QAction>("SWMM")->isEnabled() == GuardarOfrecido() &&
                   Control<QAction>("Guardar")->isEnabled() == GuardarOfrecido(),
               "the saves offered or not against the storm on screen and its fields");

        // What the saves write is the storm accepted last, and rejected runs
        // left its blocks in the window's storm.
        const TormentaAceptada& ultima = ventana_->UltimaAceptada();
        const std::string d = DiferenciaGuardada(ultima.tormenta, modelo_.aceptada);
        Exigir(d.empty(), "the storm kept for saving differs in " + d);
        Exigir(ultima.textos.a == modelo_.textos.a && ultima.textos.b == modelo_.textos.b &&
                   ultima.textos.c == modelo_.textos.c && ultima.textos.d == modelo_.textos.d,
               "the parameter texts kept for saving");
        // Outside the scalars a refused run may change, the window's storm must equal the last
        // accepted one.
        TormentaVentana t = ventana_->EstadoTormenta();
        TormentaVentana m = modelo_.aceptada;
        t.DeltaT = m.DeltaT = 0;
        t.Duracion = m.Duracion = 0;
        t.P24 = m.P24 = t.FR = m.FR = 0;
        t.CurvaDGC = m.CurvaDGC = false;
        t.HayError = m.HayError = false;
        const std::string dt = Diferencia(t, m);
        Exigir(dt.empty(), "the blocks of the window's storm differ from the last accepted in " + dt);

        QWidget* ayuda = ventana_->VentanaAyuda();
        Exigir((ayuda != nullptr && ayuda->isVisible()) == modelo_.ayudaAbierta, "Help window shown or not");
        Exigir(ventana_->isVisible(), "the main window is hidden");
    }

    ConfiguracionRegional regional_;
    char sep_ = '.';
    // The same seed gives the same sequence of draws, so a run repeats as long as the window
    // answers alike.
    std::mt19937_64 azar_;
    Modelo modelo_;
    std::unique_ptr<CarpetaTemporal> carpeta_;
    std::vector<QRadioButton*> opciones_;
    std::deque<std::string> ultimas_;
    std::vector<std::string> fallos_;
    std::uint64_t indice_ = 0;
    int aceptadas_ = 0, rechazadas_ = 0, guardadas_ = 0, fallidas_ = 0;
};

// Half the actions on a window with a full stop as decimal separator, half
// on one with a comma, each half from its own seed drawn from the run's seed.
TEST_F(MonoPrueba, MilesDeAccionesAlAzarMantienenElEstadoYLosArchivos) {
    semilla_ = NumeroDelEntorno("PLUVENCO_SEMILLA", kSemillaPorDefecto);
    accionesTotales_ = NumeroDelEntorno("PLUVENCO_ACCIONES", kAccionesPorDefecto);
    std::printf("[ monkey   ] seed %llu, %llu actions (PLUVENCO_SEMILLA, PLUVENCO_ACCIONES)\n",
                static_cast<unsigned long long>(semilla_),
                static_cast<unsigned long long>(accionesTotales_));
    std::fflush(stdout);
    // An odd total gives the extra action to the comma half: 10001 splits into 5000 and 5001.
    const std::uint64_t mitad = accionesTotales_ / 2;
    Correr(RegionalPunto(), semilla_, mitad);
    // The comma half runs only when the full-stop half passed.
    if (HasFailure()) return;
    // The second half's seed is derived from the same seed, so both halves repeat from one value.
    Correr(RegionalComa(), semilla_ ^ 0x9E3779B97F4A7C15ull, accionesTotales_ - mitad);
}

}  // namespace
}  // namespace pluvenco::prueba
