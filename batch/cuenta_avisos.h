#pragma once
// The warnings of a batch, by kind: each kind is printed in full the first
// few times, then only counted, so that thousands of rows with the same
// warning do not bury the one that matters. The kind of a warning is its
// text without the row's line, with its numbers and quoted texts left out:
// "línea 7: p24 '95,4' se lee como 95: ..." is of the kind
// "p24 '…' se lee como #".

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace pluvenco {

// The kind of a warning's text, as the summary names it: up to its first
// ": " after the line, with every run of digits as "#" and every quoted
// text as '…'.
std::string ClaseDeAviso(std::string_view aviso);

class CuentaAvisos {
public:
    // How many of each kind are printed in full.
    static constexpr int kMostrados = 5;

    // Counts the warning; whether it is to be printed in full.
    bool Anotar(std::string_view aviso);

    // Whether this warning is the first of its kind not printed: the
    // moment to say that the rest are only counted.
    bool PrimeroCallado(std::string_view aviso) const;

    int Total() const { return total_; }

    // Whether some warning was only counted.
    bool AlgunoCallado() const;

    // "19904 «p24 '…' se lee como #», 3 «…»": the kinds by how many, most first.
    std::string PorClase() const;

private:
    std::map<std::string, int> cuentas_;
    std::vector<std::string> orden_;   // kinds in the order first met
    int total_ = 0;
};

}  // namespace pluvenco
