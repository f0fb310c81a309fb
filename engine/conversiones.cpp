/*
 * Converts between doubles and text without using the process locale. LeerNumeroInicialConResto
 * reads a leading number out of loose text: blanks dropped, &H and &O integers, a full stop or the
 * regional separator as the point, and an optional exponent. LeerNumeroRegional accepts only a
 * whole field in the regional format, with thousands separators. Both split the text into a
 * NumeroDecimal, and ADouble rebuilds it with a full stop for LeerDouble, so regional separators
 * never reach the conversion itself. FormatoGeneral writes 15 significant digits, and
 * RedondearAlPar rounds halves to even.
 */
#include "conversiones.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "numeros_texto.h"

namespace pluvenco {
namespace {

bool EsDigito(char c) { return c >= '0' && c <= '9'; }

// Only space, tab and line feed are dropped by the loose reader; any other character, a carriage
// return included, ends the number.
bool EsBlancoIgnorado(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// A number taken apart into its decimal pieces, before conversion.
struct NumeroDecimal {
    bool negativo = false;
    std::string enteros;
    std::string decimales;
    long exponente = 0;   // already limited to a range no double can need
};

// Converts the pieces without the locale. A magnitude beyond the range of a
// double becomes the largest finite double of its sign; one too small, zero.
double ADouble(const NumeroDecimal& n) {
    // An empty integer part becomes 0 so that ".5" still reads as 0.5, and the exponent is always
    // written, as "e0" when none was given.
    std::string texto = n.enteros.empty() ? std::string("0") : n.enteros;
    if (!n.decimales.empty()) texto += "." + n.decimales;
    texto += "e" + std::to_string(n.exponente);

    double valor = 0;
    const auto [fin, error] = LeerDouble(texto.data(), texto.data() + texto.size(), valor);
    (void)fin;
    if (error == std::errc::result_out_of_range) {
        // Decimal position of the first significant digit decides the side.
        long posicion = 0;
        // The side is decided by the position of the first significant digit plus the exponent:
        // 12.3e400 gives 2 + 400 > 0, hence the largest double; 0.005e-400 gives -2 - 400, hence
        // zero; all zero digits give zero.
        const auto primero = n.enteros.find_first_not_of('0');
        if (primero != std::string::npos) {
            posicion = static_cast<long>(n.enteros.size() - primero);
        } else {
            const auto enFraccion = n.decimales.find_first_not_of('0');
            if (enFraccion == std::string::npos) return 0.0;
            posicion = -static_cast<long>(enFraccion);
        }
        valor = posicion + n.exponente > 0 ? std::numeric_limits<double>::max() : 0.0;
    } else if (error != std::errc{}) {
        // Any other failure of the conversion also gives zero.
        valor = 0.0;
    }
    if (valor == 0.0) return 0.0;  // never a negative zero
    return n.negativo ? -valor : valor;
}

// Reads exponent digits, keeping the value within a range that still decides
// overflow correctly without ever overflowing a long.
long LeerExponente(std::string_view digitos) {
    long valor = 0;
    for (char c : digitos) {
        valor = valor * 10 + (c - '0');
        // Example: an exponent written as 99999999 is kept as 1000000, still far beyond what a
        // double can hold.
        if (valor > 1'000'000) valor = 1'000'000;
    }
    return valor;
}

// An exponent at `i` (E or e, an optional sign, at least one digit) goes
// into the number; returns the position after it, or `i` when there is none.
std::size_t LeerParteExponente(std::string_view texto, std::size_t i, NumeroDecimal& n) {
    if (i >= texto.size() || (texto[i] != 'E' && texto[i] != 'e')) return i;
    std::size_t j = i + 1;
    bool negativo = false;
    if (j < texto.size() && (texto[j] == '+' || texto[j] == '-')) {
        negativo = texto[j] == '-';
        ++j;
    }
    const std::size_t inicio = j;
    while (j < texto.size() && EsDigito(texto[j])) ++j;
    // An E followed by no digit, or only by a sign, is not an exponent, so reading stops before
    // the E.
    if (j == inicio) return i;
    const long e = LeerExponente(texto.substr(inicio, j - inicio));
    n.exponente = negativo ? -e : e;
    return j;
}

// &H and &O: an unsigned integer of hexadecimal or octal digits; `leidos`
// counts the digits taken.
double LeerEnteroConBase(std::string_view digitos, int base, std::size_t& leidos) {
    double valor = 0;
    leidos = 0;
    for (char c : digitos) {
        int cifra = -1;
        if (EsDigito(c)) cifra = c - '0';
        else if (c >= 'a' && c <= 'f') cifra = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') cifra = c - 'A' + 10;
        // The first character that is not a digit of the base ends the number, so an 8 or a 9 ends
        // an octal one.
        if (cifra < 0 || cifra >= base) break;
        ++leidos;
        // Once the value has saturated at the largest double it stays there, but the remaining
        // digits are still counted.
        if (valor < std::numeric_limits<double>::max()) {
            valor = valor * base + cifra;
            if (!std::isfinite(valor)) valor = std::numeric_limits<double>::max();
        }
    }
    return valor;
}

bool EmpiezaPor(std::string_view texto, std::size_t i, std::string_view prefijo) {
    return !prefijo.empty() && texto.substr(i, prefijo.size()) == prefijo;
}

}  // namespace

double LeerNumeroInicial(std::string_view texto, const ConfiguracionRegional& regional) {
    return LeerNumeroInicialConResto(texto, regional).valor;
}

LecturaInicial LeerNumeroInicialConResto(std::string_view texto, const ConfiguracionRegional& regional) {
    std::string s;
    s.reserve(texto.size());
    for (char c : texto) {
        if (!EsBlancoIgnorado(c)) s.push_back(c);
    }

    // Example: "&H1F" reads 31. An "&" without H or O falls through to the decimal reading, which
    // finds no digit.
    if (s.size() >= 2 && s[0] == '&') {
        const int base = s[1] == 'H' || s[1] == 'h' ? 16 : s[1] == 'O' || s[1] == 'o' ? 8 : 0;
        if (base != 0) {
            std::size_t leidos = 0;
            const double valor = LeerEnteroConBase(std::string_view(s).substr(2), base, leidos);
            // The remainder comes from the blank-stripped copy, so it holds no blanks even where
            // the input had them.
            return {valor, s.substr(2 + leidos)};
        }
    }

    // The regional separator is a second decimal point only where it differs
    // from the full stop.
    const std::string_view otroPunto =
        regional.separadorDecimal == "." ? std::string_view{} : std::string_view(regional.separadorDecimal);

    NumeroDecimal n;
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        n.negativo = s[i] == '-';
        ++i;
    }
    bool hayPunto = false;
    // Only the first point counts: "1.2.3" reads 1.2 and leaves ".3".
    while (i < s.size()) {
        if (EsDigito(s[i])) {
            (hayPunto ? n.decimales : n.enteros).push_back(s[i]);
            ++i;
        } else if (!hayPunto && s[i] == '.') {
            hayPunto = true;
            ++i;
        } else if (!hayPunto && EmpiezaPor(s, i, otroPunto)) {
            hayPunto = true;
            i += otroPunto.size();
        } else {
            break;
        }
    }
    // With no digit, the value is 0 and the whole stripped text is left over, a sign included.
    if (n.enteros.empty() && n.decimales.empty()) return {0.0, s};

    i = LeerParteExponente(s, i, n);
    return {ADouble(n), s.substr(i)};
}

std::string FormatoGeneral(double valor, const ConfiguracionRegional& regional) {
    // A negative zero also compares equal to 0.0, so it is written as "0" too.
    if (valor == 0.0) return "0";
    if (std::isnan(valor)) return "NaN";
    if (std::isinf(valor)) return valor > 0 ? "Infinito" : "-Infinito";

    // 15 significant digits, correctly rounded: d.dddddddddddddde±x
    std::array<char, 64> buffer{};
    // A precision of 14 digits after the point gives 15 significant digits.
    const auto resultado =
        TextoCientifico(buffer.data(), buffer.data() + buffer.size(), valor, 14);
    const std::string_view cientifica(buffer.data(), static_cast<std::size_t>(resultado.ptr - buffer.data()));

    const bool negativo = cientifica.front() == '-';
    const std::size_t posE = cientifica.find('e');
    std::string cifras;
    for (char c : cientifica.substr(0, posE)) {
        if (EsDigito(c)) cifras.push_back(c);
    }
    int exponente = 0;
    {
        const std::string_view textoExp = cientifica.substr(posE + 1);
        const char* p = textoExp.data();
        if (*p == '+') ++p;
        std::from_chars(p, textoExp.data() + textoExp.size(), exponente);
    }
    while (cifras.size() > 1 && cifras.back() == '0') cifras.pop_back();

    std::string texto = negativo ? "-" : "";
    const std::string& coma = regional.separadorDecimal;
    // Plain notation runs from 10^-4 to 10^14. Example: 0.000123 has exponent -4 and is written
    // "0" + separator + "000" + "123".
    if (exponente >= -4 && exponente <= 14) {
        if (exponente < 0) {
            texto += "0" + coma + std::string(static_cast<std::size_t>(-exponente - 1), '0') + cifras;
        } else {
            const std::size_t enteros = static_cast<std::size_t>(exponente) + 1;
            if (cifras.size() <= enteros) {
                // Trailing zeros removed above come back here: 1200 has digits "12" and four
                // integer places, giving "1200".
                texto += cifras + std::string(enteros - cifras.size(), '0');
            } else {
                texto += cifras.substr(0, enteros) + coma + cifras.substr(enteros);
            }
        }
        return texto;
    }
    // Outside the plain range, 1.5e15 is written "1.5E+15", and the exponent always has at least
    // two digits, so 1e-5 is written "1E-05".
    texto += cifras.substr(0, 1);
    if (cifras.size() > 1) texto += coma + cifras.substr(1);
    texto += exponente < 0 ? "E-" : "E+";
    const int magnitud = std::abs(exponente);
    if (magnitud < 10) texto += "0";
    texto += std::to_string(magnitud);
    return texto;
}

std::optional<double> LeerNumeroRegional(std::string_view texto, const ConfiguracionRegional& regional) {
    // Only spaces and tabs are trimmed here; any other leftover character makes the whole text not
    // a number.
    auto blanco = [](char c) { return c == ' ' || c == '\t'; };
    while (!texto.empty() && blanco(texto.front())) texto.remove_prefix(1);
    while (!texto.empty() && blanco(texto.back())) texto.remove_suffix(1);

    const std::string_view coma = regional.separadorDecimal;
    const std::string_view miles = regional.separadorMiles;
    NumeroDecimal n;
    std::size_t i = 0;
    if (i < texto.size() && (texto[i] == '+' || texto[i] == '-')) {
        n.negativo = texto[i] == '-';
        ++i;
    }
    while (i < texto.size()) {
        if (EsDigito(texto[i])) {
            n.enteros.push_back(texto[i]);
            ++i;
        } else if (!n.enteros.empty() && EmpiezaPor(texto, i, miles) && !EmpiezaPor(texto, i, coma)) {
            i += miles.size();
        } else {
            break;
        }
    }
    // Only the regional decimal separator is accepted here, with no fallback to a full stop.
    if (EmpiezaPor(texto, i, coma)) {
        i += coma.size();
        while (i < texto.size() && EsDigito(texto[i])) n.decimales.push_back(texto[i++]);
    }
    if (n.enteros.empty() && n.decimales.empty()) return std::nullopt;
    i = LeerParteExponente(texto, i, n);  // an E without digits is left over: not a number
    // Any unread character, such as a unit or a stray E, refuses the whole text.
    if (i != texto.size()) return std::nullopt;
    return ADouble(n);
}

double RedondearAlPar(double valor) {
    const double abajo = std::floor(valor);
    const double resto = valor - abajo;
    if (resto < 0.5) return abajo;
    if (resto > 0.5) return abajo + 1;
    // Exact halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. For -2.5 the floor is
    // -3, which is odd, so the result is -2.
    return std::fmod(abajo, 2.0) == 0.0 ? abajo : abajo + 1;
}

}  // namespace pluvenco
