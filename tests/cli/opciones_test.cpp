// The help's entry of an option, set from the table of options: the head
// with the value's placeholder or the list of names, and the text at the
// help's column.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "texto_ayuda.h"
#include "opciones.h"

namespace pluvenco::cli {
namespace {

TEST(EntradaAyuda, CabezaYColumnaDeCadaForma) {
    const struct {
        std::vector<std::string_view> opciones;
        const char* primeraLinea;
    } casos[] = {
        // The names a value may take, from the core's names.
        {{"curve"}, "  --curve idf|dgc        idf: ecuación típica I = c / (D^a + b)^d, con I en mm/h"},
        {{"step"}, "  --step TEXTO           intervalo de tiempo (min)"},
        {{"quiet"}, "  --quiet                no muestra los avisos (en un lote queda el resumen final)"},
        // Several options with one text, named without their value.
        {{"a", "b", "c", "d"}, "  --a, --b, --c, --d     parámetros de la ecuación típica"},
        // Heads longer than the column.
        {{"decimal-separator"}, "  --decimal-separator CAR   separador decimal, p. ej. \",\" o \".\" (no \";\")"},
        {{"name-template"}, "  --name-template PLANTILLA  NOMBRE hecho con las celdas de la fila: con"},
        // A text that starts below its head leaves no blanks after the head.
        {{"encoding"}, "  --encoding cp1252|utf-8"},
        {{"output-decimal-separator"}, "  --output-decimal-separator CAR"},
    };
    for (const auto& c : casos) {
        std::vector<const Opcion*> opciones;
        for (const auto nombre : c.opciones) opciones.push_back(BuscarOpcion(nombre));
        ASSERT_NE(opciones.front(), nullptr) << c.opciones.front();
        const std::string entrada = EntradaAyuda(opciones);
        EXPECT_EQ(entrada.substr(0, entrada.find('\n')), c.primeraLinea);
        EXPECT_EQ(entrada.back(), '\n');
    }
}

TEST(EntradaAyuda, LineasSiguientesEnLaColumna) {
    const std::string entrada = EntradaAyuda({BuscarOpcion("name-template")});
    EXPECT_NE(entrada.find("\n                         --name-template '{municipio}_T{t}' la fila de\n"),
              std::string::npos)
        << entrada;
    EXPECT_EQ(entrada.find("\n\n"), std::string::npos);
    const std::string debajo = EntradaAyuda({BuscarOpcion("encoding")});
    EXPECT_EQ(debajo.substr(debajo.find('\n')), "\n                         codificación del informe, el .dat y el .inp:\n"
                                                "                         Windows-1252 (cp1252, por defecto) o UTF-8 para\n"
                                                "                         modelos guardados en UTF-8\n");
}

// Every option the help, the completion and the manual name is one the
// parser reads, and each is in the help but the hidden one.
TEST(TablaDeOpciones, CadaOpcionVisibleEstaEnLaAyuda) {
    const std::string ayuda = TextoAyuda();
    for (const Opcion& o : Opciones()) {
        const std::string nombre = "--" + std::string(o.largo);
        const bool nombrada = ayuda.find(nombre + " ") != std::string::npos ||
                              ayuda.find(nombre + "]") != std::string::npos ||
                              ayuda.find(nombre + ",") != std::string::npos ||
                              ayuda.find(nombre + "\n") != std::string::npos;
        EXPECT_EQ(nombrada, !o.oculta) << nombre;
        EXPECT_EQ(BuscarOpcion(o.largo), &o) << nombre << " está dos veces en la tabla";
    }
}

}  // namespace
}  // namespace pluvenco::cli
