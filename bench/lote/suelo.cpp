// The file system's floor for a batch: creates, writes and renames files of
// the very sizes a batch wrote, then one syncfs, and prints the seconds.
//
//     bench_lote_suelo MODEL_FOLDER NEW_FOLDER

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "uso: %s CARPETA_MODELO CARPETA_NUEVA\n", argv[0]);
        // 64 is the usual usage-error status (EX_USAGE); every other failure returns 1.
        return 64;
    }
    std::vector<off_t> tamanos;
    DIR* modelo = opendir(argv[1]);
    if (modelo == nullptr) return 1;
    while (const dirent* e = readdir(modelo)) {
        struct stat info {};
        // A flags value of 0 follows symbolic links, so a link to a regular file counts; ".",
        // "..", directories and other kinds are skipped.
        if (fstatat(dirfd(modelo), e->d_name, &info, 0) == 0 && S_ISREG(info.st_mode)) {
            tamanos.push_back(info.st_size);
        }
    }
    closedir(modelo);
    // mkdir fails on an existing folder, so each run writes into an empty one and O_EXCL never
    // meets an earlier file.
    if (mkdir(argv[2], 0777) != 0) return 1;
    const int carpeta = open(argv[2], O_RDONLY | O_DIRECTORY);
    if (carpeta < 0) return 1;
    const std::string bytes(1 << 20, 'x');
    for (const off_t t : tamanos) {
        // One write of the shared 1 MiB buffer covers each file, so a model file larger than that
        // ends the run before timing starts.
        if (t > static_cast<off_t>(bytes.size())) return 1;
    }

    // The clock starts after the model folder is read, so only create, write, close, rename and
    // sync are timed.
    const auto inicio = std::chrono::steady_clock::now();
    for (std::size_t i = 0; i < tamanos.size(); ++i) {
        // File 3 is written as ".t3", then renamed to "f3".
        const std::string temporal = ".t" + std::to_string(i);
        const int fd = openat(carpeta, temporal.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
        // A short write counts as a failure; any failure exits with 1, prints no time and leaves
        // the files written so far in place.
        if (fd < 0 || write(fd, bytes.data(), static_cast<std::size_t>(tamanos[i])) != tamanos[i] ||
            close(fd) != 0 ||
            renameat(carpeta, temporal.c_str(), carpeta, ("f" + std::to_string(i)).c_str()) != 0) {
            return 1;
        }
    }
    // syncfs flushes the whole file system that holds the folder, so any other dirty data on it is
    // timed too.
    if (syncfs(carpeta) != 0) return 1;
    const std::chrono::duration<double> segundos = std::chrono::steady_clock::now() - inicio;
    // The file count and the seconds, for example "150 0.012345".
    std::printf("%zu %.6f\n", tamanos.size(), segundos.count());
    return 0;
}
