/*
 * Converts text from Windows-1252, UTF-8 or UTF-16 into UTF-8. LeerCaracterUtf8 decodes one
 * character strictly (no overlong forms, surrogates or values above U+10FFFF) and advances one
 * byte on failure; EsUtf8Valido and the decoder build on it. DecodificadorTexto takes bytes piece
 * by piece, keeping an incomplete trailing character in resto_ and a pending high surrogate in
 * altoPendiente_, so Terminar must follow the last piece to flush them. TextoEnUtf8 picks the
 * encoding from a byte order mark, or Windows-1252 when unmarked text is not valid UTF-8.
 */
#include "codificacion.h"

namespace pluvenco {
namespace {

// Windows-1252 bytes 80..9F and the characters they hold.
constexpr char32_t kTabla80[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The character written for broken UTF-16.
constexpr char32_t kReemplazo = 0xFFFD;

// How many bytes a UTF-8 character with this first byte takes; 0 when it starts none.
int LargoUtf8(unsigned char b0) {
    if (b0 < 0x80) return 1;
    if ((b0 & 0xE0) == 0xC0) return 2;
    if ((b0 & 0xF0) == 0xE0) return 3;
    if ((b0 & 0xF8) == 0xF0) return 4;
    // Continuation bytes 80..BF and bytes F8..FF start no character.
    return 0;
}

}  // namespace

std::string_view NombreCodificacion(Codificacion codificacion) {
    switch (codificacion) {
        case Codificacion::Utf8: return "UTF-8";
        case Codificacion::Utf16LE:
        case Codificacion::Utf16BE: return "UTF-16";
        case Codificacion::Windows1252: return "Windows-1252";
    }
    return "";
}

char32_t Caracter1252(unsigned char byte) {
    // Bytes below 80 and from A0 to FF are their own code point, so 0xE9 gives U+00E9; only 80..9F
    // go through the table.
    return byte >= 0x80 && byte < 0xA0 ? kTabla80[byte - 0x80] : byte;
}

char32_t LeerCaracterUtf8(std::string_view texto, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(texto[i]);
    const int largo = LargoUtf8(b0);
    if (largo == 1) {
        ++i;
        return b0;
    }
    // A lead byte with too few bytes left is reported as kNoUtf8 and consumed alone, so the caller
    // can handle that single byte.
    if (largo == 0 || texto.size() - i < static_cast<std::size_t>(largo)) {
        ++i;
        return kNoUtf8;
    }
    // Indexed by length, this holds the smallest value each length may carry; C0 80 decodes to 0,
    // which is below 0x80, so it is rejected as overlong.
    constexpr char32_t kMinimo[] = {0, 0, 0x80, 0x800, 0x10000};
    // The mask keeps the lead byte's payload bits: 0x1F for two bytes, 0x0F for three and 0x07 for
    // four. For C3 A9, c becomes 0x03 and then (0x03 << 6) | 0x29 = 0xE9.
    char32_t c = b0 & (0x7F >> largo);
    for (int k = 1; k < largo; ++k) {
        const auto b = static_cast<unsigned char>(texto[i + k]);
        // A non-continuation byte also consumes only the lead byte.
        if ((b & 0xC0) != 0x80) {
            ++i;
            return kNoUtf8;
        }
        c = (c << 6) | (b & 0x3F);
    }
    if (c < kMinimo[largo] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++i;
        return kNoUtf8;
    }
    i += static_cast<std::size_t>(largo);
    return c;
}

// The length is chosen by range; for example, 0xE9 becomes C3 A9. Values are taken to be at most
// 0x10FFFF.
void AnadirUtf8(std::string& destino, char32_t c) {
    if (c < 0x80) {
        destino += static_cast<char>(c);
    } else if (c < 0x800) {
        destino += static_cast<char>(0xC0 | (c >> 6));
        destino += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        destino += static_cast<char>(0xE0 | (c >> 12));
        destino += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        destino += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        destino += static_cast<char>(0xF0 | (c >> 18));
        destino += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        destino += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        destino += static_cast<char>(0x80 | (c & 0x3F));
    }
}

namespace {

// Where the run of ASCII bytes that starts at i ends.
std::size_t FinAscii(std::string_view texto, std::size_t i) {
    while (i < texto.size() && static_cast<unsigned char>(texto[i]) < 0x80) ++i;
    return i;
}

}  // namespace

bool EsUtf8Valido(std::string_view texto) {
    for (std::size_t i = 0; i < texto.size();) {
        // ASCII runs are skipped in bulk; only other bytes are decoded one character at a time.
        if (const std::size_t fin = FinAscii(texto, i); fin != i) {
            i = fin;
        } else if (LeerCaracterUtf8(texto, i) == kNoUtf8) {
            return false;
        }
    }
    return true;
}

MarcaOrden LeerMarcaOrden(std::string_view inicio) {
    if (inicio.substr(0, 3) == "\xEF\xBB\xBF") return {Codificacion::Utf8, 3};
    if (inicio.substr(0, 2) == "\xFF\xFE") return {Codificacion::Utf16LE, 2};
    if (inicio.substr(0, 2) == "\xFE\xFF") return {Codificacion::Utf16BE, 2};
    return {};
}

void DecodificadorTexto::Decodificar(std::string_view bytes, std::string& utf8) {
    // Windows-1252 maps each byte on its own, so it needs no carried tail.
    if (codificacion_ == Codificacion::Windows1252) {
        for (std::size_t i = 0; i < bytes.size();) {
            const std::size_t fin = FinAscii(bytes, i);
            utf8.append(bytes, i, fin - i);
            if (fin == bytes.size()) break;
            AnadirUtf8(utf8, Caracter1252(static_cast<unsigned char>(bytes[fin])));
            i = fin + 1;
        }
        return;
    }
    // With no tail from an earlier piece, the piece is decoded where it is and only its unread end
    // is kept.
    if (codificacion_ == Codificacion::Utf8 && resto_.empty()) {
        // Most pieces start on a character: read them where they are.
        const std::size_t leidos = DecodificarUtf8(bytes, utf8, false);
        resto_.assign(bytes.substr(leidos));
        return;
    }
    // Otherwise the tail and the new piece are joined first; for UTF-16 the tail may be a single
    // odd byte.
    resto_.append(bytes);
    if (codificacion_ == Codificacion::Utf8) {
        // Erases only what was consumed; a character still waiting stays for the next piece.
        resto_.erase(0, DecodificarUtf8(resto_, utf8, false));
    } else {
        DecodificarUtf16(utf8, false);
    }
}

void DecodificadorTexto::Terminar(std::string& utf8) {
    if (codificacion_ == Codificacion::Utf8) {
        // fin = true stops waiting: a truncated tail is converted byte by byte as Windows-1252.
        DecodificarUtf8(resto_, utf8, true);
    } else if (codificacion_ != Codificacion::Windows1252) {
        DecodificarUtf16(utf8, true);
    }
    resto_.clear();
}

// Returns the number of bytes consumed. Invalid bytes are written one at a time as Windows-1252
// characters, so a lone 0xE9 becomes "é", while valid characters keep their original bytes.
std::size_t DecodificadorTexto::DecodificarUtf8(std::string_view bytes, std::string& utf8, bool fin) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        if (const std::size_t finAscii = FinAscii(bytes, i); finAscii != i) {
            utf8.append(bytes, i, finAscii - i);
            i = finAscii;
            continue;
        }
        const auto b0 = static_cast<unsigned char>(bytes[i]);
        const std::size_t largo = static_cast<std::size_t>(LargoUtf8(b0));
        // A character that may go on in the next piece waits for it.
        if (!fin && largo > 1 && bytes.size() - i < largo) {
            bool continua = true;
            for (std::size_t k = i + 1; k < bytes.size(); ++k) {
                continua = continua && (static_cast<unsigned char>(bytes[k]) & 0xC0) == 0x80;
            }
            if (continua) break;
        }
        const std::size_t antes = i;
        const char32_t c = LeerCaracterUtf8(bytes, i);
        if (c == kNoUtf8) {
            AnadirUtf8(utf8, Caracter1252(b0));
        } else {
            utf8.append(bytes, antes, i - antes);
        }
    }
    return i;
}

void DecodificadorTexto::DecodificarUtf16(std::string& utf8, bool fin) {
    const bool le = codificacion_ == Codificacion::Utf16LE;
    std::size_t i = 0;
    // Stops with one byte left when the length is odd; that byte stays in resto_.
    for (; i + 1 < resto_.size(); i += 2) {
        const auto b0 = static_cast<unsigned char>(resto_[i]);
        const auto b1 = static_cast<unsigned char>(resto_[i + 1]);
        const char32_t u = le ? (b1 << 8 | b0) : (b0 << 8 | b1);
        // A pending high surrogate joins a following low one; for example, D83D DE00 gives 0x10000
        // + (0x3D << 10) + 0x200 = 0x1F600.
        if (altoPendiente_ != 0) {
            const char32_t alto = altoPendiente_;
            altoPendiente_ = 0;
            if (u >= 0xDC00 && u <= 0xDFFF) {
                AnadirUtf8(utf8, 0x10000 + ((alto - 0xD800) << 10) + (u - 0xDC00));
                continue;
            }
            // An unpaired high surrogate gives U+FFFD, and the current unit is then handled on its
            // own below.
            AnadirUtf8(utf8, kReemplazo);
        }
        if (u >= 0xD800 && u <= 0xDBFF) {
            altoPendiente_ = u;
        } else {
            // A low surrogate with no high one before it gives U+FFFD.
            AnadirUtf8(utf8, u >= 0xDC00 && u <= 0xDFFF ? kReemplazo : u);
        }
    }
    resto_.erase(0, i);
    if (fin) {
        // At the end, a pending high surrogate and a leftover odd byte each give one U+FFFD.
        if (altoPendiente_ != 0) AnadirUtf8(utf8, kReemplazo);
        if (!resto_.empty()) AnadirUtf8(utf8, kReemplazo);
        altoPendiente_ = 0;
    }
}

std::string TextoEnUtf8(std::string_view bytes, Codificacion* usada) {
    const MarcaOrden marca = LeerMarcaOrden(bytes);
    bytes.remove_prefix(marca.largo);
    Codificacion codificacion = marca.codificacion;
    // Without a mark the whole text is UTF-8 or the whole text is Windows-1252. Marked UTF-8 text
    // still falls back byte by byte inside DecodificarUtf8.
    if (marca.largo == 0 && !EsUtf8Valido(bytes)) codificacion = Codificacion::Windows1252;
    if (usada != nullptr) *usada = codificacion;
    std::string utf8;
    // The input size is a starting capacity; non-ASCII text can grow past it.
    utf8.reserve(bytes.size());
    DecodificadorTexto decodificador(codificacion);
    // The whole input goes in as one piece, and Terminar then flushes any tail.
    decodificador.Decodificar(bytes, utf8);
    decodificador.Terminar(utf8);
    return utf8;
}

}  // namespace pluvenco
