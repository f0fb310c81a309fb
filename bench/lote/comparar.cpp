// One run that sets pluvenco-cli's batch against its yardsticks:
//  - per-file storms/s for 3,000 storms of 6 to 150 blocks (--out-dir --json)
//    against the file system's floor (bench_lote_suelo: the same file sizes
//    created, written and renamed, then one syncfs) and against a plain
//    Python script (tormentas.py: the same storms, json.dump per file);
//  - peak resident memory of `--batch --json=-` at 10^4 and 10^6 rows.
// Each time is the best of five runs, each into a fresh folder. Figures,
// not a test: nothing here passes or fails.
//
//     bench_lote_comparar [FOLDER]   (default: a new folder under /tmp)

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kTormentas = 3000;

void EscribirCsv(const fs::path& ruta, int filas) {
    static constexpr const char* kOrdenes[] = {"general", "centrada", "general-media"};
    std::ofstream f(ruta, std::ios::binary);
    f << "name,curve,order,duration,step,p24,fr,a,b,c,d\n";
    for (int i = 0; i < filas; ++i) {
        f << 't' << i << (i % 2 == 0 ? ",dgc," : ",idf,") << kOrdenes[i % 3] << ','
          << 5 * (6 + i % 145) << ",5,100,10,1,10,1000,0.8\n";
    }
}

struct Fin {
    bool bien = false;
    double segundos = 0;
    long memoriaKb = 0;
};

// Runs a program with its output to `salida`; its time and peak memory.
Fin Ejecutar(std::vector<std::string> args, const std::string& salida = "/dev/null") {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::fflush(stdout);
    const auto inicio = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        if (!std::freopen(salida.c_str(), "w", stdout)) _exit(127);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int estado = 0;
    rusage uso{};
    wait4(pid, &estado, 0, &uso);
    Fin fin;
    fin.segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    fin.bien = WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
    fin.memoriaKb = uso.ru_maxrss;
    return fin;
}

std::string Leer(const fs::path& ruta) {
    std::ifstream f(ruta);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv) {
    fs::path raiz;
    if (argc > 1) {
        raiz = fs::path(argv[1]) / ("pluvenco-bench-" + std::to_string(getpid()));
    } else {
        raiz = fs::temp_directory_path() / ("pluvenco-bench-" + std::to_string(getpid()));
    }
    fs::create_directories(raiz);
    const fs::path csv = raiz / "tormentas.csv";
    EscribirCsv(csv, kTormentas);

    double lote = 1e9, suelo = 1e9, python = 1e9;
    for (int vez = 0; vez < 5; ++vez) {
        const std::string n = std::to_string(vez);
        const Fin l = Ejecutar({PLUVENCO_CLI, "--batch", csv, "--out-dir", raiz / ("lote" + n), "--json"});
        const Fin p = Ejecutar({"python3", PLUVENCO_SCRIPT, csv, raiz / ("python" + n)});
        const fs::path tiempo = raiz / "suelo.txt";
        const Fin s = Ejecutar({PLUVENCO_SUELO, raiz / ("lote" + n), raiz / ("suelo" + n)}, tiempo);
        if (!l.bien || !p.bien || !s.bien) {
            std::fprintf(stderr, "falló una ejecución (lote %d, python %d, suelo %d)\n", l.bien, p.bien, s.bien);
            return 1;
        }
        lote = std::min(lote, l.segundos);
        python = std::min(python, p.segundos);
        const std::string texto = Leer(tiempo);
        suelo = std::min(suelo, std::atof(texto.substr(texto.find(' ') + 1).c_str()));
        for (const char* d : {"lote", "python", "suelo"}) fs::remove_all(raiz / (d + n));
    }
    std::printf("%d tormentas de 6 a 150 bloques, un archivo JSON cada una (mejor de 5):\n", kTormentas);
    std::printf("  pluvenco-cli --batch --json   %8.0f tormentas/s\n", kTormentas / lote);
    std::printf("  suelo del sistema de archivos %8.0f archivos/s\n", kTormentas / suelo);
    std::printf("  script de Python sin sync     %8.0f tormentas/s\n", kTormentas / python);
    std::printf("  lote / suelo  = %.2f (meta >= 0.75)\n", suelo / lote);
    std::printf("  lote / Python = %.2f (meta >= 4)\n", python / lote);

    std::printf("Memoria máxima de --batch --json=- (salida a /dev/null):\n");
    long memoria[2] = {0, 0};
    int i = 0;
    for (const int filas : {10'000, 1'000'000}) {
        const fs::path grande = raiz / ("filas" + std::to_string(filas) + ".csv");
        EscribirCsv(grande, filas);
        const Fin f = Ejecutar({PLUVENCO_CLI, "--batch", grande, "--json=-"});
        memoria[i++] = f.memoriaKb;
        std::printf("  %9d filas: %6.1f MB en %.1f s\n", filas, f.memoriaKb / 1024.0, f.segundos);
    }
    std::printf("  razón 10^6 / 10^4 = %.2f (meta <= 1.5; y menos de 64 MB)\n",
                static_cast<double>(memoria[1]) / static_cast<double>(memoria[0]));
    fs::remove_all(raiz);
    return 0;
}
