#pragma once
// A home folder of its own for a whole test process: HOME and the XDG
// folders point into a fresh folder under /tmp, removed at the end. Qt keeps
// its file-dialog history and anything else it remembers there, so a test
// run leaves the home of the person who runs it as it found it. Made first
// thing in main(), before Qt reads any of these.

#include <cstdlib>
#include <filesystem>
#include <string>

#include "carpeta_temporal.h"

namespace pluvenco::prueba {

class HogarTemporal {
public:
    HogarTemporal() {
        ::setenv("HOME", carpeta_.Ruta().c_str(), 1);
        for (const char* variable : kVariablesXdg) ::unsetenv(variable);
    }
    HogarTemporal(const HogarTemporal&) = delete;
    HogarTemporal& operator=(const HogarTemporal&) = delete;

    const std::string& Ruta() const { return carpeta_.Ruta(); }

private:
    // Unset, they fall back to folders inside HOME.
    static constexpr const char* kVariablesXdg[] = {"XDG_CONFIG_HOME", "XDG_DATA_HOME",
                                                    "XDG_CACHE_HOME", "XDG_STATE_HOME"};
    CarpetaTemporal carpeta_;
};

}  // namespace pluvenco::prueba
