#pragma once
// A storms file read from a file descriptor: a file named by --batch, or
// standard input.

#include <cstddef>

#include "lector_csv.h"

namespace pluvenco::cli {

// An open file descriptor (not closed here). Only a regular file can start again.
class FuenteDescriptor : public FuenteCsv {
public:
    explicit FuenteDescriptor(int fd) : fd_(fd) {}
    long Leer(char* destino, std::size_t n) override;
    bool Rebobinar() override;

private:
    int fd_;
};

}  // namespace pluvenco::cli
