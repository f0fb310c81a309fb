// The warnings of a batch by kind: the same warning with other numbers or
// another row is of one kind; each kind is printed the first few times.

#include <gtest/gtest.h>

#include <string>

#include "cuenta_avisos.h"

namespace pluvenco::cli {
namespace {

// A kind is the warning without its "línea N: " prefix. Quoted text becomes '…' and numbers become
// #. A quote that is never closed stays as written.
TEST(CuentaAvisos, LaClaseDejaFueraLaLineaLosNumerosYLasCitas) {
    const struct {
        const char* aviso;
        const char* clase;
    } casos[] = {
        {"línea 7: p24 '95,4' se lee como 95: el separador decimal es '.'", "p24 '…' se lee como #"},
        {"línea 12345: p24 '7,25' se lee como 7: el separador decimal es '.'", "p24 '…' se lee como #"},
        {"línea 8: fr '9,5' se lee como 9: el separador decimal es '.'", "fr '…' se lee como #"},
        {"la tormenta no tiene lluvia: el total es 0 mm", "la tormenta no tiene lluvia"},
        {"columnas que no se usan: Municipio", "columnas que no se usan"},
        {"línea 3: el nombre 'sin cerrar", "el nombre 'sin cerrar"},
    };
    for (const auto& c : casos) EXPECT_EQ(ClaseDeAviso(c.aviso), c.clase) << c.aviso;
}

// All 100 warnings share one kind, since only their line and numbers differ. So Anotar is true for
// just the first kMostrados of them, and PrimeroCallado fires once, on the next one. A warning of
// a new kind is shown again. Total and PorClase still count every warning, shown or not.
TEST(CuentaAvisos, CadaClaseSeMuestraUnasVecesYLuegoSoloSeCuenta) {
    CuentaAvisos cuenta;
    int mostrados = 0, primerCallado = 0;
    for (int i = 1; i <= 100; ++i) {
        const std::string aviso = "línea " + std::to_string(i) + ": p24 '" + std::to_string(i) + ",5' se lee como "
                                  + std::to_string(i) + ": ...";
        if (cuenta.Anotar(aviso)) ++mostrados;
        if (cuenta.PrimeroCallado(aviso)) primerCallado = i;
    }
    EXPECT_TRUE(cuenta.Anotar("línea 101: la tormenta no tiene lluvia: el total es 0 mm"));
    EXPECT_EQ(mostrados, CuentaAvisos::kMostrados);
    EXPECT_EQ(primerCallado, CuentaAvisos::kMostrados + 1);
    EXPECT_EQ(cuenta.Total(), 101);
    EXPECT_EQ(cuenta.PorClase(), "100 «p24 '…' se lee como #», 1 «la tormenta no tiene lluvia»");
}

}  // namespace
}  // namespace pluvenco::cli
