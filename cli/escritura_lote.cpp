// The batch writer: the folder and mark it holds, and the thread that writes the temporary files.
#include "escritura_lote.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>

#include "archivo_seguro.h"
#include "archivo_temporal.h"
#include "marca_lote.h"
#include "sin_cambios.h"

namespace pluvenco::cli {

bool SinEspacio(int codigo) { return codigo == ENOSPC || codigo == EDQUOT; }

std::size_t EscritorLote::ArchivosPorSincronizacion(std::size_t archivosDelLote) {
    return std::clamp<std::size_t>(archivosDelLote / 8, kMinimoPorSincronizacion, kMaximoPorSincronizacion);
}

namespace {

// How many files with no name a batch may hold open: half the descriptors
// the process may open, past a margin for everything else, and no more than
// a few syncs' worth.
std::size_t TopeSinNombre() {
    struct rlimit limite {};
    if (::getrlimit(RLIMIT_NOFILE, &limite) != 0 || limite.rlim_cur == RLIM_INFINITY) return 8192;
    if (limite.rlim_cur <= 256) return 0;
    return std::min<std::size_t>(8192, (limite.rlim_cur - 128) / 2);
}

}  // namespace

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

    const auto marca = TomarMarca(carpetaFd);
    if (const int* codigo = std::get_if<int>(&marca)) {
        ::close(carpetaFd);
        return fallo(*codigo);
    }
    const auto& [marcaFd, id] = std::get<MarcaLote>(marca);
    RetirarRestos(carpetaFd, id);
    const bool sinNombre = ConArchivosSinNombre(carpetaFd, NombreTemporalLote(id, 0));
    return std::unique_ptr<EscritorLote>(new EscritorLote(carpeta, carpetaFd, marcaFd, id, reescribir, sinNombre));
}

EscritorLote::EscritorLote(std::filesystem::path carpeta, int carpetaFd, int marcaFd, std::string id,
                           bool reescribir, bool sinNombre)
    : carpeta_(std::move(carpeta)), carpetaFd_(carpetaFd), marcaFd_(marcaFd), id_(std::move(id)),
      reescribir_(reescribir), topeSinNombre_(sinNombre ? TopeSinNombre() : 0), mascara_(MascaraDelProceso()),
      uid_(::geteuid()), gid_(::getegid()) {
    // The threads are born with SIGINT and SIGTERM held, so they reach the
    // caller, which sees them between rows, and never cut a row's renames.
    const SinInterrupciones bloqueo;
    hilo_ = std::thread([this] { Trabajar(); });
    confirmador_ = std::thread([this] { Confirmador(); });
}

EscritorLote::~EscritorLote() {
    // Files still waiting are dropped: only an interrupted batch gets here with any.
    Abandonar();
    {
        const std::lock_guard<std::mutex> cerrojo(mutex_);
        parar_ = true;
        pararConfirmador_ = true;
    }
    hayTrabajo_.notify_all();
    hayConfirmacion_.notify_all();
    hilo_.join();
    confirmador_.join();
    Borrar(pendientes_);
    ::unlinkat(carpetaFd_, NombreMarca(id_).c_str(), 0);
    ::close(marcaFd_);
    ::close(carpetaFd_);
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
// wake per file would cost more than the file. The queue is long enough for
// the storms to go on being computed while the thread syncs and renames.
constexpr std::size_t kCola = 512;
constexpr std::size_t kDespertar = 16;

void EscritorLote::Escribir(std::string nombre, std::string bytes, int fila) {
    ++entregados_;
    std::optional<Visto> visto;
    if (const auto v = vistos_.find(nombre); v != vistos_.end()) {
        visto = v->second;
        vistos_.erase(v);
    }
    Encolar({std::move(nombre), std::move(bytes), fila, visto}, false);
}

void EscritorLote::ConfirmarMasTarde() {
    entregados_ = 0;
    Encolar({std::string(), std::string(), 0, std::nullopt, true}, true);
}

void EscritorLote::Encolar(Trabajo trabajo, bool despertar) {
    std::unique_lock<std::mutex> cerrojo(mutex_);
    hayHueco_.wait(cerrojo, [&] { return cola_.size() < kCola; });
    cola_.push_back(std::move(trabajo));
    despertar = despertar || cola_.size() >= kDespertar;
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
        for (; !tanda.empty() && !abandonar_; tanda.pop_front()) {
            const Trabajo& trabajo = tanda.front();
            if (trabajo.confirmar) {
                {
                    const std::lock_guard<std::mutex> cerrojo(mutex_);
                    porConfirmar_.push_back(std::move(pendientes_));
                    lleno = lleno || discoLleno_;
                }
                pendientes_.clear();
                hayConfirmacion_.notify_one();
                continue;
            }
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
        tanda.clear();
        {
            const std::lock_guard<std::mutex> cerrojo(mutex_);
            fallos_.insert(fallos_.end(), fallos.begin(), fallos.end());
            discoLleno_ = discoLleno_ || lleno;
            ocupado_ = false;
        }
        terminado_.notify_all();
    }
}

void EscritorLote::Confirmador() {
    for (;;) {
        std::vector<Pendiente> lista;
        {
            std::unique_lock<std::mutex> cerrojo(mutex_);
            hayConfirmacion_.wait(cerrojo, [&] { return pararConfirmador_ || !porConfirmar_.empty(); });
            if (pararConfirmador_) return;
            lista = std::move(porConfirmar_.front());
            porConfirmar_.pop_front();
            confirmando_ = true;
        }
        const std::vector<FalloLote> fallos = PonerEnSuSitio(lista);
        {
            const std::lock_guard<std::mutex> cerrojo(mutex_);
            fallos_.insert(fallos_.end(), fallos.begin(), fallos.end());
            confirmando_ = false;
        }
        terminado_.notify_all();
    }
}

void EscritorLote::EsperarCola() {
    hayTrabajo_.notify_one();
    std::unique_lock<std::mutex> cerrojo(mutex_);
    terminado_.wait(cerrojo,
                    [&] { return cola_.empty() && !ocupado_ && porConfirmar_.empty() && !confirmando_; });
}

void EscritorLote::Abandonar() {
    std::deque<std::vector<Pendiente>> sinConfirmar;
    {
        const std::lock_guard<std::mutex> cerrojo(mutex_);
        cola_.clear();
        abandonar_ = true;
    }
    hayHueco_.notify_all();
    // The writing thread ends its file; the rows it wrote whole but that
    // wait to be put in place are dropped.
    {
        std::unique_lock<std::mutex> cerrojo(mutex_);
        terminado_.wait(cerrojo, [&] { return !ocupado_; });
        sinConfirmar.swap(porConfirmar_);
    }
    for (const auto& lista : sinConfirmar) Borrar(lista);
    EsperarCola();
}

void EscritorLote::Borrar(const std::vector<Pendiente>& lista) {
    for (const Pendiente& p : lista) {
        if (p.sinNombre >= 0) {
            Cerrar(p);
        } else if (!p.temporal.empty()) {
            ::unlinkat(carpetaFd_, p.temporal.c_str(), 0);
        }
    }
}

void EscritorLote::Cerrar(const Pendiente& p) {
    ::close(p.sinNombre);
    --abiertos_;
}

std::vector<FalloLote> EscritorLote::TomarFallos() {
    const std::lock_guard<std::mutex> cerrojo(mutex_);
    std::vector<FalloLote> fallos;
    fallos.swap(fallos_);
    return fallos;
}

void EscritorLote::SoltarFila(int fila) {
    const auto suya = std::stable_partition(pendientes_.begin(), pendientes_.end(),
                                            [&](const Pendiente& p) { return p.fila != fila; });
    Borrar(std::vector<Pendiente>(suya, pendientes_.end()));
    pendientes_.erase(suya, pendientes_.end());
}

bool EscritorLote::DiscoLleno() {
    const std::lock_guard<std::mutex> cerrojo(mutex_);
    return discoLleno_;
}

bool EscritorLote::EscribirSinNombre(const Trabajo& trabajo, ResultadoEscritura& error, int& codigo) {
    if (abiertos_ >= topeSinNombre_) return false;
    const int fd = CrearArchivoSinNombre(carpetaFd_);
    if (fd < 0) return false;
    ++abiertos_;
    Pendiente p{NombreTemporalLote(id_, contador_++), trabajo.nombre, trabajo.fila, false, fd};
    if (!EscribirTodo(fd, trabajo.bytes)) {
        codigo = errno;
        Cerrar(p);
        error = Error(trabajo.nombre, codigo);
        return true;
    }
    pendientes_.push_back(std::move(p));
    return true;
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
        pendientes_.push_back({std::string(), nombre, trabajo.fila, true});
        return std::nullopt;
    }
    if (ResultadoEscritura error; !existe && EscribirSinNombre(trabajo, error, codigoError)) return error;

    // The replaced file keeps its permission bits and, where allowed, its
    // owner. The user's own file gets its bits as the temporary is made when
    // the mask keeps them all (no set-id or sticky bit among them), with no
    // fchmod after.
    const mode_t bits = info.st_mode & 07777;
    const bool bitsAlCrear = existe && info.st_uid == uid_ && info.st_gid == gid_ && mascara_ && (bits & 07000) == 0 &&
                             (bits & *mascara_) == 0;
    std::string temporal = NombreTemporalLote(id_, contador_++);
    const int fd = CrearArchivoTemporal(carpetaFd_, temporal, existe, bitsAlCrear ? bits : 0600);
    if (fd < 0) return Error(nombre, codigoError = errno);
    bool bien = !existe || bitsAlCrear || HeredarDuenoYPermisos(fd, info);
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
    pendientes_.push_back({std::move(temporal), nombre, trabajo.fila, existe});
    return std::nullopt;
}

}  // namespace pluvenco::cli
