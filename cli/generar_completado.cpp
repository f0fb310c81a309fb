// Writes the bash completion of pluvenco-cli to the file it is given; the
// build runs it to make the file it installs.
#include <cstdio>

#include "completado.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "uso: %s ARCHIVO\n", argv[0]);
        return 64;
    }
    const std::string guion = pluvenco::cli::GuionCompletado();
    std::FILE* archivo = std::fopen(argv[1], "wb");
    if (archivo == nullptr) return 1;
    const bool bien = std::fwrite(guion.data(), 1, guion.size(), archivo) == guion.size();
    return std::fclose(archivo) == 0 && bien ? 0 : 1;
}
