#pragma once
// A .zip of a batch's files, stored as they are (no compression: the bytes
// of a storm's files are small and already what the user wants), built
// piece by piece so that a front end can hand each piece on as it comes:
// one piece per file (its local header and its bytes), then the central
// directory that closes the archive. Names are UTF-8, and say so.
//
// Without the ZIP64 extension a .zip holds at most 4 GiB and 65,535 files;
// a batch beyond that is refused with a Spanish message, not written wrong.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pluvenco {

// The CRC-32 of the .zip format (polynomial 0xEDB88320), continued from `crc`.
std::uint32_t Crc32(std::string_view bytes, std::uint32_t crc = 0);

// The date and time the files bear, as MS-DOS keeps them: from 1980, to
// two seconds.
struct FechaZip {
    int anio = 1980, mes = 1, dia = 1;
    int hora = 0, minuto = 0, segundo = 0;
};

class ZipGuardado {
public:
    // The largest offset or size a .zip without ZIP64 can write.
    static constexpr std::uint64_t kLimite = 0xFFFFFFFEu;
    static constexpr std::uint64_t kMaxArchivos = 0xFFFEu;

    // `limite` lowers kLimite, for a test that cannot make 4 GiB.
    explicit ZipGuardado(FechaZip fecha = {}, std::uint64_t limite = kLimite);

    // Puts into `pieza` the piece that adds the file `nombre` with its
    // `bytes`. The refusal, with nothing added and `pieza` empty, when the
    // archive would outgrow the format; the archive made so far can still
    // be closed.
    std::optional<std::string> Anadir(std::string_view nombre, std::string_view bytes, std::string& pieza);

    // The central directory and its end: the archive's last piece. Anadir
    // kept room for it.
    std::string Cerrar();

    // Why a file `nombre` of `tamano` bytes would not fit any more; nothing
    // when it would.
    std::optional<std::string> SinSitio(std::string_view nombre, std::uint64_t tamano) const;
    // The same for files added one after another (a row's files, all or none).
    std::optional<std::string> SinSitio(const std::vector<std::pair<std::string, std::string>>& archivos) const;

    std::uint64_t Escritos() const { return desplazamiento_; }   // bytes handed out so far
    std::uint64_t Archivos() const { return archivos_; }

private:
    ZipGuardado(FechaZip fecha, std::uint64_t limite, int);
    // SinSitio once `datos` bytes, `directorio` bytes of the directory's
    // records and `cuantos` files more were added.
    std::optional<std::string> SinSitioTras(std::uint64_t datos, std::uint64_t directorio, std::uint64_t cuantos,
                                            std::string_view nombre, std::uint64_t tamano) const;


    std::uint16_t hora_, fecha_;
    std::uint64_t limite_;
    std::uint64_t desplazamiento_ = 0;
    std::uint64_t archivos_ = 0;
    std::string directorio_;   // the central directory's records, in order
};

}  // namespace pluvenco
