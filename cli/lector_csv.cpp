#include <algorithm>
#include "lector_csv.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace pluvenco::cli {

long FuenteTexto::Leer(char* destino, std::size_t n) {
    const std::size_t cuantos = std::min(n, texto_.size() - posicion_);
    std::memcpy(destino, texto_.data() + posicion_, cuantos);
    posicion_ += cuantos;
    return static_cast<long>(cuantos);
}

bool FuenteTexto::Rebobinar() {
    posicion_ = 0;
    return true;
}

long FuenteDescriptor::Leer(char* destino, std::size_t n) {
    const ssize_t leidos = ::read(fd_, destino, n);
    return static_cast<long>(leidos);
}

bool FuenteDescriptor::Rebobinar() {
    struct stat info {};
    if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) return false;
    return ::lseek(fd_, 0, SEEK_SET) == 0;
}

bool LectorCsv::Cargar() {
    if (agotada_) return false;
    for (;;) {
        const long n = fuente_.Leer(bufer_.data(), bufer_.size());
        if (n > 0) {
            posicion_ = 0;
            fin_ = static_cast<std::size_t>(n);
            return true;
        }
        // An interrupted read ends the data; the caller looks at why.
        if (n < 0 && errno != EINTR) error_ = errno;
        agotada_ = true;
        return false;
    }
}

int LectorCsv::Byte() {
    if (posicion_ == fin_ && !Cargar()) return -1;
    return static_cast<unsigned char>(bufer_[posicion_++]);
}

char LectorCsv::Separador() {
    if (separador_ != 0) return separador_;
    // The first line decides. It stays in the buffer, read in as far as the
    // buffer holds it (a source may hand over a few bytes at a time).
    const auto finDeLinea = [&] {
        return std::string_view(bufer_.data() + posicion_, fin_ - posicion_).find_first_of("\r\n");
    };
    while (!agotada_ && fin_ < bufer_.size() && finDeLinea() == std::string_view::npos) {
        const long n = fuente_.Leer(bufer_.data() + fin_, bufer_.size() - fin_);
        if (n > 0) {
            fin_ += static_cast<std::size_t>(n);
        } else {
            if (n < 0 && errno != EINTR) error_ = errno;
            agotada_ = true;
        }
    }
    const std::string_view vista(bufer_.data() + posicion_, fin_ - posicion_);
    const auto primera = vista.substr(0, vista.find_first_of("\r\n"));
    separador_ = primera.find(';') != std::string_view::npos ? ';' : ',';
    return separador_;
}

bool LectorCsv::Registro(std::vector<std::string>* registro) {
    // A record of nothing but separators and blanks is skipped like an empty line.
    for (;;) {
        bool hayDato = false;
        if (!Registro(registro, hayDato)) return false;
        if (hayDato) return true;
    }
}

bool LectorCsv::Registro(std::vector<std::string>* registro, bool& hayDato) {
    const char separador = Separador();
    if (inicio_) {
        inicio_ = false;
        if (fin_ - posicion_ >= 3 && std::memcmp(bufer_.data() + posicion_, "\xEF\xBB\xBF", 3) == 0) {
            posicion_ += 3;
        }
    }
    std::size_t campos = 0;   // fields of the record so far
    std::string* campo = nullptr;
    const auto nuevoCampo = [&] {
        if (registro != nullptr) {
            if (registro->size() <= campos) registro->emplace_back();
            campo = &(*registro)[campos];
            campo->clear();
        }
        ++campos;
    };
    const auto anadir = [&](char c) {
        if (campo != nullptr) *campo += c;
    };
    if (registro != nullptr) registro->clear();

    bool entreComillas = false;
    bool hayAlgo = false;   // the record has a character or a separator
    for (;;) {
        const int b = Byte();
        if (b < 0) break;
        const char c = static_cast<char>(b);
        if (campos == 0 && !entreComillas) lineaRegistro_ = lineaActual_;
        // A line ends at CR LF, at LF, and at a lone CR (old Mac files): the
        // CR counts it, and the LF only when no CR came just before.
        if (c == '\r' || (c == '\n' && !trasCr_)) ++lineaActual_;
        trasCr_ = c == '\r';
        if (c != ' ' && c != '\t' && c != '"' &&
            (entreComillas || (c != separador && c != '\r' && c != '\n'))) {
            hayDato = true;
        }
        if (entreComillas) {
            // Inside quotes every byte is text, line ends included.
            if (c == '"') {
                const int siguiente = Byte();
                if (siguiente == '"') {
                    // A quote written as "" is text: the record is no empty row.
                    hayDato = true;
                    anadir('"');
                    continue;
                }
                entreComillas = false;
                if (siguiente < 0) break;
                --posicion_;   // the byte after the closing quote is read again
                continue;
            }
            anadir(c);
            continue;
        }
        if (campos == 0 && c != '\n' && c != '\r') nuevoCampo();
        if (c == '"') {
            entreComillas = true;
            hayAlgo = true;
        } else if (c == separador) {
            nuevoCampo();
            hayAlgo = true;
        } else if (c == '\n' || c == '\r') {
            // The LF of a CR LF is then an empty line of its own, skipped as any.
            if (hayAlgo) break;
            campos = 0;   // an empty line is no record
            campo = nullptr;
        } else {
            anadir(c);
            hayAlgo = true;
        }
    }
    if (!hayAlgo) return false;
    if (registro != nullptr) registro->resize(campos);
    return true;
}

bool LectorCsv::Siguiente(std::vector<std::string>& registro) { return Registro(&registro); }

bool LectorCsv::Saltar() { return Registro(nullptr); }

}  // namespace pluvenco::cli
