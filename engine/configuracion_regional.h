#pragma once
// The user's regional settings as the engine and the writers see them.
// The front end reads them from its platform and passes them in explicitly;
// nothing here looks at the process locale.

#include <string>

namespace pluvenco {

struct ConfiguracionRegional {
    // Each separator is UTF-8 text, normally a single character.
    std::string separadorDecimal = ".";
    std::string separadorMiles;          // none where nothing is known
};

// The customary values used where the platform offers none.
inline ConfiguracionRegional ConfiguracionPorDefecto() { return {}; }

}  // namespace pluvenco
