/*
 * Works out the number separators for the process. LeerConfiguracionDelProceso starts from the
 * defaults, adopts the environment's locale, and takes that locale's separators only when
 * SeparadorValido accepts them: exactly one UTF-8 character that cannot be read as part of a
 * number. AplicarSeparadores lays a user's decimal choice over that result. Neither function
 * leaves a thousands separator equal to the decimal one.
 */
#include "regional_proceso.h"

#include <clocale>

namespace pluvenco::cli {
namespace {

// Bytes of the UTF-8 code point that starts with this byte; 0 if it cannot start one.
std::size_t LargoUtf8(unsigned char c) {
    if (c < 0x80) return 1;
    // Example: 0xC3 masked with 0xE0 gives 0xC0, so 0xC3 leads a two-byte sequence; a continuation
    // byte such as 0xA9 matches no test and yields 0.
    if ((c & 0xE0) == 0xC0) return 2;
    if ((c & 0xF0) == 0xE0) return 3;
    if ((c & 0xF8) == 0xF0) return 4;
    return 0;
}

bool UnSoloCaracter(std::string_view texto) {
    if (texto.empty()) return false;
    const std::size_t largo = LargoUtf8(static_cast<unsigned char>(texto[0]));
    if (largo == 0 || largo != texto.size()) return false;
    for (std::size_t i = 1; i < largo; ++i) {
        if ((static_cast<unsigned char>(texto[i]) & 0xC0) != 0x80) return false;
    }
    return true;
}

}  // namespace

std::optional<std::string> SeparadorValido(std::string_view texto) {
    if (!UnSoloCaracter(texto)) return std::nullopt;
    if (texto.size() == 1) {
        const char c = texto[0];
        // Digits, signs and exponent letters would be read as part of a number; whitespace,
        // control bytes, quotes and '&' are refused too. Multibyte characters skip this check.
        if ((c >= '0' && c <= '9') || c == ' ' || c == '\t' || c == '\n' || c == '\r' ||
            c == '+' || c == '-' || c == 'e' || c == 'E' || c == '"' || c == '&' ||
            static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            return std::nullopt;
        }
    }
    return std::string(texto);
}

ConfiguracionRegional LeerConfiguracionDelProceso() {
    ConfiguracionRegional regional = ConfiguracionPorDefecto();
    if (std::setlocale(LC_ALL, "") == nullptr) {
        // An unknown locale in the environment: keep the customary values.
        std::setlocale(LC_ALL, "C");
        return regional;
    }
    if (const std::lconv* conv = std::localeconv(); conv != nullptr) {
        if (const auto decimal = SeparadorValido(conv->decimal_point ? conv->decimal_point : "")) {
            regional.separadorDecimal = *decimal;
        }
        if (const auto miles = SeparadorValido(conv->thousands_sep ? conv->thousands_sep : "")) {
            regional.separadorMiles = *miles;
        } else {
            regional.separadorMiles.clear();
        }
    }
    if (regional.separadorMiles == regional.separadorDecimal) regional.separadorMiles.clear();
    // Only the numeric category goes back to "C", after its separators have been read, so later
    // numeric conversions use '.'.
    std::setlocale(LC_NUMERIC, "C");
    return regional;
}

ConfiguracionRegional AplicarSeparadores(ConfiguracionRegional base,
                                         const std::optional<std::string>& decimal) {
    if (decimal) base.separadorDecimal = *decimal;
    if (base.separadorMiles == base.separadorDecimal) base.separadorMiles.clear();
    return base;
}

}  // namespace pluvenco::cli
