// Runs the window tests inside one QApplication, on Qt's offscreen platform
// unless another one is asked for, so no test needs a screen, and with a
// home folder of their own, so no test changes the user's.

#include <QApplication>
#include <QFont>

#include <gtest/gtest.h>

#include "arranque.h"
#include "hogar_temporal.h"

int main(int argc, char** argv) {
    const pluvenco::prueba::HogarTemporal hogar;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplicacion(argc, argv);
    pluvenco::CargarRecursos();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
