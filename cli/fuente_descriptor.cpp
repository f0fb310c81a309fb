/*
 * Reads a descriptor with plain read, giving -1 on error; only a regular file rewinds, by seeking
 * to its start.
 */
#include "fuente_descriptor.h"

#include <sys/stat.h>
#include <unistd.h>

namespace pluvenco::cli {

long FuenteDescriptor::Leer(char* destino, std::size_t n) {
    const ssize_t leidos = ::read(fd_, destino, n);
    return static_cast<long>(leidos);
}

bool FuenteDescriptor::Rebobinar() {
    struct stat info {};
    if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) return false;
    return ::lseek(fd_, 0, SEEK_SET) == 0;
}

}  // namespace pluvenco::cli
