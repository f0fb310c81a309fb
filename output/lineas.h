#pragma once
// The line rules shared by both result files: Windows-1252 bytes, print zones
// of 14 columns, CR LF after every line.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "codificacion.h"

namespace pluvenco {

// UTF-8 text as Windows-1252 bytes, one byte per character. A character that
// Windows-1252 cannot hold, and every byte of a broken UTF-8 sequence, becomes '?'.
std::string ACodigo1252(std::string_view utf8);

// Whether every character of the UTF-8 text has its Windows-1252 byte.
bool CabeEnCodigo1252(std::string_view utf8);

// The encodings a result file may be written in: Windows-1252 (the files
// Pluvenco has always written) or UTF-8, for models kept in UTF-8.
// Nothing for another name; "cp1252", "windows-1252", "utf-8" and "utf8"
// are read whatever their letter case.
std::optional<Codificacion> CodificacionDeNombre(std::string_view nombre);

// Builds a file line by line. Columns count characters from 1 at the start of
// each line; print zones start at columns 1, 15, 29, 43, ...
class EscritorLineas {
public:
    explicit EscritorLineas(Codificacion codificacion = Codificacion::Windows1252)
        : utf8_(codificacion == Codificacion::Utf8) {}
    // Writes a text (UTF-8) at the current column.
    void Escribir(std::string_view utf8);
    // Writes blanks up to the first zone start strictly after the current column.
    void AvanzarZona();
    // Ends the line with CR LF; the next item starts at column 1.
    void TerminarLinea();
    // Writes a text and ends the line.
    void Linea(std::string_view utf8 = {});

    std::size_t Columna() const { return columna_; }
    const std::string& Bytes() const { return bytes_; }
    std::string Tomar() { return std::move(bytes_); }

private:
    std::string bytes_;
    std::size_t columna_ = 1;
    bool utf8_ = false;
};

}  // namespace pluvenco
