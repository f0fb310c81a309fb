// Any bytes read as a storms file give valid UTF-8, the same whether they
// come whole or cut in two anywhere, and a text read as Windows-1252 writes
// back to the very same bytes.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "codificacion.h"
#include "lineas.h"

using namespace pluvenco;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo) {
    if (largo == 0) return 0;
    // The first byte says where to cut the rest.
    const std::string_view bytes(reinterpret_cast<const char*>(datos) + 1, largo - 1);
    Codificacion usada = Codificacion::Utf8;
    const std::string utf8 = TextoEnUtf8(bytes, &usada);
    if (!EsUtf8Valido(utf8)) std::abort();

    const std::string_view cuerpo = bytes.substr(LeerMarcaOrden(bytes).largo);
    const std::size_t corte = cuerpo.empty() ? 0 : datos[0] % (cuerpo.size() + 1);
    DecodificadorTexto decodificador(usada);
    std::string trozos;
    decodificador.Decodificar(cuerpo.substr(0, corte), trozos);
    decodificador.Decodificar(cuerpo.substr(corte), trozos);
    decodificador.Terminar(trozos);
    if (trozos != utf8) std::abort();

    DecodificadorTexto de1252(Codificacion::Windows1252);
    std::string texto;
    de1252.Decodificar(bytes, texto);
    if (ACodigo1252(texto) != bytes) std::abort();
    return 0;
}
