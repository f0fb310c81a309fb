/*
 * Turns the storm's warnings into the lines the window shows, using the same wording functions as
 * the command line and only raising the first letter, except for readings, which begin with the
 * field's label. Each save command gets its own list, built from optional warnings that add a line
 * only when one is returned.
 */
#include "avisos_ventana.h"

#include "parametros.h"
#include "textos_aviso.h"

namespace pluvenco {
namespace {

// Only the first character is raised and the rest keeps its case; an empty text comes back empty.
QString ConMayuscula(const std::string& texto) {
    QString q = QString::fromStdString(texto);
    if (!q.isEmpty()) q[0] = q[0].toUpper();
    return q;
}

// The command that writes the storm exact, as the File menu names it.
constexpr const char* kGuardarExacta = "Archivo > Guardar para SWMM (.inp)";

}  // namespace

QStringList TextosAvisosVentana(const std::vector<Aviso>& avisos, const TormentaAceptada& aceptada,
                                const ConfiguracionRegional& regional) {
    QStringList textos;
    for (const Aviso& aviso : avisos) {
        // Readings get the field's label as written on screen, or an empty name when the warning
        // names no field, and are not capitalized, so the label keeps its own case.
        const bool lectura = aviso.tipo == TipoAviso::LecturaParcial || aviso.tipo == TipoAviso::Miles;
        // A reading starts with the field's own name, as its label writes it.
        textos.append(lectura ? QString::fromStdString(TextoAvisoLectura(
                                    aviso.campo ? EtiquetaCampo(*aviso.campo) : "", aviso, regional))
                              : ConMayuscula(TextoAviso(aviso, aceptada, regional)));
    }
    return textos;
}

QStringList AvisosGuardarSWMM(const TormentaAceptada& aceptada, const ConfiguracionRegional& regional) {
    QStringList textos;
    if (auto aviso = AvisoHorasSWMM(aceptada, kGuardarExacta)) textos.append(ConMayuscula(*aviso));
    if (auto aviso = AvisoRedondeoSWMM(aceptada, regional, kGuardarExacta)) textos.append(ConMayuscula(*aviso));
    return textos;
}

QStringList AvisosGuardarHecRas(const PrecipitacionHecRas& bloque, const ConfiguracionRegional& regional) {
    // The HEC-RAS note is always the first line; the sum warning follows only when returned.
    QStringList textos{QString::fromStdString(NotaHecRas(bloque))};
    if (auto aviso = AvisoSumaHecRas(bloque, regional)) textos.append(ConMayuscula(*aviso));
    return textos;
}

QStringList AvisosGuardarInforme(const ConfiguracionRegional& regional) {
    QStringList textos;
    if (auto aviso = AvisoSeparadorInforme(regional)) textos.append(ConMayuscula(*aviso));
    return textos;
}

QString AvisoDatosCambiados() {
    return QStringLiteral("Los datos han cambiado: pulse ") + QString::fromStdString(ListaOrdenesVentana()) +
           QStringLiteral(" para guardar, imprimir o copiar la tormenta");
}

}  // namespace pluvenco
