#pragma once
// Text encodings a storms file may come in, read into UTF-8: UTF-8 (with or
// without a byte order mark), UTF-16 LE or BE with its mark, and Windows-1252,
// the code page of a spreadsheet saved in Western Europe.

#include <cstddef>
#include <string>
#include <string_view>

namespace pluvenco {

enum class Codificacion { Utf8, Utf16LE, Utf16BE, Windows1252 };

// "UTF-8", "UTF-16" or "Windows-1252", as messages name them.
std::string_view NombreCodificacion(Codificacion codificacion);

// The character a Windows-1252 byte holds. Bytes 80..9F hold the characters
// of the code page (80 is €, 9F is Ÿ); the five that hold none (81, 8D, 8F,
// 90, 9D) give the C1 control of the same number, as Windows does.
char32_t Caracter1252(unsigned char byte);

// One UTF-8 character at texto[i], advancing i. A broken or overlong sequence,
// a surrogate or a value past U+10FFFF reads as kNoUtf8, one byte long.
constexpr char32_t kNoUtf8 = 0xFFFFFFFF;
char32_t LeerCaracterUtf8(std::string_view texto, std::size_t& i);
void AnadirUtf8(std::string& destino, char32_t caracter);
bool EsUtf8Valido(std::string_view texto);

// The byte order mark at the start of a text: its encoding and length, or a
// length of 0 (and UTF-8) without one.
struct MarcaOrden {
    Codificacion codificacion = Codificacion::Utf8;
    std::size_t largo = 0;
};
MarcaOrden LeerMarcaOrden(std::string_view inicio);

// Decodes a text that arrives in pieces. A character cut between two pieces
// waits for the next one. In UTF-8 a byte that starts no valid character is
// read as Windows-1252, so no byte is lost and the result is valid UTF-8; a
// lone UTF-16 surrogate or an odd last byte gives U+FFFD.
class DecodificadorTexto {
public:
    explicit DecodificadorTexto(Codificacion codificacion) : codificacion_(codificacion) {}
    // Appends to `utf8` what `bytes` completes.
    void Decodificar(std::string_view bytes, std::string& utf8);
    // The end of the text: what waits is decoded as it can be.
    void Terminar(std::string& utf8);

private:
    void DecodificarUtf16(std::string& utf8, bool fin);
    // How many bytes it decoded; a character that may go on is left.
    std::size_t DecodificarUtf8(std::string_view bytes, std::string& utf8, bool fin);

    Codificacion codificacion_;
    std::string resto_;           // bytes of a character not yet complete
    char32_t altoPendiente_ = 0;  // a UTF-16 high surrogate waiting for its pair
};

// A whole text in UTF-8: by its byte order mark (dropped), else UTF-8 when it
// is valid UTF-8, else Windows-1252. `usada`, when given, receives which.
std::string TextoEnUtf8(std::string_view bytes, Codificacion* usada = nullptr);

}  // namespace pluvenco
