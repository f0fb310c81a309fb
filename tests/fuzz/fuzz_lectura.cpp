// The leading-number parse never fails, and on texts made of digits, signs,
// points, commas, exponents and blanks it agrees with a plain reference
// reader written here on its own terms.

#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "conversiones.h"

namespace {

using pluvenco::ConfiguracionRegional;

bool Digito(char c) { return c >= '0' && c <= '9'; }

// Reference: drop blanks, take the longest prefix that is a number by the
// rules, let the C library convert it in the "C" locale.
double Referencia(const std::string& texto, char otroPunto) {
    std::string s;
    for (char c : texto)
        if (c != ' ' && c != '\t' && c != '\n') s += c;
    std::string numero;
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) numero += s[i++];
    bool punto = false, cifras = false;
    for (; i < s.size(); ++i) {
        if (Digito(s[i])) {
            numero += s[i];
            cifras = true;
        } else if (!punto && (s[i] == '.' || (otroPunto && s[i] == otroPunto))) {
            numero += '.';
            punto = true;
        } else {
            break;
        }
    }
    if (!cifras) return 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        std::string exponente = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) exponente += s[j++];
        size_t inicio = j;
        while (j < s.size() && Digito(s[j])) exponente += s[j++];
        if (j > inicio) numero += exponente;
    }
    double valor = std::strtod(numero.c_str(), nullptr);
    if (std::isinf(valor)) valor = std::copysign(DBL_MAX, valor);
    return valor == 0 ? 0.0 : valor;
}

bool Alfabeto(const std::string& s) {
    for (char c : s)
        if (!(Digito(c) || c == '+' || c == '-' || c == '.' || c == ',' || c == 'e' || c == 'E' || c == ' ' ||
              c == '\t' || c == '\n'))
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano) {
    const std::string texto(reinterpret_cast<const char*>(datos), tamano);
    const ConfiguracionRegional punto;
    const ConfiguracionRegional coma{",", "."};
    const double conPunto = pluvenco::LeerNumeroInicial(texto, punto);
    const double conComa = pluvenco::LeerNumeroInicial(texto, coma);
    if (!std::isfinite(conPunto) || !std::isfinite(conComa)) std::abort();

    if (Alfabeto(texto) && texto.size() < 400) {
        const struct { double obtenido; char otro; } casos[] = {{conPunto, 0}, {conComa, ','}};
        for (const auto& caso : casos) {
            const double esperado = Referencia(texto, caso.otro);
            // Below the normal range the two conversions may part on a last
            // subnormal digit; both stay within the smallest normal double.
            const bool diminuto = std::fabs(esperado) < DBL_MIN && std::fabs(caso.obtenido) < DBL_MIN;
            if (caso.obtenido != esperado && !diminuto) {
                std::fprintf(stderr, "'%s': %.17g, referencia %.17g\n", texto.c_str(), caso.obtenido, esperado);
                std::abort();
            }
        }
    }
    return 0;
}
