#pragma once
// Reads a storms file record by record from a byte source, holding only one
// record and one read buffer at a time, however long the file.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "codificacion.h"

namespace pluvenco {

// Where the bytes of a storms file come from.
class FuenteCsv {
public:
    virtual ~FuenteCsv() = default;
    // Up to `n` bytes into `destino`: how many, 0 at the end, -1 on a read
    // error (with errno set).
    virtual long Leer(char* destino, std::size_t n) = 0;
    // Starts again from the first byte; false when the source cannot (a pipe
    // or a terminal), and then the file is read once only.
    virtual bool Rebobinar() = 0;
};

// A text already in memory.
class FuenteTexto : public FuenteCsv {
public:
    explicit FuenteTexto(std::string_view texto) : texto_(texto) {}
    long Leer(char* destino, std::size_t n) override;
    bool Rebobinar() override;

private:
    std::string_view texto_;
    std::size_t posicion_ = 0;
};

// Another source's text in UTF-8, whatever encoding it came in: by its byte
// order mark (UTF-8 or UTF-16, the mark dropped), else UTF-8 when the whole
// file is valid UTF-8, else Windows-1252. A source that cannot start again (a
// pipe) is judged by the first bytes it gives; a later byte that is not UTF-8
// is then read as Windows-1252. The encoding is found at the first read.
class FuenteUtf8 : public FuenteCsv {
public:
    explicit FuenteUtf8(FuenteCsv& origen) : origen_(origen) {}
    long Leer(char* destino, std::size_t n) override;
    bool Rebobinar() override;
    // The encoding found, once something was read.
    std::optional<Codificacion> Encontrada() const { return codificacion_; }

private:
    long LeerOrigen(char* destino, std::size_t n);
    bool Detectar();

    FuenteCsv& origen_;
    std::optional<Codificacion> codificacion_;
    std::optional<DecodificadorTexto> decodificador_;
    std::vector<char> bufer_ = std::vector<char>(1 << 16);
    std::string salida_;          // decoded and not yet handed over
    std::size_t posicion_ = 0;
    std::size_t largoMarca_ = 0;  // the byte order mark, skipped at each start
    std::size_t saltar_ = 0;
    bool fin_ = false;
};

// The records of a CSV text: fields split by the separator, "..." quoting
// with "" for a quote, CR LF, LF or lone CR line ends (a line end inside
// quotes is part of the field), a UTF-8 byte order mark
// ignored, empty lines skipped, and so are lines of nothing but separators
// and blanks (a spreadsheet's empty row). The separator is ';' when the first
// line has one, otherwise ','.
class LectorCsv {
public:
    explicit LectorCsv(FuenteCsv& fuente) : fuente_(fuente) {}

    // The next record into `registro`; false at the end or on a read error.
    bool Siguiente(std::vector<std::string>& registro);
    // Skips the next record without keeping its fields; false at the end.
    bool Saltar();

    // The file's line (from 1) on which the last record read began.
    int Linea() const { return lineaRegistro_; }

    // The line on which a quote of the last record opened and was never
    // closed, so that the record took in the rest of the file; 0 if none.
    int ComillaSinCerrar() const { return comillaSinCerrar_; }

    bool ErrorDeLectura() const { return error_ != 0; }
    int Errno() const { return error_; }
    char Separador();

private:
    bool Cargar();
    int Byte();   // the next byte, or -1 at the end of the data
    bool Registro(std::vector<std::string>* registro);
    bool Registro(std::vector<std::string>* registro, bool& hayDato);

    FuenteCsv& fuente_;
    std::vector<char> bufer_ = std::vector<char>(1 << 16);
    std::size_t posicion_ = 0, fin_ = 0;
    bool agotada_ = false;
    bool inicio_ = true;   // before the first byte: a byte order mark may follow
    char separador_ = 0;
    int error_ = 0;
    int lineaActual_ = 1;     // the line of the next byte
    bool trasCr_ = false;     // the last byte read was a CR
    int lineaRegistro_ = 0;
    int comillaSinCerrar_ = 0;
};

}  // namespace pluvenco
