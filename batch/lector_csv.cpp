#include "lector_csv.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace pluvenco {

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

long FuenteUtf8::LeerOrigen(char* destino, std::size_t n) {
    for (;;) {
        const long leidos = origen_.Leer(destino, n);
        if (leidos <= 0 || saltar_ == 0) return leidos;
        const std::size_t fuera = std::min(saltar_, static_cast<std::size_t>(leidos));
        saltar_ -= fuera;
        if (fuera < static_cast<std::size_t>(leidos)) {
            std::memmove(destino, destino + fuera, static_cast<std::size_t>(leidos) - fuera);
            return leidos - static_cast<long>(fuera);
        }
    }
}

bool FuenteUtf8::Detectar() {
    // The first bytes: as many as the buffer holds from a file; from a pipe,
    // what it gives, but at least what a byte order mark takes, since more
    // may come only later.
    const bool rebobinable = origen_.Rebobinar();
    const std::size_t minimo = rebobinable ? bufer_.size() : 3;
    std::size_t tenidos = 0;
    bool agotada = false;
    while (tenidos < minimo) {
        const long n = origen_.Leer(bufer_.data() + tenidos, bufer_.size() - tenidos);
        if (n < 0) return false;
        if (n == 0) {
            agotada = true;
            break;
        }
        tenidos += static_cast<std::size_t>(n);
    }
    std::string_view primeros(bufer_.data(), tenidos);
    const MarcaOrden marca = LeerMarcaOrden(primeros);
    largoMarca_ = marca.largo;
    codificacion_ = marca.codificacion;
    primeros.remove_prefix(marca.largo);

    if (marca.largo == 0) {
        // Without a mark, one byte that is not UTF-8 anywhere makes it Windows-1252.
        // A character cut at the end of a piece is looked at with the next.
        std::string cola;
        bool valido = true;
        const auto mirar = [&](std::string_view trozo, bool ultimo) {
            cola.append(trozo);
            std::size_t corte = cola.size();
            if (!ultimo) {
                for (std::size_t k = 1; k <= 3 && k <= cola.size(); ++k) {
                    const auto b = static_cast<unsigned char>(cola[cola.size() - k]);
                    if ((b & 0xC0) == 0xC0) {
                        corte = cola.size() - k;
                        break;
                    }
                    if ((b & 0xC0) != 0x80) break;
                }
            }
            valido = valido && EsUtf8Valido(std::string_view(cola).substr(0, corte));
            cola.erase(0, corte);
        };
        if (rebobinable && !agotada) {
            // The whole file is read through once, then from its start again.
            if (!origen_.Rebobinar()) return false;
            for (;;) {
                const long n = origen_.Leer(bufer_.data(), bufer_.size());
                if (n < 0) return false;
                if (n == 0 || !valido) break;
                mirar(std::string_view(bufer_.data(), static_cast<std::size_t>(n)), false);
            }
            mirar({}, true);
            if (!valido) codificacion_ = Codificacion::Windows1252;
            if (!origen_.Rebobinar()) return false;
            decodificador_.emplace(*codificacion_);
            return true;
        }
        mirar(primeros, agotada);
        if (!valido) codificacion_ = Codificacion::Windows1252;
    }
    decodificador_.emplace(*codificacion_);
    decodificador_->Decodificar(primeros, salida_);
    if (agotada) {
        decodificador_->Terminar(salida_);
        fin_ = true;
    }
    return true;
}

long FuenteUtf8::Leer(char* destino, std::size_t n) {
    if (!codificacion_ && !Detectar()) {
        codificacion_.reset();
        return -1;
    }
    while (posicion_ == salida_.size()) {
        if (fin_) return 0;
        salida_.clear();
        posicion_ = 0;
        const long leidos = LeerOrigen(bufer_.data(), bufer_.size());
        if (leidos < 0) return leidos;
        if (leidos == 0) {
            decodificador_->Terminar(salida_);
            fin_ = true;
        } else {
            decodificador_->Decodificar(std::string_view(bufer_.data(), static_cast<std::size_t>(leidos)),
                                        salida_);
        }
    }
    const std::size_t cuantos = std::min(n, salida_.size() - posicion_);
    std::memcpy(destino, salida_.data() + posicion_, cuantos);
    posicion_ += cuantos;
    return static_cast<long>(cuantos);
}

bool FuenteUtf8::Rebobinar() {
    if (!origen_.Rebobinar()) return false;
    salida_.clear();
    posicion_ = 0;
    fin_ = false;
    saltar_ = largoMarca_;
    if (codificacion_) decodificador_.emplace(*codificacion_);
    return true;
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
    int lineaComilla = 0;   // where the open quote began
    comillaSinCerrar_ = 0;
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
            lineaComilla = lineaActual_;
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
    if (entreComillas) comillaSinCerrar_ = lineaComilla;
    if (registro != nullptr) registro->resize(campos);
    return true;
}

bool LectorCsv::Siguiente(std::vector<std::string>& registro) { return Registro(&registro); }

bool LectorCsv::Saltar() { return Registro(nullptr); }

}  // namespace pluvenco
