/*
 * Spells a whole number below 10^12 in Spanish by splitting it into millions and a remainder.
 * HastaMillon spells each part as thousands and a remainder, and HastaMil spells every group of up
 * to three digits. Apocopado shortens a trailing "uno" before "mil" and "millones".
 */
#include "numero_letras.h"

#include <array>
#include <string_view>

namespace pluvenco {
namespace {

constexpr std::array<std::string_view, 30> kHastaTreinta = {
    "cero",       "uno",        "dos",        "tres",         "cuatro",     "cinco",
    "seis",       "siete",      "ocho",       "nueve",        "diez",       "once",
    "doce",       "trece",      "catorce",    "quince",       "dieciséis",  "diecisiete",
    "dieciocho",  "diecinueve", "veinte",     "veintiuno",    "veintidós",  "veintitrés",
    "veinticuatro", "veinticinco", "veintiséis", "veintisiete", "veintiocho", "veintinueve"};
constexpr std::array<std::string_view, 10> kDecenas = {
    "", "", "", "treinta", "cuarenta", "cincuenta", "sesenta", "setenta", "ochenta", "noventa"};
constexpr std::array<std::string_view, 10> kCentenas = {
    "",           "ciento",     "doscientos", "trescientos", "cuatrocientos",
    "quinientos", "seiscientos", "setecientos", "ochocientos", "novecientos"};

// 1..999.
std::string HastaMil(unsigned n) {
    std::string r;
    // Exactly 100 is "cien"; 101 to 199 take "ciento" from the table.
    if (n == 100) return "cien";
    if (n >= 100) {
        r = kCentenas[n / 100];
        n %= 100;
        if (n == 0) return r;
        r += ' ';
    }
    // Below 30 the table holds the fused word; 45 instead gives "cuarenta" and then " y cinco".
    if (n < 30) return r + std::string(kHastaTreinta[n]);
    r += kDecenas[n / 10];
    if (n % 10 != 0) r += " y " + std::string(kHastaTreinta[n % 10]);
    return r;
}

// Before "mil" or "millones", "uno" shortens: "un", "veintiún", "treinta y un".
std::string Apocopado(std::string texto) {
    // Checked before "uno" because 21000 is "veintiún mil", which the plain "uno" rule would write
    // without its accent.
    if (texto.ends_with("veintiuno")) return texto.substr(0, texto.size() - 9) + "veintiún";
    if (texto.ends_with("uno")) return texto.substr(0, texto.size() - 3) + "un";
    return texto;
}

// 1..999.999.
std::string HastaMillon(unsigned n) {
    const unsigned miles = n / 1000, resto = n % 1000;
    std::string r;
    // 1000 is "mil", never "un mil"; 21000 gives "veintiún mil".
    if (miles == 1) r = "mil";
    else if (miles > 1) r = Apocopado(HastaMil(miles)) + " mil";
    if (resto != 0) r += (r.empty() ? "" : " ") + HastaMil(resto);
    return r;
}

}  // namespace

std::optional<std::string> NumeroEnLetras(std::uint64_t numero) {
    // The limit keeps the millions below 10^6, within what HastaMillon spells and what the
    // unsigned casts hold.
    if (numero >= 1'000'000'000'000ull) return std::nullopt;
    if (numero == 0) return "cero";
    const auto millones = static_cast<unsigned>(numero / 1'000'000);
    const auto resto = static_cast<unsigned>(numero % 1'000'000);
    std::string r;
    // One million is the singular "un millón"; more take "millones".
    if (millones == 1) r = "un millón";
    else if (millones > 1) r = Apocopado(HastaMillon(millones)) + " millones";
    if (resto != 0) r += (r.empty() ? "" : " ") + HastaMillon(resto);
    return r;
}

}  // namespace pluvenco
