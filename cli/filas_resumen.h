#pragma once
// The --summary file of a batch as it grows: its header and the rows of the
// storms handed over, in line order, in one text, so that a row costs its
// own bytes and an index entry. A row whose files then fail is taken out
// before the file is saved.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace pluvenco::cli {

class FilasResumen {
public:
    explicit FilasResumen(std::string cabecera) : texto_(std::move(cabecera)), inicio_(texto_.size()) {}

    // The row of line `linea`, which comes after every line added so far.
    void Anadir(int linea, const std::string& fila);
    // Takes out the row of line `linea`, if there is one.
    void Quitar(int linea);
    // The whole file: the header and the rows left, in line order.
    std::string Texto() &&;

private:
    struct Fila {
        int linea;
        std::size_t fin;   // where its bytes end in texto_
        bool quitada;
    };
    std::string texto_;
    std::size_t inicio_;   // where the first row begins
    std::vector<Fila> filas_;
    bool conQuitadas_ = false;
};

}  // namespace pluvenco::cli
