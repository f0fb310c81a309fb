#include "lineas.h"

#include <cstdint>

namespace pluvenco {

namespace {

constexpr std::size_t kAnchoZona = 14;

// Windows-1252 bytes 80..9F and the characters they hold. Bytes 81, 8D, 8F,
// 90 and 9D hold no character; Windows maps them to the C1 controls of the
// same number, so those controls go back to their byte.
constexpr char32_t kTabla80[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char A1252(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (int i = 0; i < 32; ++i)
        if (kTabla80[i] == c) return static_cast<char>(0x80 + i);
    return '?';
}

// Reads one UTF-8 character at texto[i]; advances i. A broken or overlong
// sequence, a surrogate or a value past U+10FFFF reads as one invalid byte.
constexpr char32_t kInvalido = 0xFFFFFFFF;

char32_t LeerUtf8(std::string_view texto, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(texto[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int extra;
    char32_t c;
    char32_t minimo;
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1, c = b0 & 0x1F, minimo = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2, c = b0 & 0x0F, minimo = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3, c = b0 & 0x07, minimo = 0x10000;
    } else {
        ++i;
        return kInvalido;
    }
    if (texto.size() - i <= static_cast<std::size_t>(extra)) {
        ++i;
        return kInvalido;
    }
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(texto[i + k]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return kInvalido;
        }
        c = (c << 6) | (b & 0x3F);
    }
    if (c < minimo || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++i;
        return kInvalido;
    }
    i += extra + 1;
    return c;
}

}  // namespace

std::string ACodigo1252(std::string_view utf8) {
    std::string bytes;
    bytes.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const char32_t c = LeerUtf8(utf8, i);
        bytes.push_back(c == kInvalido ? '?' : A1252(c));
    }
    return bytes;
}

void EscritorLineas::Escribir(std::string_view utf8) {
    const std::string bytes = ACodigo1252(utf8);
    bytes_ += bytes;
    columna_ += bytes.size();
}

void EscritorLineas::AvanzarZona() {
    const std::size_t siguiente = ((columna_ - 1) / kAnchoZona + 1) * kAnchoZona + 1;
    bytes_.append(siguiente - columna_, ' ');
    columna_ = siguiente;
}

void EscritorLineas::TerminarLinea() {
    bytes_ += "\r\n";
    columna_ = 1;
}

void EscritorLineas::Linea(std::string_view utf8) {
    Escribir(utf8);
    TerminarLinea();
}

}  // namespace pluvenco
