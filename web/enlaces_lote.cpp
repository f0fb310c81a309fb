// The batch's worker calls the rule book of a storms file through these
// bindings: the file's bytes in, a few rows at a time, the pieces of the
// .zip and the lines pluvenco-cli would say out.

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <memory>
#include <string>
#include <vector>

#include "lote_web.h"
#include "lote_zip.h"

namespace pluvenco::web {
namespace {

using emscripten::val;

std::string Texto(const val& objeto, const char* clave) {
    const val v = objeto[clave];
    return v.isUndefined() || v.isNull() ? std::string() : v.as<std::string>();
}

// A Uint8Array's bytes, copied into the module's memory in one go.
std::string BytesDe(const val& arreglo) {
    std::string bytes(arreglo["length"].as<std::size_t>(), '\0');
    val vista(emscripten::typed_memory_view(bytes.size(), reinterpret_cast<unsigned char*>(bytes.data())));
    vista.call<void>("set", arreglo);
    return bytes;
}

// A copy the script keeps after the module's memory moves on.
val Uint8(const std::string& bytes) {
    const val vista(emscripten::typed_memory_view(bytes.size(), reinterpret_cast<const unsigned char*>(bytes.data())));
    return vista.call<val>("slice");
}

val Lista(const std::vector<std::string>& textos) {
    val lista = val::array();
    for (const auto& t : textos) lista.call<void>("push", val(t));
    return lista;
}

PedidoLote LeerPedido(const val& pedido) {
    PedidoLote p;
    const val tipos = pedido["tipos"];
    const int n = tipos.isUndefined() ? 0 : tipos["length"].as<int>();
    for (int i = 0; i < n; ++i) p.tipos.push_back(tipos[i].as<std::string>());
    p.curva = Texto(pedido, "curva");
    p.decimal = Texto(pedido, "decimal");
    p.codificacion = Texto(pedido, "codificacion");
    p.plantilla = Texto(pedido, "plantilla");
    p.estricto = pedido["estricto"].isTrue();
    p.archivo = Texto(pedido, "archivo");
    return p;
}

// One batch in the worker, from its start to its .zip's last piece.
class LoteWeb {
public:
    // {error, uso, mensajes} when the batch cannot start; {filas, mensajes} when it can.
    val Empezar(const val& pedido, const val& bytes) {
        val r = val::object();
        std::vector<std::string> mensajes;
        const PedidoLote p = LeerPedido(pedido);
        const std::size_t tamano = bytes["length"].as<std::size_t>();
        // A file too big is refused before it is copied in.
        if (auto problema = ProblemaDelArchivo(p.archivo, tamano, {})) return Error(*problema, false, mensajes);
        std::string texto = BytesDe(bytes);
        if (auto problema = ProblemaDelArchivo(p.archivo, tamano, texto)) return Error(*problema, false, mensajes);
        auto opciones = OpcionesDe(p);
        if (const auto* uso = std::get_if<std::string>(&opciones)) return Error(*uso, true, mensajes);
        opciones_ = std::get<OpcionesLoteZip>(opciones);
        auto empezado = LoteZip::Empezar(opciones_, std::move(texto), mensajes);
        if (auto* error = std::get_if<ErrorLote>(&empezado)) {
            return Error(p.archivo + ": " + error->mensaje, error->deUso, mensajes);
        }
        lote_ = std::move(std::get<std::unique_ptr<LoteZip>>(empezado));
        r.set("filas", lote_->Filas());
        r.set("mensajes", Lista(mensajes));
        return r;
    }

    // Up to `cuantas` rows: {zip, mensajes, leidas, sigue}.
    val Avanzar(int cuantas) {
        std::string zip;
        std::vector<std::string> mensajes;
        const bool sigue = lote_ && lote_->Avanzar(cuantas, zip, mensajes);
        val r = val::object();
        r.set("zip", Uint8(zip));
        r.set("mensajes", Lista(mensajes));
        r.set("leidas", lote_ ? lote_->Leidas() : 0);
        r.set("sigue", sigue);
        return r;
    }

    // The last piece and the summary: {zip, mensajes, escritas, rechazadas, detenido}.
    val Cerrar() {
        std::vector<std::string> mensajes;
        val r = val::object();
        if (!lote_) return r;
        r.set("zip", Uint8(lote_->Cerrar(mensajes)));
        r.set("mensajes", Lista(mensajes));
        const ResumenLote& resumen = lote_->Resumen();
        r.set("escritas", resumen.escritas);
        r.set("rechazadas", resumen.rechazadas);
        r.set("detenido", resumen.detenido);
        return r;
    }

private:
    static val Error(const std::string& mensaje, bool uso, const std::vector<std::string>& mensajes) {
        val r = val::object();
        r.set("error", mensaje);
        r.set("uso", uso);
        r.set("mensajes", Lista(mensajes));
        return r;
    }

    OpcionesLoteZip opciones_;
    std::unique_ptr<LoteZip> lote_;
};

}  // namespace
}  // namespace pluvenco::web

EMSCRIPTEN_BINDINGS(pluvenco_lote) {
    emscripten::class_<pluvenco::web::LoteWeb>("Lote")
        .constructor<>()
        .function("empezar", &pluvenco::web::LoteWeb::Empezar)
        .function("avanzar", &pluvenco::web::LoteWeb::Avanzar)
        .function("cerrar", &pluvenco::web::LoteWeb::Cerrar);
}
