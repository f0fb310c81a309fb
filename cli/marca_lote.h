#pragma once
// The mark a batch holds locked in its output folder while it runs,
// ".pluvenco-lote-ID.marca", and its temporary files ".pluvenco-lote-ID-N".
// A later batch into the same folder removes the temporary files of a mark
// nobody holds (a batch that was killed) and never touches any other file.

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

namespace pluvenco::cli {

// The prefix of every file a batch makes in its folder.
inline constexpr std::string_view kPrefijoLote = ".pluvenco-lote-";

// A mark made and locked: its descriptor and the batch's id.
struct MarcaLote {
    int fd;
    std::string id;
};

// Makes a fresh mark in the open folder and locks it; the errno when the
// folder takes no new file.
std::variant<MarcaLote, int> TomarMarca(int carpetaFd);

std::string NombreMarca(std::string_view id);

// The name of the batch's `n`th temporary file.
std::string NombreTemporalLote(std::string_view id, std::size_t n);

// Removes the temporary files and marks of the batches nobody holds, other
// than the batch `propio`.
void RetirarRestos(int carpetaFd, std::string_view propio);

}  // namespace pluvenco::cli
