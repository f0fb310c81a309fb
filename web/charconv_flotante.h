#pragma once
// The floating-point std::to_chars and std::from_chars the core writes and
// reads its numbers with. The C++ library of Debian's emscripten has them
// only for integers, so the browser build includes this header before every
// source (web/CMakeLists.txt). The shortest text is the one with the fewest
// significant digits that reads back as the same double, each candidate
// correctly rounded by the C library's "%.*e", which is what the native
// library's shortest text is; fixed and scientific are chosen as it chooses
// them (the shorter, fixed on a tie). The browser tests compare the page's
// files with pluvenco-cli's byte for byte.

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace pluvenco::charconv_web {

// The shortest digits d1 d2 ... dn and the exponent e of d1.d2...dn × 10^e.
struct Cifras {
    bool negativo = false;
    std::string digitos;
    int exponente = 0;
};

inline Cifras CifrasMasCortas(double valor) {
    char bufer[48];
    for (int precision = 0; precision < 17; ++precision) {
        std::snprintf(bufer, sizeof bufer, "%.*e", precision, valor);
        if (std::strtod(bufer, nullptr) == valor) break;
    }
    Cifras c;
    const char* p = bufer;
    if (*p == '-') {
        c.negativo = true;
        ++p;
    }
    for (; *p != 'e'; ++p) {
        if (*p != '.') c.digitos += *p;
    }
    c.exponente = std::atoi(p + 1);
    while (c.digitos.size() > 1 && c.digitos.back() == '0') c.digitos.pop_back();
    return c;
}

inline std::string Cientifica(const Cifras& c) {
    std::string t = c.negativo ? "-" : "";
    t += c.digitos[0];
    if (c.digitos.size() > 1) t += "." + c.digitos.substr(1);
    const int e = c.exponente < 0 ? -c.exponente : c.exponente;
    t += c.exponente < 0 ? "e-" : "e+";
    if (e < 10) t += '0';
    t += std::to_string(e);
    return t;
}

// A whole number is written with every digit of its exact value, as "%.0f"
// writes it (2^60 is 1152921504606846976, not 1152921504606847000): as many
// characters as the shortest digits padded with zeros.
inline std::string Fija(const Cifras& c, double valor) {
    std::string t = c.negativo ? "-" : "";
    const int n = static_cast<int>(c.digitos.size());
    if (c.exponente >= n - 1) {
        char bufer[400];
        std::snprintf(bufer, sizeof bufer, "%.0f", valor);
        return bufer;
    } else if (c.exponente >= 0) {
        t += c.digitos.substr(0, static_cast<std::size_t>(c.exponente + 1)) + "." +
             c.digitos.substr(static_cast<std::size_t>(c.exponente + 1));
    } else {
        t += "0." + std::string(static_cast<std::size_t>(-c.exponente - 1), '0') + c.digitos;
    }
    return t;
}

inline std::string NoFinito(double valor) {
    const bool negativo = std::signbit(valor);
    return std::string(negativo ? "-" : "") + (valor != valor ? "nan" : "inf");
}

inline std::to_chars_result Copiar(char* primero, char* ultimo, const std::string& texto) {
    if (static_cast<std::size_t>(ultimo - primero) < texto.size()) return {ultimo, std::errc::value_too_large};
    std::memcpy(primero, texto.data(), texto.size());
    return {primero + texto.size(), std::errc{}};
}

inline bool Digito(char c) { return c >= '0' && c <= '9'; }

inline bool EmpiezaSinCaso(const char* p, const char* ultimo, const char* palabra) {
    for (; *palabra != '\0'; ++p, ++palabra) {
        if (p == ultimo || (*p | 0x20) != *palabra) return false;
    }
    return true;
}

// Where the text of a number in the general format ends: an optional minus,
// digits with at most one point (one digit at least) and an optional
// exponent, or inf, infinity, nan; `primero` when there is none.
inline const char* FinNumero(const char* primero, const char* ultimo) {
    const char* p = primero;
    if (p != ultimo && *p == '-') ++p;
    if (EmpiezaSinCaso(p, ultimo, "infinity")) return p + 8;
    if (EmpiezaSinCaso(p, ultimo, "inf")) return p + 3;
    if (EmpiezaSinCaso(p, ultimo, "nan")) return p + 3;
    int cifras = 0;
    while (p != ultimo && Digito(*p)) ++p, ++cifras;
    if (p != ultimo && *p == '.') {
        ++p;
        while (p != ultimo && Digito(*p)) ++p, ++cifras;
    }
    if (cifras == 0) return primero;
    if (p != ultimo && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q != ultimo && (*q == '+' || *q == '-')) ++q;
        if (q != ultimo && Digito(*q)) {
            while (q != ultimo && Digito(*q)) ++q;
            p = q;
        }
    }
    return p;
}

}  // namespace pluvenco::charconv_web

namespace std {

inline to_chars_result to_chars(char* primero, char* ultimo, double valor, chars_format formato, int precision) {
    namespace w = pluvenco::charconv_web;
    if (!(valor == valor) || valor - valor != 0) return w::Copiar(primero, ultimo, w::NoFinito(valor));
    const char* patron = formato == chars_format::fixed        ? "%.*f"
                         : formato == chars_format::scientific ? "%.*e"
                         : formato == chars_format::hex        ? "%.*a"
                                                                : "%.*g";
    const int largo = std::snprintf(nullptr, 0, patron, precision, valor);
    std::string texto(static_cast<std::size_t>(largo) + 1, '\0');
    std::snprintf(texto.data(), texto.size(), patron, precision, valor);
    texto.pop_back();
    return w::Copiar(primero, ultimo, texto);
}

inline to_chars_result to_chars(char* primero, char* ultimo, double valor, chars_format formato) {
    namespace w = pluvenco::charconv_web;
    if (!(valor == valor) || valor - valor != 0) return w::Copiar(primero, ultimo, w::NoFinito(valor));
    const w::Cifras cifras = w::CifrasMasCortas(valor);
    if (formato == chars_format::scientific) return w::Copiar(primero, ultimo, w::Cientifica(cifras));
    if (formato == chars_format::fixed) return w::Copiar(primero, ultimo, w::Fija(cifras, valor));
    const std::string fija = w::Fija(cifras, valor);
    const std::string cientifica = w::Cientifica(cifras);
    return w::Copiar(primero, ultimo, fija.size() <= cientifica.size() ? fija : cientifica);
}

inline to_chars_result to_chars(char* primero, char* ultimo, double valor) {
    return to_chars(primero, ultimo, valor, chars_format::general);
}

inline from_chars_result from_chars(const char* primero, const char* ultimo, double& valor,
                                    chars_format = chars_format::general) {
    const char* fin = pluvenco::charconv_web::FinNumero(primero, ultimo);
    if (fin == primero) return {primero, errc::invalid_argument};
    const std::string texto(primero, fin);
    errno = 0;
    const double leido = std::strtod(texto.c_str(), nullptr);
    if (errno == ERANGE && (leido == 0 || leido - leido != 0)) return {fin, errc::result_out_of_range};
    valor = leido;
    return {fin, errc{}};
}

}  // namespace std
