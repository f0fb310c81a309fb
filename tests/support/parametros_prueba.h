#pragma once
// The storms the tests and the benchmarks ask of the core: a relation with
// its numbers, over a duration in steps, in a shape. Each takes the window's
// limit of blocks unless ConLimiteDeBloques gives another.

#include "parametros.h"

namespace pluvenco::prueba {

// The 5.2-IC relation: P24 in mm and the regional factor FR.
inline ParametrosTormenta Dgc(double p24, double fr, double duracion, double paso, Forma forma = {}) {
    ParametrosTormenta p;
    p.curva = Curva::Dgc;
    p.p24 = p24;
    p.fr = fr;
    p.duracion = duracion;
    p.paso = paso;
    p.forma = forma;
    return p;
}

// The typical equation I = c / (D^a + b)^d.
inline ParametrosTormenta Idf(double a, double b, double c, double d, double duracion, double paso,
                              Forma forma = {}) {
    ParametrosTormenta p;
    p.curva = Curva::Idf;
    p.a = a;
    p.b = b;
    p.c = c;
    p.d = d;
    p.duracion = duracion;
    p.paso = paso;
    p.forma = forma;
    return p;
}

// The same storm under another front end's limit of blocks.
inline ParametrosTormenta ConLimiteDeBloques(ParametrosTormenta p, int maxIntervalos) {
    p.maxIntervalos = maxIntervalos;
    return p;
}

}  // namespace pluvenco::prueba
