// The page's script calls the storm core through these bindings: the table
// of shapes, the fields each relation needs and the limits to build its form
// from, the storm of the form, and the bytes of each download. The page keeps
// no rule of its own: every name, caption, limit, refusal and warning comes
// from here.

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <iterator>
#include <optional>
#include <string>

#include "calculo.h"
#include "dibujar_hietograma.h"
#include "lamina_svg.h"
#include "limites.h"
#include "salida_tormenta.h"
#include "tabla_bloques.h"
#include "tormenta_web.h"
#include "version.h"

namespace pluvenco::web {
namespace {

using emscripten::val;

// The accepted storm on the page: what its downloads write, until the next
// accepted one. A refused storm leaves it, as the window's saves do.
struct EstadoPagina {
    // Empty before any storm is accepted and after Olvidar; Descarga answers null while it is
    // empty. Both members change only when Calcular accepts a storm.
    std::optional<TormentaAceptada> tormenta;
    ConfiguracionRegional regional;
};
// A function-local static, so Calcular, Descarga and Olvidar share the one state, which is created
// on first use.
EstadoPagina& Estado() {
    static EstadoPagina estado;
    return estado;
}

// Drops each '&' wherever it stands, so "a&&b" becomes "ab".
std::string SinAmpersand(std::string_view rotulo) {
    std::string texto;
    for (const char c : rotulo) {
        if (c != '&') texto += c;
    }
    return texto;
}

// Each element becomes a script value through val's constructor, in iteration order.
template <typename T>
val Lista(const T& elementos) {
    val lista = val::array();
    for (const auto& e : elementos) lista.call<void>("push", val(e));
    return lista;
}

// The names come in the order CamposNecesarios gives the fields.
val Campos(Curva curva) {
    val lista = val::array();
    for (const Campo campo : CamposNecesarios(curva)) {
        lista.call<void>("push", val(std::string(NombreParametro(campo))));
    }
    return lista;
}

// Each entry's position in kFormas is its "indice", which LeerPedido reads back as "forma". "pico"
// is set only when the entry has a peak, and "scs" is true when tipoScs is non-empty.
val Formas() {
    val formas = val::array();
    for (std::size_t i = 0; i < std::size(kFormas); ++i) {
        const FichaForma& f = kFormas[i];
        val ficha = val::object();
        ficha.set("indice", static_cast<int>(i));
        ficha.set("nombre", std::string(f.nombre));
        ficha.set("rotulo", SinAmpersand(f.rotulo));
        ficha.set("informe", std::string(f.informe));
        ficha.set("conPico", f.conPico);
        ficha.set("scs", !f.tipoScs.empty());
        if (f.conPico) ficha.set("pico", f.orden == Orden::Chicago ? kPicoChicago : kPicoAlternados);
        formas.call<void>("push", ficha);
    }
    return formas;
}

// Each limit is sent as a two-element array, minimum first, and each curve's field names are keyed
// by that curve's name.
val Catalogo() {
    val c = val::object();
    c.set("formas", Formas());
    c.set("rotuloScs", SinAmpersand(kRotuloScs));
    val curvas = val::object();
    curvas.set(std::string(NombreCurva(Curva::Dgc)), Campos(Curva::Dgc));
    curvas.set(std::string(NombreCurva(Curva::Idf)), Campos(Curva::Idf));
    c.set("curvas", curvas);
    val limites = val::object();
    limites.set("duracion", Lista(std::initializer_list<double>{kDuracionMinima, kDuracionMaxima}));
    limites.set("paso", Lista(std::initializer_list<double>{kPasoMinimo, kPasoMaximo}));
    limites.set("p24", Lista(std::initializer_list<double>{kP24Minima, kP24Maxima}));
    limites.set("fr", Lista(std::initializer_list<double>{kFactorRegionalMinimo, kFactorRegionalMaximo}));
    limites.set("bloques", kMaxIntervalosGuiones);
    c.set("limites", limites);
    c.set("version", std::string(kVersionTexto));
    return c;
}

// An undefined or null property gives ""; any other value must convert to a string.
std::string Texto(const val& objeto, const char* clave) {
    const val v = objeto[clave];
    return v.isUndefined() || v.isNull() ? std::string() : v.as<std::string>();
}

// A missing or unknown curve name falls back to Dgc, and a non-numeric "forma" to 0. Only the
// field names present in "campos" get an entry in p.campos.
PedidoWeb LeerPedido(const val& pedido) {
    PedidoWeb p;
    p.curva = CurvaDeNombre(Texto(pedido, "curva")).value_or(Curva::Dgc);
    p.forma = static_cast<std::size_t>(pedido["forma"].isNumber() ? pedido["forma"].as<int>() : 0);
    p.pico = Texto(pedido, "pico");
    p.area = Texto(pedido, "area");
    p.factor = Texto(pedido, "factor");
    p.separadorDecimal = Texto(pedido, "decimal");
    const val campos = pedido["campos"];
    for (const Campo campo : kCampos) {
        const std::string nombre(NombreParametro(campo));
        if (!campos.isUndefined() && !campos[nombre].isUndefined()) p.campos[campo] = campos[nombre].as<std::string>();
    }
    return p;
}

// Each row from CeldasTabla becomes an inner script array, in row order.
val Tabla(const TormentaAceptada& a, const ConfiguracionRegional& regional) {
    val filas = val::array();
    for (const auto& fila : CeldasTabla(a.tormenta, regional, 2)) filas.call<void>("push", Lista(fila));
    return filas;
}

// A refused storm gets only aceptada, rechazo and avisos. An accepted one also gets the chart, the
// tables and the block count, all built from the copy kept for downloads.
val Calcular(const val& pedido) {
    const PedidoWeb p = LeerPedido(pedido);
    RespuestaWeb r = CalcularWeb(p);
    val salida = val::object();
    salida.set("aceptada", r.aceptada);
    salida.set("rechazo", r.rechazo);
    salida.set("avisos", Lista(r.avisos));
    // Returning before the state is touched keeps the earlier accepted storm for downloads.
    if (!r.aceptada) return salida;
    EstadoPagina& estado = Estado();
    // The separator is stored with the storm, so later downloads write numbers as this answer
    // does.
    estado.regional = RegionalDe(p.separadorDecimal);
    estado.tormenta = std::move(r.tormenta);
    const GraficoTormenta grafico = GraficoDe(*estado.tormenta, estado.regional);
    salida.set("svg", LaminaSvg(grafico.grafico, grafico.etiquetas));
    salida.set("tabla", Tabla(*estado.tormenta, estado.regional));
    salida.set("tablaTexto", TablaTexto(estado.tormenta->tormenta, estado.regional));
    salida.set("tablaHtml", TablaHtml(estado.tormenta->tormenta, estado.regional));
    salida.set("bloques", estado.tormenta->tormenta.Bloques());
    return salida;
}

// The names the page's downloads use; any other gives nullopt, which Descarga answers with null.
std::optional<Salida> SalidaDeNombre(const std::string& nombre) {
    if (nombre == "informe") return Salida::Informe;
    if (nombre == "swmm") return Salida::Swmm;
    if (nombre == "inp") return Salida::EntradaSwmm;
    if (nombre == "csv") return Salida::Csv;
    if (nombre == "json") return Salida::Json;
    if (nombre == "svg") return Salida::Grafico;
    return std::nullopt;
}

// The bytes of a download of the accepted storm, and what it warns of; null
// before any storm is accepted.
val Descarga(const std::string& tipo, const std::string& nombre) {
    const EstadoPagina& estado = Estado();
    const auto salida = SalidaDeNombre(tipo);
    // Null when no storm is held or the type name is unknown.
    if (!estado.tormenta || !salida) return val::null();
    const auto bytes = BytesDescarga(*salida, *estado.tormenta, estado.regional, nombre);
    // Also null when the core gives no bytes for this output.
    if (!bytes) return val::null();
    val d = val::object();
    // The view points into the local string; building a Uint8Array from it copies the bytes, so
    // the script's array survives the string.
    d.set("bytes", val::global("Uint8Array").new_(emscripten::typed_memory_view(bytes->size(),
        reinterpret_cast<const unsigned char*>(bytes->data()))));
    d.set("avisos", Lista(AvisosDescarga(*salida, *estado.tormenta, estado.regional)));
    return d;
}

// Forgets the accepted storm ("Nuevo").
void Olvidar() { Estado().tormenta.reset(); }

}  // namespace
}  // namespace pluvenco::web

// The script calls these four functions by the quoted names.
EMSCRIPTEN_BINDINGS(pluvenco) {
    emscripten::function("catalogo", &pluvenco::web::Catalogo);
    emscripten::function("calcular", &pluvenco::web::Calcular);
    emscripten::function("descarga", &pluvenco::web::Descarga);
    emscripten::function("olvidar", &pluvenco::web::Olvidar);
}
