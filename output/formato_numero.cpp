/*
 * Formats numbers as fixed-decimal text by working on decimal digits rather than on the double:
 * FormatoDecimales takes the scientific text of the magnitude, splits it into integer and fraction
 * digits, rounds that text and rebuilds it with the chosen separator. HoraTranscurrida builds its
 * hours and minutes with FormatoDecimales at zero decimals. Both send NaN and infinities to
 * NoFinito before any digit work.
 */
#include "formato_numero.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

#include "numeros_texto.h"

namespace pluvenco {

namespace {

// Adds one to the last digit of a string of decimal digits, carrying left.
void SumarUno(std::string& digitos) {
    // The i-- > 0 test walks from the last index to the first without the unsigned index wrapping;
    // all nines turn to zeros and a 1 is prepended, so "999" becomes "1000".
    for (auto i = digitos.size(); i-- > 0;) {
        if (digitos[i] != '9') {
            ++digitos[i];
            return;
        }
        digitos[i] = '0';
    }
    digitos.insert(digitos.begin(), '1');
}

std::string NoFinito(double valor) {
    if (std::isnan(valor)) return "nan";
    return valor < 0 ? "-inf" : "inf";
}

}  // namespace

std::string FormatoDecimales(double valor, int decimales, std::string_view separador) {
    if (!std::isfinite(valor)) return NoFinito(valor);
    if (decimales < 0) decimales = 0;

    // 15 significant digits: "d.dddddddddddddde+XX", the exact decimal
    // expansion of the double rounded to nearest.
    char buf[40];
    // The sign is dropped here and put back at the end from valor itself.
    const auto [fin, ec] =
        TextoCientifico(buf, buf + sizeof buf, std::fabs(valor), 14);
    if (ec != std::errc{}) return NoFinito(valor);
    const std::string_view texto(buf, static_cast<std::size_t>(fin - buf));
    const auto e = texto.find('e');
    std::string significativas;
    for (char ch : texto.substr(0, e))
        if (ch != '.') significativas.push_back(ch);
    int exponente = 0;
    {
        auto inicio = texto.data() + e + 1;
        if (*inicio == '+') ++inicio;
        std::from_chars(inicio, texto.data() + texto.size(), exponente);
    }

    // Split into integer and fraction digits: the point stands after
    // exponente + 1 of the significant digits.
    const int punto = exponente + 1;
    const int n = static_cast<int>(significativas.size());
    std::string entera;
    std::string fraccion;
    // Example: 0.0123 is 1.23...e-02, so punto is -1, entera is "0" and the fraction gets one
    // leading zero before the significant digits.
    if (punto <= 0) {
        entera = "0";
        fraccion = std::string(static_cast<std::size_t>(-punto), '0') + significativas;
    } else if (punto >= n) {
        entera = significativas + std::string(static_cast<std::size_t>(punto - n), '0');
    } else {
        entera = significativas.substr(0, static_cast<std::size_t>(punto));
        fraccion = significativas.substr(static_cast<std::size_t>(punto));
    }

    // Round the decimal text half away from zero (on the magnitude).
    const auto d = static_cast<std::size_t>(decimales);
    // Only the first dropped digit decides: 0.0449 at two decimals looks at '4' and stays 0.04.
    const bool subir = fraccion.size() > d && fraccion[d] >= '5';
    fraccion.resize(d, '0');
    std::string digitos = entera + fraccion;
    if (subir) SumarUno(digitos);
    // Splitting from the right keeps d fraction digits even when the carry lengthened digitos:
    // 9.99 at one decimal turns "99" into "100", so 10.0.
    entera = digitos.substr(0, digitos.size() - d);
    fraccion = digitos.substr(digitos.size() - d);
    const auto primera = entera.find_first_not_of('0');
    entera = primera == std::string::npos ? "0" : entera.substr(primera);

    std::string resultado;
    // A value that rounds to all zeros loses its sign: -0.001 at two decimals is "0.00".
    const bool cero = digitos.find_first_not_of('0') == std::string::npos;
    if (valor < 0 && !cero) resultado = "-";
    resultado += entera;
    if (d > 0) {
        resultado += separador;
        resultado += fraccion;
    }
    return resultado;
}

std::string HoraTranscurrida(double minutos) {
    if (!std::isfinite(minutos)) return NoFinito(minutos);
    // Whole seconds come first: 59.999 min is 3599.94 s, rounded to 3600 s, so "01:00" rather than
    // "00:59".
    const double segundos = std::round(std::fabs(minutos) * 60.0);
    const double horas = std::floor(segundos / 3600.0);
    const double mins = std::floor((segundos - horas * 3600.0) / 60.0);

    // The sign needs something left after rounding, so -0.001 min gives "00:00".
    std::string resultado = (minutos < 0 && segundos > 0) ? "-" : "";
    std::string h = FormatoDecimales(horas, 0, "");
    // Only short fields are padded; hours past 99 keep all their digits.
    if (h.size() < 2) h.insert(h.begin(), 2 - h.size(), '0');
    std::string m = FormatoDecimales(mins, 0, "");
    if (m.size() < 2) m.insert(m.begin(), 2 - m.size(), '0');
    return resultado + h + ":" + m;
}

}  // namespace pluvenco
