#pragma once
// The files a running batch is writing in its output folder: temporary files
// with a name, or files with no name yet that the process holds open (the
// system shows them as "CARPETA/#inode (deleted)" among its descriptors).
// Only a file with something written counts: the empty file a batch makes
// first, to learn whether the folder takes files with no name, is no row's.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>

namespace pluvenco::prueba {

// Whether process `pid` holds open a file with no name in `carpeta`, with
// something written in it.
inline bool ConArchivoSinNombre(pid_t pid, const std::string& carpeta) {
    namespace fs = std::filesystem;
    std::error_code error;
    const std::string prefijo = fs::canonical(carpeta, error).string() + "/#";
    if (error) return false;
    fs::directory_iterator fd("/proc/" + std::to_string(pid) + "/fd", error);
    for (; !error && fd != fs::directory_iterator(); fd.increment(error)) {
        std::error_code leido;
        if (fs::read_symlink(fd->path(), leido).string().rfind(prefijo, 0) != 0 || leido) continue;
        // The size of the open file itself, through its descriptor.
        if (fs::file_size(fd->path(), leido) > 0 && !leido) return true;
    }
    return false;
}

// Waits until process `pid` holds a file with no name in `carpeta`, or
// `nombrado` finds a named one there (it too should count only files with
// something written); false after 20 s.
template <typename Nombrado>
bool EsperarArchivoEnCurso(pid_t pid, const std::string& carpeta, Nombrado nombrado) {
    for (int i = 0; i < 20000; ++i) {
        if (ConArchivoSinNombre(pid, carpeta) || nombrado(carpeta)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

}  // namespace pluvenco::prueba
