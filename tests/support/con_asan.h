#pragma once
// Whether the tests run under AddressSanitizer, which keeps freed memory in
// quarantine: a peak of memory measured there means nothing.

#if defined(__SANITIZE_ADDRESS__)
#define PLUVENCO_CON_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PLUVENCO_CON_ASAN 1
#endif
#endif

namespace pluvenco::prueba {

#ifdef PLUVENCO_CON_ASAN
inline constexpr bool kConAsan = true;
#else
inline constexpr bool kConAsan = false;
#endif

inline constexpr const char* kSinMedidaDeMemoria =
    "AddressSanitizer keeps freed memory in quarantine: peak memory means nothing here";

}  // namespace pluvenco::prueba
