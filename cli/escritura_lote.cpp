#include "escritura_lote.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <map>
#include <optional>
#include <random>
#include <set>

#include "archivo_seguro.h"
#include "sin_cambios.h"

namespace pluvenco::cli {
namespace {

constexpr std::string_view kMarca = ".marca";
constexpr std::size_t kLargoId = 16;

std::string NuevoId() {
    static constexpr char kHex[] = "0123456789abcdef";
    std::random_device azar;
    std::string id;
    for (std::size_t i = 0; i < kLargoId; ++i) id += kHex[azar() & 0xF];
    return id;
}

bool EsId(std::string_view texto) {
    if (texto.size() != kLargoId) return false;
    for (const char c : texto) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

bool SoloCifras(std::string_view texto) {
    if (texto.empty()) return false;
    for (const char c : texto) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// The batch a file of the folder belongs to: its id, and whether it is the
// mark; nothing for any other file.
struct NombreDeLote {
    std::string id;
    bool marca;
};
std::optional<NombreDeLote> DeLote(std::string_view nombre) {
    if (nombre.substr(0, EscritorLote::kPrefijo.size()) != EscritorLote::kPrefijo) return std::nullopt;
    nombre.remove_prefix(EscritorLote::kPrefijo.size());
    if (nombre.size() <= kLargoId || !EsId(nombre.substr(0, kLargoId))) return std::nullopt;
    const std::string id(nombre.substr(0, kLargoId));
    const std::string_view resto = nombre.substr(kLargoId);
    if (resto == kMarca) return NombreDeLote{id, true};
    if (resto[0] == '-' && SoloCifras(resto.substr(1))) return NombreDeLote{id, false};
    return std::nullopt;
}

std::string NombreMarca(const std::string& id) {
    return std::string(EscritorLote::kPrefijo) + id + std::string(kMarca);
}

// Whether the open file is still the one the folder names.
bool SigueEnlazado(int carpetaFd, const std::string& nombre, int fd) {
    struct stat abierto {}, enlazado {};
    return ::fstat(fd, &abierto) == 0 &&
           ::fstatat(carpetaFd, nombre.c_str(), &enlazado, AT_SYMLINK_NOFOLLOW) == 0 &&
           abierto.st_dev == enlazado.st_dev && abierto.st_ino == enlazado.st_ino;
}

}  // namespace

bool SinEspacio(int codigo) { return codigo == ENOSPC || codigo == EDQUOT; }

std::variant<std::unique_ptr<EscritorLote>, ErrorArchivo> EscritorLote::Abrir(
    const std::filesystem::path& carpeta, bool reescribir) {
    const auto fallo = [&](int codigo) {
        // The folder is open, so a name that cannot be made in it is not a
        // missing folder: a file system of the system's own, such as /proc.
        if (codigo == ENOENT) return ErrorArchivo{carpeta.string(), std::string(kMotivoSinArchivosNuevos)};
        return ErrorArchivo{carpeta.string(), MotivoDeError(codigo)};
    };
    auto abierta = AbrirCarpetaSegura(carpeta.string(), false);
    if (auto* motivo = std::get_if<std::string>(&abierta)) return ErrorArchivo{carpeta.string(), std::move(*motivo)};
    const int carpetaFd = std::get<int>(abierta);

    // The mark is locked for as long as the batch runs. A batch cleaning up
    // may take a fresh mark in the instant before it is locked, so the lock
    // only counts if the mark is still there afterwards.
    for (;;) {
        const std::string id = NuevoId();
        const std::string nombre = NombreMarca(id);
        const int fd = ::openat(carpetaFd, nombre.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            const int codigo = errno;
            ::close(carpetaFd);
            return fallo(codigo);
        }
        while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
        }
        if (!SigueEnlazado(carpetaFd, nombre, fd)) {
            ::close(fd);
            continue;
        }
        std::unique_ptr<EscritorLote> escritor(new EscritorLote(carpeta, carpetaFd, fd, id, reescribir));
        escritor->RetirarRestos();
        return escritor;
    }
}

EscritorLote::EscritorLote(std::filesystem::path carpeta, int carpetaFd, int marcaFd, std::string id,
                           bool reescribir)
    : carpeta_(std::move(carpeta)), carpetaFd_(carpetaFd), marcaFd_(marcaFd), id_(std::move(id)),
      reescribir_(reescribir) {
    hilo_ = std::thread([this] { Trabajar(); });
}

EscritorLote::~EscritorLote() {
    // Files still waiting are dropped: only an interrupted batch gets here with any.
    {
        const std::lock_guard<std::mutex> cerrojo(mutex_);
        cola_.clear();
        parar_ = true;
    }
    hayTrabajo_.notify_all();
    hilo_.join();
    for (const Pendiente& p : pendientes_) {
        if (!p.temporal.empty()) ::unlinkat(carpetaFd_, p.temporal.c_str(), 0);
    }
    ::unlinkat(carpetaFd_, NombreMarca(id_).c_str(), 0);
    ::close(marcaFd_);
    ::close(carpetaFd_);
}

void EscritorLote::RetirarRestos() {
    std::map<std::string, std::vector<std::string>> temporales;   // by batch id
    {
        const int copia = ::dup(carpetaFd_);
        DIR* dir = copia >= 0 ? ::fdopendir(copia) : nullptr;
        if (dir == nullptr) {
            if (copia >= 0) ::close(copia);
            return;
        }
        while (const dirent* entrada = ::readdir(dir)) {
            const auto lote = DeLote(entrada->d_name);
            if (!lote || lote->id == id_) continue;
            auto& lista = temporales[lote->id];
            if (!lote->marca) lista.push_back(entrada->d_name);
        }
        ::closedir(dir);
    }
    for (const auto& [id, lista] : temporales) {
        // A batch makes its mark before its first temporary file and removes
        // it after its last, so temporary files without a mark are a dead
        // batch's; with a mark, they are only if nobody holds it.
        const std::string marca = NombreMarca(id);
        const int fd = ::openat(carpetaFd_, marca.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0 && errno != ENOENT) continue;
        if (fd >= 0 && (::flock(fd, LOCK_EX | LOCK_NB) != 0 || !SigueEnlazado(carpetaFd_, marca, fd))) {
            ::close(fd);
            continue;
        }
        for (const std::string& nombre : lista) ::unlinkat(carpetaFd_, nombre.c_str(), 0);
        if (fd >= 0) {
            ::unlinkat(carpetaFd_, marca.c_str(), 0);
            ::close(fd);
        }
    }
}

bool EscritorLote::EsEnlace(const std::string& nombre) const {
    Visto visto{};
    visto.existe = ::fstatat(carpetaFd_, nombre.c_str(), &visto.info, AT_SYMLINK_NOFOLLOW) == 0;
    // An error other than a free name is found again, and said, by the write.
    if (visto.existe || errno == ENOENT) vistos_[nombre] = visto;
    return visto.existe && S_ISLNK(visto.info.st_mode);
}

ErrorArchivo EscritorLote::Error(const std::string& nombre, int codigo) const {
    return ErrorArchivo{(carpeta_ / nombre).string(), MotivoDeError(codigo)};
}

// How many files may wait for the writing thread, and how many wake it: a
// wake per file would cost more than the file.
constexpr std::size_t kCola = 64;
constexpr std::size_t kDespertar = 16;

void EscritorLote::Escribir(std::string nombre, std::string bytes, int fila) {
    ++entregados_;
    std::optional<Visto> visto;
    if (const auto v = vistos_.find(nombre); v != vistos_.end()) {
        visto = v->second;
        vistos_.erase(v);
    }
    std::unique_lock<std::mutex> cerrojo(mutex_);
    hayHueco_.wait(cerrojo, [&] { return cola_.size() < kCola; });
    cola_.push_back({std::move(nombre), std::move(bytes), fila, visto});
    const bool despertar = cola_.size() >= kDespertar;
    cerrojo.unlock();
    if (despertar) hayTrabajo_.notify_one();
}

void EscritorLote::Trabajar() {
    std::deque<Trabajo> tanda;
    for (;;) {
        {
            std::unique_lock<std::mutex> cerrojo(mutex_);
            hayTrabajo_.wait(cerrojo, [&] { return parar_ || !cola_.empty(); });
            if (cola_.empty()) return;
            // The whole queue at once, so that the two threads seldom meet at the lock.
            tanda.swap(cola_);
            ocupado_ = true;
        }
        hayHueco_.notify_one();
        std::vector<FalloLote> fallos;
        bool lleno = false;
        {
            const std::lock_guard<std::mutex> cerrojo(mutex_);
            lleno = discoLleno_;
        }
        for (; !tanda.empty(); tanda.pop_front()) {
            const Trabajo& trabajo = tanda.front();
            // After a full disk nothing more; after a failed file, nothing
            // more of its row.
            if (lleno || trabajo.fila == filaFallida_) continue;
            int codigo = 0;
            if (const ResultadoEscritura error = EscribirTemporal(trabajo, codigo)) {
                fallos.push_back({trabajo.fila, *error, codigo});
                filaFallida_ = trabajo.fila;
                SoltarFila(trabajo.fila);
                lleno = SinEspacio(codigo);
            }
        }
        {
            const std::lock_guard<std::mutex> cerrojo(mutex_);
            fallos_.insert(fallos_.end(), fallos.begin(), fallos.end());
            discoLleno_ = discoLleno_ || lleno;
            ocupado_ = false;
        }
        terminado_.notify_all();
    }
}

void EscritorLote::EsperarCola() {
    hayTrabajo_.notify_one();
    std::unique_lock<std::mutex> cerrojo(mutex_);
    terminado_.wait(cerrojo, [&] { return cola_.empty() && !ocupado_; });
}

std::vector<FalloLote> EscritorLote::TomarFallos() {
    const std::lock_guard<std::mutex> cerrojo(mutex_);
    std::vector<FalloLote> fallos;
    fallos.swap(fallos_);
    return fallos;
}

void EscritorLote::SoltarFila(int fila) {
    const std::lock_guard<std::mutex> cerrojo(mutex_);
    std::erase_if(pendientes_, [&](const Pendiente& p) {
        if (p.fila != fila) return false;
        if (!p.temporal.empty()) ::unlinkat(carpetaFd_, p.temporal.c_str(), 0);
        return true;
    });
}

bool EscritorLote::DiscoLleno() {
    const std::lock_guard<std::mutex> cerrojo(mutex_);
    return discoLleno_;
}

ResultadoEscritura EscritorLote::EscribirTemporal(const Trabajo& trabajo, int& codigoError) {
    const std::string& nombre = trabajo.nombre;
    const std::string& bytes = trabajo.bytes;
    // The look the caller took for links serves here; the renames find
    // whatever changed at the name since.
    struct stat info {};
    bool existe = false;
    if (trabajo.visto) {
        existe = trabajo.visto->existe;
        info = trabajo.visto->info;
    } else {
        existe = ::fstatat(carpetaFd_, nombre.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
        if (!existe && errno != ENOENT) return Error(nombre, codigoError = errno);
    }
    if (existe && S_ISLNK(info.st_mode)) return ErrorArchivo{(carpeta_ / nombre).string(), std::string(kMotivoEnlace)};
    if (existe && S_ISDIR(info.st_mode)) return ErrorArchivo{(carpeta_ / nombre).string(), "es una carpeta"};
    if (existe && !S_ISREG(info.st_mode)) {
        return ErrorArchivo{(carpeta_ / nombre).string(), "no es un archivo normal"};
    }
    if (existe && ProtegidoContraEscritura(carpetaFd_, nombre, info.st_mode)) {
        return ErrorArchivo{(carpeta_ / nombre).string(), std::string(kMotivoSoloLectura)};
    }
    if (existe && !reescribir_ && MismoContenido(carpetaFd_, nombre, info.st_size, bytes)) {
        const std::lock_guard<std::mutex> cerrojo(mutex_);
        pendientes_.push_back({std::string(), nombre, trabajo.fila, true});
        return std::nullopt;
    }

    std::string temporal = std::string(kPrefijo) + id_ + "-" + std::to_string(contador_++);
    const int fd = ::openat(carpetaFd_, temporal.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return Error(nombre, codigoError = errno);
    bool bien = true;
    if (existe) {
        // The replaced file keeps its permission bits and, where allowed, its owner.
        if (info.st_uid != ::geteuid() || info.st_gid != ::getegid()) {
            [[maybe_unused]] const int ignorado = ::fchown(fd, info.st_uid, info.st_gid);
        }
        bien = ::fchmod(fd, info.st_mode & 07777) == 0;
    }
    bien = bien && EscribirTodo(fd, bytes);
    int codigo = bien ? 0 : errno;
    if (::close(fd) != 0 && bien) {
        bien = false;
        codigo = errno;
    }
    if (!bien) {
        ::unlinkat(carpetaFd_, temporal.c_str(), 0);
        return Error(nombre, codigoError = codigo);
    }
    const std::lock_guard<std::mutex> cerrojo(mutex_);
    pendientes_.push_back({std::move(temporal), nombre, trabajo.fila, existe});
    return std::nullopt;
}

std::vector<FalloLote> EscritorLote::Confirmar() {
    EsperarCola();
    entregados_ = 0;
    std::vector<FalloLote> fallos = TomarFallos();
    std::vector<Pendiente> lista;
    {
        const std::lock_guard<std::mutex> cerrojo(mutex_);
        lista.swap(pendientes_);
    }
    vistos_.clear();
    if (lista.empty()) return fallos;
    const bool escritos = std::any_of(lista.begin(), lista.end(), [](const Pendiente& p) { return !p.temporal.empty(); });

    if (escritos && ::syncfs(carpetaFd_) != 0) {
        // The file system could not make them durable: none goes in place,
        // and the folder is named once.
        const int codigo = errno;
        for (const Pendiente& p : lista) {
            if (!p.temporal.empty()) ::unlinkat(carpetaFd_, p.temporal.c_str(), 0);
        }
        fallos.push_back({0, ErrorArchivo{carpeta_.string(), MotivoDeError(codigo)}, codigo});
        if (SinEspacio(codigo)) {
            const std::lock_guard<std::mutex> cerrojo(mutex_);
            discoLleno_ = true;
        }
        return fallos;
    }
    // Each row's files, handed over one after another, go in place together;
    // the signals wait once for all the rows, not once per row.
    const SinInterrupciones bloqueo;
    for (std::size_t inicio = 0; inicio < lista.size();) {
        std::size_t fin = inicio + 1;
        while (fin < lista.size() && lista[fin].fila == lista[inicio].fila) ++fin;
        // A link put at the name since the file was written is not
        // replaced either: the rename finds it and puts it back.
        std::vector<Cambio> cambios;
        std::vector<const Pendiente*> suyos;
        for (std::size_t i = inicio; i < fin; ++i) {
            const Pendiente& p = lista[i];
            if (p.temporal.empty()) continue;
            cambios.push_back({carpetaFd_, p.temporal, p.destino, p.existia, true});
            suyos.push_back(&p);
        }
        std::optional<FalloLote> fallo;
        if (cambios.empty()) {
            ++filasEscritas_;
            ++filasSinCambios_;
        } else if (const auto fallido = CambiarJuntos(cambios)) {
            const Pendiente& p = *suyos[fallido->indice];
            fallo = fallido->error == ELOOP
                        ? FalloLote{p.fila, ErrorArchivo{(carpeta_ / p.destino).string(), std::string(kMotivoEnlace)}}
                        : FalloLote{p.fila, Error(p.destino, fallido->error), fallido->error};
            if (SinEspacio(fallido->error)) {
                const std::lock_guard<std::mutex> cerrojo(mutex_);
                discoLleno_ = true;
            }
        } else {
            ++filasEscritas_;
        }
        if (fallo) fallos.push_back(std::move(*fallo));
        inicio = fin;
    }
    if (escritos && ::fsync(carpetaFd_) != 0) {
        const int codigo = errno;
        fallos.push_back({0, ErrorArchivo{carpeta_.string(), MotivoDeError(codigo)}});
    }
    return fallos;
}

}  // namespace pluvenco::cli
