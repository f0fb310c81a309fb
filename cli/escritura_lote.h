#pragma once
// The files of a batch, durable at the speed of the disk. Each file goes to
// a temporary file in the output folder without its own sync (a file with
// no name at all, where the file system has them, when its name is free);
// every few hundred files, and at the end, one sync of the file system makes
// them all durable, then each row's files replace their targets together
// (all of them or none) and the folder is synced once. A target is thus
// always either its old whole file or its new whole file, and when the batch
// ends every file is on disk.
//
// The temporary files are named after a mark the batch holds locked in the
// folder while it runs (marca_lote.h). The files are written by a thread of
// their own, so that the next storms are computed while the disk takes the
// last ones, and put in place (confirmacion_lote.cpp) by another, so that
// the writing goes on while the file system syncs.

#include <sys/stat.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "error_archivo.h"
#include "marca_lote.h"

namespace pluvenco::cli {

// A file that could not be written, and the row (or other tag) it belongs to.
struct FalloLote {
    int fila;
    ErrorArchivo error;
    int codigo = 0;   // the errno behind it, when there is one
};

// Whether an errno means the disk (or the user's share of it) is full.
bool SinEspacio(int codigo);

class EscritorLote {
public:
    // Files written before each sync of the file system: an eighth of the
    // batch's files within these bounds, so that the last sync, which the
    // batch waits for, is a small one.
    static constexpr std::size_t kMinimoPorSincronizacion = 256;
    static constexpr std::size_t kMaximoPorSincronizacion = 2048;
    static std::size_t ArchivosPorSincronizacion(std::size_t archivosDelLote);

    // Takes the batch's mark in the folder and removes what killed batches
    // left there. Fails, naming the folder, when the folder cannot be written.
    // A file that already holds the bytes it would get is left untouched
    // (same time), unless `reescribir`.
    static std::variant<std::unique_ptr<EscritorLote>, ErrorArchivo> Abrir(
        const std::filesystem::path& carpeta, bool reescribir = false);

    // Removes the temporary files not yet in place, and the mark.
    ~EscritorLote();
    EscritorLote(const EscritorLote&) = delete;
    EscritorLote& operator=(const EscritorLote&) = delete;

    // Hands over the file `nombre` of the folder: it is written to a
    // temporary file and takes its name at the next Confirmar. The files
    // handed over with the same row take their names together or not at
    // all: when one fails, the row's others are dropped. A protected file
    // (ProtegidoContraEscritura) is refused as a single save refuses it. A folder or a
    // special file as target is refused as a single save would refuse it; a
    // symbolic link is refused too, whoever made it and whatever it names:
    // the names come from the storms file, not from the user, so the batch
    // never writes through a link nor replaces one.
    void Escribir(std::string nombre, std::string bytes, int fila);

    // Whether the folder's `nombre` is a symbolic link (of any kind, even
    // one that names nothing). What it finds is kept for the Escribir of the
    // same name, which then does not look again.
    bool EsEnlace(const std::string& nombre) const;

    // The reason a link at an output name is refused.
    static constexpr std::string_view kMotivoEnlace = "es un enlace, y un lote no sigue enlaces ni los sustituye";

    // The files that could not be written so far.
    std::vector<FalloLote> TomarFallos();

    // Makes the written files durable and puts them in place, row by row;
    // every failure not yet taken.
    std::vector<FalloLote> Confirmar();

    // The same, done once the files handed over so far are written, while
    // the caller goes on computing. Its failures come with TomarFallos, and
    // FilasEscritas counts its rows once done.
    void ConfirmarMasTarde();

    // Drops the files still waiting (an interrupted batch) and waits for the
    // threads to end what they are doing: a row being put in place goes in
    // place whole.
    void Abandonar();

    // Whether a file failed because the disk is full: from then on nothing
    // more is written, and Confirmar puts in place only the rows already
    // written whole.
    bool DiscoLleno();

    // Rows whose files are all in place, and of them those whose files all
    // held their bytes already and were left untouched.
    int FilasEscritas() const { return filasEscritas_; }
    int FilasSinCambios() const { return filasSinCambios_; }

    // Files handed over since the last Confirmar or ConfirmarMasTarde.
    std::size_t Pendientes() const { return entregados_; }

    // The prefix of every file the batch makes in the folder.
    static constexpr std::string_view kPrefijo = kPrefijoLote;

private:
    struct Pendiente {
        std::string temporal;   // empty: the file already holds its bytes
        std::string destino;
        int fila;
        bool existia;
        int sinNombre = -1;     // a file with no name, open, and `temporal` only reserved
    };
    // What a look at a name found: nothing there, or the file's stat.
    struct Visto {
        bool existe;
        struct stat info;
    };
    // A file to write, or (confirmar) the point where the files before it go in place.
    struct Trabajo {
        std::string nombre;
        std::string bytes;
        int fila;
        std::optional<Visto> visto;
        bool confirmar = false;
    };

    EscritorLote(std::filesystem::path carpeta, int carpetaFd, int marcaFd, std::string id, bool reescribir,
                 bool sinNombre);
    ErrorArchivo Error(const std::string& nombre, int codigo) const;
    ResultadoEscritura EscribirTemporal(const Trabajo& trabajo, int& codigo);
    void SoltarFila(int fila);
    void Trabajar();
    void Encolar(Trabajo trabajo, bool despertar);
    void EsperarCola();
    void Confirmador();
    // Syncs the file system and puts the written files `lista` in place, row by row.
    std::vector<FalloLote> PonerEnSuSitio(const std::vector<Pendiente>& lista);
    // Removes the temporary files of `lista`.
    void Borrar(const std::vector<Pendiente>& lista);
    // Writes a file whose name is free as a file with no name; false when
    // the file system or the descriptors left cannot take one.
    bool EscribirSinNombre(const Trabajo& trabajo, ResultadoEscritura& error, int& codigo);
    void Cerrar(const Pendiente& p);
    // Puts the files of one row, lista[inicio, fin), in place together.
    std::optional<FalloLote> PonerFila(const std::vector<Pendiente>& lista, std::size_t inicio, std::size_t fin);

    std::filesystem::path carpeta_;
    int carpetaFd_;
    int marcaFd_;
    std::string id_;
    std::size_t contador_ = 1;     // the writing thread's, for temporary names (0: the folder's test)
    std::size_t entregados_ = 0;   // the caller's
    std::atomic<int> filasEscritas_ = 0;     // the committing thread's, read by the caller
    std::atomic<int> filasSinCambios_ = 0;
    bool reescribir_;
    // Files with no name are held open until they are put in place: at most
    // `topeSinNombre_` at once, well within the process's descriptors.
    std::size_t topeSinNombre_;
    std::atomic<std::size_t> abiertos_ = 0;
    // Read once per batch, so that replacing the user's own file costs no
    // call to set its bits.
    std::optional<mode_t> mascara_;
    uid_t uid_;
    gid_t gid_;
    mutable std::map<std::string, Visto> vistos_;   // the caller's: EsEnlace for Escribir
    int filaFallida_ = 0;          // the writing thread's: the row it drops
    std::vector<Pendiente> pendientes_;   // the writing thread's: written, not yet in place

    // Shared by the three threads, under `mutex_`.
    std::mutex mutex_;
    std::condition_variable hayTrabajo_, hayHueco_, hayConfirmacion_, terminado_;
    std::deque<Trabajo> cola_;
    std::deque<std::vector<Pendiente>> porConfirmar_;   // written, waiting for the committing thread
    bool ocupado_ = false;
    bool confirmando_ = false;
    bool parar_ = false;
    bool pararConfirmador_ = false;
    bool discoLleno_ = false;
    std::atomic<bool> abandonar_ = false;   // set under `mutex_`, read by the writing thread between files
    std::vector<FalloLote> fallos_;
    std::thread hilo_;
    std::thread confirmador_;
};

}  // namespace pluvenco::cli
