// The shape dialog's storms reach the command-line tool's 5,000 blocks; the
// order buttons keep their 150 and their message.

#include <QTableWidget>
#include <QTimer>

#include "apoyo_ventana.h"
#include "dialogo_forma.h"
#include "grafico_widget.h"
#include "tabla_bloques_ventana.h"

namespace pluvenco::prueba {
namespace {

class TormentaLarga : public VentanaPrueba {
protected:
    void Datos(const char* duracion, const char* paso) {
        Pulsar("TipoFR");
        Escribir("PDd", "100");
        Escribir("FRd", "10");
        Escribir("DTd", duracion);
        Escribir("ATd", paso);
    }
};

TEST_F(TormentaLarga, ElDialogoLlegaA5000BloquesYLosBotonesSeQuedanEn150) {
    Mostrar();
    ventana_->AbrirTabla();
    struct Caso {
        const char* duracion;
        const char* paso;
        int bloques;
    };
    // 1440 min at the table's 6-minute step; the longest, 5000 one-minute blocks.
    for (const Caso& caso : {Caso{"1440", "6", 240}, Caso{"5000", "1", 5000}}) {
        SCOPED_TRACE(caso.duracion);
        Datos(caso.duracion, caso.paso);
        caja_->mensajes.clear();
        Pulsar("Option1");
        // The buttons: refused with their limit, as always.
        ASSERT_EQ(caja_->mensajes.size(), 1u);
        EXPECT_TRUE(caja_->mensajes[0].contains(QStringLiteral("150"))) << caja_->mensajes[0].toStdString();
        Escribir("ATd", caso.paso);   // the refusal proposed another step
        FormaChicago();
        EXPECT_EQ(caja_->mensajes.size(), 1u);
        EXPECT_EQ(ventana_->UltimaAceptada().tormenta.Bloques(), caso.bloques);
        EXPECT_EQ(Texto("xx"), caso.duracion);
        // The table holds every block and the total row.
        EXPECT_EQ(ventana_->VentanaTabla()->Tabla()->rowCount(), caso.bloques + 1);
        EXPECT_FALSE(ventana_->Grafico()->Grafico().Vacio());
    }
}

}  // namespace
}  // namespace pluvenco::prueba
