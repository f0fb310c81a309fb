#include "zip_guardado.h"

#include <array>

namespace pluvenco {
namespace {

constexpr std::uint16_t kVersion = 20;           // 2.0: folders and the UTF-8 flag are known
constexpr std::uint16_t kNombreUtf8 = 1u << 11;  // general purpose flag: the name is UTF-8
constexpr std::uint16_t kHechoEnUnix = 3u << 8;
constexpr std::uint32_t kArchivoNormal = 0100644;   // S_IFREG | rw-r--r--
constexpr std::uint32_t kFirmaLocal = 0x04034b50;
constexpr std::uint32_t kFirmaCentral = 0x02014b50;
constexpr std::uint32_t kFirmaFin = 0x06054b50;
constexpr std::uint64_t kCabeceraLocal = 30;
constexpr std::uint64_t kRegistroCentral = 46;
constexpr std::uint64_t kFinDirectorio = 22;

const std::array<std::uint32_t, 256>& TablaCrc() {
    static const std::array<std::uint32_t, 256> tabla = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    return tabla;
}

// Little-endian, as every number of the format.
void Poner16(std::string& destino, std::uint64_t valor) {
    destino += static_cast<char>(valor & 0xFF);
    destino += static_cast<char>((valor >> 8) & 0xFF);
}
void Poner32(std::string& destino, std::uint64_t valor) {
    Poner16(destino, valor & 0xFFFF);
    Poner16(destino, (valor >> 16) & 0xFFFF);
}

std::string Gib(std::uint64_t limite) {
    return limite == ZipGuardado::kLimite ? "4 GiB" : std::to_string(limite) + " bytes";
}

}  // namespace

std::uint32_t Crc32(std::string_view bytes, std::uint32_t crc) {
    const auto& tabla = TablaCrc();
    crc = ~crc;
    for (const char b : bytes) crc = tabla[(crc ^ static_cast<unsigned char>(b)) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

namespace {

// A date MS-DOS cannot keep (before 1980, after 2107) becomes its first day.
FechaZip Representable(FechaZip f) {
    if (f.anio < 1980 || f.anio > 2107) return FechaZip{};
    return f;
}

}  // namespace

ZipGuardado::ZipGuardado(FechaZip dada, std::uint64_t limite)
    : ZipGuardado(Representable(dada), limite, 0) {}

ZipGuardado::ZipGuardado(FechaZip f, std::uint64_t limite, int)
    : hora_(static_cast<std::uint16_t>((f.hora << 11) | (f.minuto << 5) | (f.segundo / 2))),
      fecha_(static_cast<std::uint16_t>(((f.anio - 1980) << 9) | (f.mes << 5) | f.dia)),
      limite_(limite < kLimite ? limite : kLimite) {}

std::optional<std::string> ZipGuardado::SinSitio(std::string_view nombre, std::uint64_t tamano) const {
    return SinSitioTras(0, 0, 0, nombre, tamano);
}

std::optional<std::string> ZipGuardado::SinSitio(const std::vector<std::pair<std::string, std::string>>& archivos) const {
    std::uint64_t datos = 0, directorio = 0, cuantos = 0;
    for (const auto& [nombre, bytes] : archivos) {
        if (auto error = SinSitioTras(datos, directorio, cuantos, nombre, bytes.size())) return error;
        datos += kCabeceraLocal + nombre.size() + bytes.size();
        directorio += kRegistroCentral + nombre.size();
        ++cuantos;
    }
    return std::nullopt;
}

std::optional<std::string> ZipGuardado::SinSitioTras(std::uint64_t datos, std::uint64_t directorio,
                                                     std::uint64_t cuantos, std::string_view nombre,
                                                     std::uint64_t tamano) const {
    if (archivos_ + cuantos >= kMaxArchivos) {
        return "el archivo .zip no puede guardar más de " + std::to_string(kMaxArchivos) +
               " archivos: '" + std::string(nombre) + "' y los siguientes no caben";
    }
    // The file, its header and its record in the directory must all stay
    // within the offsets the format can write.
    const std::uint64_t fin = desplazamiento_ + datos + kCabeceraLocal + nombre.size() + tamano;
    const std::uint64_t conDirectorio =
        fin + directorio_.size() + directorio + kRegistroCentral + nombre.size() + kFinDirectorio;
    if (tamano > limite_ || conDirectorio > limite_) {
        return "el archivo .zip superaría " + Gib(limite_) + ", lo más que puede guardar: '" +
               std::string(nombre) + "' y los siguientes no caben; divida el lote en varios archivos de tormentas";
    }
    return std::nullopt;
}

std::optional<std::string> ZipGuardado::Anadir(std::string_view nombre, std::string_view bytes, std::string& pieza) {
    pieza.clear();
    if (nombre.empty() || nombre.size() > 0xFFFF) return "un archivo del .zip no puede tener un nombre vacío ni tan largo";
    if (auto error = SinSitio(nombre, bytes.size())) return error;
    const std::uint32_t crc = Crc32(bytes);
    // What the local header and the directory's record share, from the
    // version needed to the name's length.
    std::string comun;
    Poner16(comun, kVersion);
    Poner16(comun, kNombreUtf8);
    Poner16(comun, 0);   // stored
    Poner16(comun, hora_);
    Poner16(comun, fecha_);
    Poner32(comun, crc);
    Poner32(comun, bytes.size());
    Poner32(comun, bytes.size());
    Poner16(comun, nombre.size());
    Poner16(comun, 0);   // no extra field

    pieza.reserve(kCabeceraLocal + nombre.size() + bytes.size());
    Poner32(pieza, kFirmaLocal);
    pieza += comun;
    pieza += nombre;
    pieza += bytes;

    // Made with Unix attributes, a plain file readable by all (0644): with
    // MS-DOS ones, unzip would read the UTF-8 name as an MS-DOS code page.
    Poner32(directorio_, kFirmaCentral);
    Poner16(directorio_, kHechoEnUnix | kVersion);
    directorio_ += comun;
    Poner16(directorio_, 0);   // no comment
    Poner16(directorio_, 0);   // disk 0
    Poner16(directorio_, 0);   // internal attributes
    Poner32(directorio_, kArchivoNormal << 16);
    Poner32(directorio_, desplazamiento_);
    directorio_ += nombre;

    desplazamiento_ += pieza.size();
    ++archivos_;
    return std::nullopt;
}

std::string ZipGuardado::Cerrar() {
    std::string pieza = directorio_;
    Poner32(pieza, kFirmaFin);
    Poner16(pieza, 0);   // this disk
    Poner16(pieza, 0);   // the directory's disk
    Poner16(pieza, archivos_);
    Poner16(pieza, archivos_);
    Poner32(pieza, directorio_.size());
    Poner32(pieza, desplazamiento_);
    Poner16(pieza, 0);   // no comment
    desplazamiento_ += pieza.size();
    return pieza;
}

}  // namespace pluvenco
