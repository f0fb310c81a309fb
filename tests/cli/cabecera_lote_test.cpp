// How a batch recognises its header cells (English and Spanish names, any
// letter case, accents in UTF-8 or in Windows-1252), and the batch run from a
// text in memory as a spreadsheet may save it.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "lote.h"

namespace pluvenco::cli {
namespace {

TEST(NormalizarCabecera, AcentosEnUtf8YEnWindows1252) {
    const struct {
        std::string celda;
        const char* esperado;
    } casos[] = {
        {"Duración", "duracion"},
        {"DURACIÓN", "duracion"},
        {"Duraci\xF3n", "duracion"},      // Windows-1252 ó
        {"DURACI\xD3N", "duracion"},      // Windows-1252 Ó
        {" \tPaso ", "paso"},
        {"\xE1\xE9\xED\xF3\xFA\xC1\xC9\xCD\xD3\xDA", "aeiouaeiou"},
        {"áéíóúÁÉÍÓÚ", "aeiouaeiou"},
        {"Año", "año"},                   // only the vowels lose their accent
        {"a\xC3", "a\xC3"},               // a cut UTF-8 sequence stays as it is
        {"", ""},
    };
    for (const auto& c : casos) EXPECT_EQ(NormalizarCabecera(c.celda), c.esperado) << c.celda;
}

struct LoteEnMemoria {
    bool aceptado = false;
    ResumenLote resumen;
    std::string salida;
    std::string errores;
};

// Runs a batch of JSON lines from the text, with no files.
LoteEnMemoria Ejecutar(const std::string& csv) {
    LoteEnMemoria r;
    char* datosSalida = nullptr;
    char* datosErrores = nullptr;
    std::size_t largoSalida = 0, largoErrores = 0;
    std::FILE* salida = ::open_memstream(&datosSalida, &largoSalida);
    std::FILE* errores = ::open_memstream(&datosErrores, &largoErrores);
    ConfigLote config;
    config.jsonLineas = true;
    config.salida = salida;
    config.errores = errores;
    const auto resultado = EjecutarLote(config, csv);
    if (const auto* resumen = std::get_if<ResumenLote>(&resultado)) {
        r.aceptado = true;
        r.resumen = *resumen;
    } else {
        std::fprintf(errores, "%s\n", std::get<ErrorLote>(resultado).mensaje.c_str());
    }
    std::fclose(salida);
    std::fclose(errores);
    r.salida.assign(datosSalida, largoSalida);
    r.errores.assign(datosErrores, largoErrores);
    std::free(datosSalida);
    std::free(datosErrores);
    return r;
}

TEST(LoteEnMemoria, CabeceraEnWindows1252ConFinalesCrSolos) {
    // A spreadsheet of an old Mac: ';', decimal comma, Windows-1252, lone CR.
    const auto lote = Ejecutar("Nombre;Curva;P24;FR;Duraci\xF3n;Intervalo\r"
                               "A;dgc;100;10;60;10\r"
                               "B;dgc;105,4;9,5;120;10\r"
                               "C;dgc;100;10;10;10\r");
    ASSERT_TRUE(lote.aceptado) << lote.errores;
    EXPECT_EQ(lote.resumen.filas, 3);
    EXPECT_EQ(lote.resumen.rechazadas, 1);
    EXPECT_EQ(lote.salida.rfind("{\"name\":\"A\",\"curve\":\"dgc\"", 0), 0u) << lote.salida;
    EXPECT_NE(lote.salida.find("\n{\"name\":\"B\","), std::string::npos) << lote.salida;
    // Row C is the file's fourth line.
    EXPECT_EQ(lote.errores, "línea 4: !La Duración de la Lluvia debe ser mayor al Delta de Tiempo¡\n");
}

TEST(LoteEnMemoria, ElNombreConComillasDobladasLlegaEnteroAlJson) {
    const auto lote = Ejecutar("name,curve,p24,fr,duration,step\n"
                               "\"Logroño \"\"centro\"\"\",dgc,100,10,60,10\n");
    ASSERT_TRUE(lote.aceptado) << lote.errores;
    EXPECT_EQ(lote.errores, "");
    EXPECT_EQ(lote.salida.rfind("{\"name\":\"Logroño \\\"centro\\\"\",\"curve\"", 0), 0u) << lote.salida;
}

}  // namespace
}  // namespace pluvenco::cli
