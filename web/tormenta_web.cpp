#include "tormenta_web.h"

#include <cmath>
#include <iterator>
#include <limits>
#include <variant>

#include "calculo.h"
#include "conversiones.h"
#include "dibujar_hietograma.h"
#include "lamina_svg.h"
#include "limites.h"
#include "parametros.h"
#include "textos_aviso.h"

namespace pluvenco::web {
namespace {

std::string ConMayuscula(std::string texto) {
    if (!texto.empty() && texto[0] >= 'a' && texto[0] <= 'z') texto[0] = static_cast<char>(texto[0] - 'a' + 'A');
    return texto;
}

std::string SinBlancosExteriores(const std::string& texto) {
    const auto inicio = texto.find_first_not_of(" \t\r\n");
    if (inicio == std::string::npos) return {};
    return texto.substr(inicio, texto.find_last_not_of(" \t\r\n") - inicio + 1);
}

// An optional field of the shape: empty is none; a text that is not a
// number above 0 goes to the core as what it reads (NaN when nothing), so
// that the core refuses it with its own words.
std::optional<double> LeerOpcional(const std::string& texto, const ConfiguracionRegional& regional) {
    const std::string t = SinBlancosExteriores(texto);
    if (t.empty()) return std::nullopt;
    std::optional<double> v = LeerNumeroRegional(t, {regional.separadorDecimal, ""});
    if (!v) v = LeerNumeroRegional(t, {".", ""});
    if (!v || !std::isfinite(*v)) return std::numeric_limits<double>::quiet_NaN();
    return v;
}

// The core's warning of a text grouped in thousands, as the shape dialog
// gives it for the area and the factor.
void AvisarMiles(std::vector<std::string>& avisos, const char* nombre, const std::string& texto,
                 std::optional<double> valor, const ConfiguracionRegional& regional) {
    if (!valor || !(*valor > 0)) return;
    for (Aviso aviso : AvisosDeLectura(Campo::fr, SinBlancosExteriores(texto), regional)) {
        if (aviso.tipo != TipoAviso::Miles) continue;
        aviso.campo.reset();
        aviso.valor = *valor;
        avisos.push_back(TextoAvisoLectura(nombre, aviso, regional));
    }
}

// The shape of the form's row: its order, its peak when it places one (the
// shape's own when none is typed), the area and the factor.
std::variant<Forma, std::string> FormaDe(const PedidoWeb& pedido, const ConfiguracionRegional& regional) {
    const FichaForma& ficha = kFormas[pedido.forma < std::size(kFormas) ? pedido.forma : 0];
    Forma forma{ficha.orden, std::nullopt, LeerOpcional(pedido.area, regional),
                LeerOpcional(pedido.factor, regional)};
    if (ficha.conPico) {
        if (SinBlancosExteriores(pedido.pico).empty()) {
            // Chicago without a peak takes its own, as pluvenco-cli's does;
            // General with one is alternating blocks around the middle.
            if (ficha.orden != Orden::Chicago) forma.pico = kPicoAlternados;
        } else {
            forma.pico = LeerPico(SinBlancosExteriores(pedido.pico), regional);
            if (!forma.pico) return TextoPicoIncorrecto(regional);
        }
    }
    return forma;
}

}  // namespace

ConfiguracionRegional RegionalDe(const std::string& separadorDecimal) {
    if (separadorDecimal == ",") return {",", "."};
    return {".", ","};
}

RespuestaWeb CalcularWeb(const PedidoWeb& pedido) {
    const ConfiguracionRegional regional = RegionalDe(pedido.separadorDecimal);
    RespuestaWeb respuesta;
    const auto forma = FormaDe(pedido, regional);
    if (const auto* problema = std::get_if<std::string>(&forma)) {
        respuesta.rechazo = *problema;
        return respuesta;
    }
    ParametrosTormenta p;
    p.curva = pedido.curva;
    p.forma = std::get<Forma>(forma);
    p.maxIntervalos = kMaxIntervalosGuiones;
    for (const auto& [campo, texto] : pedido.campos) p[campo] = LeerNumeroInicial(texto, regional);
    AvisarMiles(respuesta.avisos, "Superficie", pedido.area, p.forma.area, regional);
    AvisarMiles(respuesta.avisos, "Factor de lluvia", pedido.factor, p.forma.factor, regional);
    // The fields as typed, before the storm rewrites a..d and the step.
    for (const Campo campo : CamposNecesarios(pedido.curva)) {
        const auto texto = pedido.campos.find(campo);
        for (const Aviso& aviso : AvisosDeLectura(campo, texto == pedido.campos.end() ? "" : texto->second, regional)) {
            respuesta.avisos.push_back(TextoAvisoLectura(EtiquetaCampo(campo), aviso, regional));
        }
    }
    ResultadoCalculo calculo = CalcularTormenta(p);
    if (const auto* rechazo = std::get_if<Rechazo>(&calculo)) {
        respuesta.rechazo = rechazo->mensaje;
        return respuesta;
    }
    const auto paso = pedido.campos.find(Campo::paso);
    respuesta.tormenta = AceptadaDe(std::move(std::get<TormentaCalculada>(calculo)), regional,
                                    paso == pedido.campos.end() ? std::string() : paso->second);
    for (const Aviso& aviso : respuesta.tormenta->tormenta.avisos) {
        respuesta.avisos.push_back(ConMayuscula(TextoAviso(aviso, *respuesta.tormenta, regional)));
    }
    respuesta.aceptada = true;
    return respuesta;
}

std::optional<std::string> BytesDescarga(Salida salida, const TormentaAceptada& tormenta,
                                         const ConfiguracionRegional& regional, const std::string& nombre) {
    OpcionesSalida opciones;
    opciones.regional = regional;
    opciones.nombre = nombre;
    opciones.formatoGrafico = FormatoGrafico::Svg;
    opciones.pintar = [](const GraficoGrabado& grafico, const EtiquetasGrafico& etiquetas,
                         FormatoGrafico formato) -> std::optional<std::string> {
        if (formato != FormatoGrafico::Svg) return std::nullopt;
        return LaminaSvg(grafico, etiquetas);
    };
    return BytesSalida(salida, tormenta, opciones);
}

std::vector<std::string> AvisosDescarga(Salida salida, const TormentaAceptada& tormenta,
                                        const ConfiguracionRegional& regional) {
    // The download that writes the storm exact, as the page's button names it.
    static constexpr std::string_view kExacta = "el botón «SWMM (.inp)»";
    std::vector<std::string> avisos;
    if (salida == Salida::Swmm) {
        if (auto aviso = AvisoHorasSWMM(tormenta, kExacta)) avisos.push_back(ConMayuscula(*aviso));
        if (auto aviso = AvisoRedondeoSWMM(tormenta, regional, kExacta)) avisos.push_back(ConMayuscula(*aviso));
    }
    if (salida == Salida::Informe) {
        if (auto aviso = AvisoSeparadorInforme(regional)) avisos.push_back(ConMayuscula(*aviso));
    }
    return avisos;
}

}  // namespace pluvenco::web
