/*
 * Turns UTF-8 text into the bytes of a result file and builds those files line by line.
 * ACodigo1252 and CabeEnCodigo1252 both walk the text with LeerCaracterUtf8 and map each character
 * through A1252. EscritorLineas appends to one byte string while counting the column, so
 * AvanzarZona can pad to the next print zone and TerminarLinea can reset the count after CR LF.
 */
#include "lineas.h"

#include <cstdint>

#include "codificacion.h"

namespace pluvenco {

namespace {

constexpr std::size_t kAnchoZona = 14;

// The Windows-1252 byte of a character; the C1 controls that Windows gives
// the five bytes without a character go back to their byte.
char A1252(char32_t c) {
    // Below 0x80, and from 0xA0 to 0xFF, the character's code is its byte; only the 32 bytes
    // 0x80..0x9F need the search below.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (int b = 0x80; b < 0xA0; ++b)
        if (Caracter1252(static_cast<unsigned char>(b)) == c) return static_cast<char>(b);
    return '?';
}

}  // namespace

std::string ACodigo1252(std::string_view utf8) {
    std::string bytes;
    bytes.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const char32_t c = LeerCaracterUtf8(utf8, i);
        bytes.push_back(c == kNoUtf8 ? '?' : A1252(c));
    }
    return bytes;
}

bool CabeEnCodigo1252(std::string_view utf8) {
    std::size_t i = 0;
    while (i < utf8.size()) {
        const char32_t c = LeerCaracterUtf8(utf8, i);
        // A '?' in the text fits, so only a character that A1252 turns into '?' without being one
        // fails.
        if (c == kNoUtf8 || (c != U'?' && A1252(c) == '?')) return false;
    }
    return true;
}

std::optional<Codificacion> CodificacionDeNombre(std::string_view nombre) {
    std::string minusculas;
    for (const char c : nombre) minusculas += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    if (minusculas == "cp1252" || minusculas == "windows-1252") return Codificacion::Windows1252;
    if (minusculas == "utf-8" || minusculas == "utf8") return Codificacion::Utf8;
    return std::nullopt;
}

void EscritorLineas::Escribir(std::string_view utf8) {
    if (!utf8_) {
        const std::string bytes = ACodigo1252(utf8);
        bytes_ += bytes;
        columna_ += bytes.size();
        return;
    }
    // A broken sequence becomes '?', as in Windows-1252; the column counts characters.
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t c = LeerCaracterUtf8(utf8, i);
        if (c == kNoUtf8) {
            bytes_ += '?';
        } else {
            AnadirUtf8(bytes_, c);
        }
        ++columna_;
    }
}

void EscritorLineas::AvanzarZona() {
    // Rounds up to the next zone start: column 1 gives 15, column 10 gives 15, column 15 gives 29.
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
