// Faults the monkey run found, kept as plain cases.
//
// Blocks too deep for their intensity: with c = 1e307 the typical equation
// gives depths that a double holds, but 60 / DeltaT times them does not, so
// the report wrote "inf" in the intensity column. Such a storm is now refused
// as a curve that cannot be evaluated, and the storm saved before stays.

#include <string>

#include "apoyo_ventana.h"
#include "carpeta_temporal.h"
#include "informe.h"
#include "mensajes.h"
#include "serie_swmm.h"

namespace pluvenco::prueba {
namespace {

class BloquesEnormes : public VentanaPrueba {
protected:
    // I = c * t (a = 1, b = 0, d = -1): in steps of 1 minute over 10 minutes
    // the storm holds 1.67 c of rain, its last block 0.32 c, and that
    // block's intensity is 19 c.
    void CurvaCreciente(const char* c) {
        Pulsar("TipoMo");
        Escribir("a", "1");
        Escribir("b", "0");
        Escribir("c", c);
        Escribir("d", "-1");
        Escribir("DTd", "10");
        Escribir("ATd", "1");
    }

    std::string Guardar(const char* orden, const std::string& ruta) {
        dialogo_->respuestas.push_back(QString::fromStdString(ruta));
        Accion(orden)->trigger();
        return LeerBytes(ruta);
    }

    CarpetaTemporal carpeta_;
};

TEST_F(BloquesEnormes, IntensidadesQueNoCabenEnUnDoubleSeRechazan) {
    CorridaTipica();
    ASSERT_TRUE(caja_->mensajes.empty());
    const TormentaAceptada antes = ventana_->UltimaAceptada();

    CurvaCreciente("1e307");
    for (const char* opcion : {"Option1", "Option2", "Option3"}) {
        caja_->mensajes.clear();
        Pulsar(opcion);
        ASSERT_EQ(caja_->mensajes.size(), 1u) << opcion;
        EXPECT_EQ(caja_->mensajes[0].toStdString(), mensajes::kCurvaNoEvaluable) << opcion;
    }
    caja_->mensajes.clear();
    // The storm before is still the one saved, once the fields hold its data.
    EXPECT_FALSE(Accion("Guardar")->isEnabled());
    Pulsar("TipoFR");
    Escribir("DTd", "60");
    Escribir("ATd", "10");
    EXPECT_EQ(Guardar("Guardar", carpeta_ / "informe.txt"),
              ContenidoInforme(antes.tormenta, antes.textos, ventana_->Regional()));
    EXPECT_EQ(Guardar("SWMM", carpeta_ / "serie.dat"), ContenidoSerieSWMM(antes.tormenta));
    EXPECT_TRUE(caja_->mensajes.empty());
}

TEST_F(BloquesEnormes, BloquesMuyHondosPeroEscribiblesSeAceptanSinInfNiNan) {
    CurvaCreciente("1e300");
    Pulsar("Option2");
    ASSERT_TRUE(caja_->mensajes.empty());
    ASSERT_EQ(ventana_->UltimaAceptada().tormenta.Bloques(), 10);
    for (const char* orden : {"Guardar", "SWMM"}) {
        const std::string bytes = Guardar(orden, carpeta_ / "tormenta.txt");
        ASSERT_FALSE(bytes.empty()) << orden;
        EXPECT_EQ(bytes.find("inf"), std::string::npos) << orden;
        EXPECT_EQ(bytes.find("nan"), std::string::npos) << orden;
    }
    for (const char* etiqueta : {"yy", "y1", "y2", "y3", "yint", "y1i", "y2i", "y3i"}) {
        EXPECT_FALSE(Texto(etiqueta).contains(QStringLiteral("Inf"))) << etiqueta;
        EXPECT_FALSE(Texto(etiqueta).contains(QStringLiteral("NaN"))) << etiqueta;
    }
}

}  // namespace
}  // namespace pluvenco::prueba
