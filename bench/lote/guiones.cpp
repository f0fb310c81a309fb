// Figures for pluvenco-cli in scripts, from one run:
//  - a batch writing one JSON file per storm, against the file system's
//    floor for files of the very same sizes (bench_lote_suelo: created,
//    written and renamed, one syncfs at the end), at 3,000 storms and at
//    100,000 storms with --summary;
//  - an unchanged rerun of 20,000 rows, which leaves every file as it is,
//    against the same rerun with --force, which rewrites every file as
//    every rerun did before unchanged files were left alone (with today's
//    faster writing, so the figure is if anything too low).
// Each small time is the best of three runs. Figures, not a test: nothing
// here passes or fails.
//
//     bench_lote_guiones [FOLDER]   (default: a new folder under /tmp)

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

void EscribirCsv(const fs::path& ruta, int filas) {
    static constexpr const char* kOrdenes[] = {"general", "centrada", "general-media"};
    std::ofstream f(ruta, std::ios::binary);
    f << "name,curve,order,duration,step,p24,fr,a,b,c,d\n";
    for (int i = 0; i < filas; ++i) {
        f << 't' << i << (i % 2 == 0 ? ",dgc," : ",idf,") << kOrdenes[i % 3] << ',' << 5 * (6 + i % 145)
          << ",5,100,10,1,10,1000,0.8\n";
    }
}

// Runs a program with its standard output to `salida`; its seconds, or a
// negative number when it failed.
double Ejecutar(std::vector<std::string> args, const std::string& salida = "/dev/null") {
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
    waitpid(pid, &estado, 0);
    const double segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    return WIFEXITED(estado) && WEXITSTATUS(estado) == 0 ? segundos : -1;
}

// The floor for the files the batch left in `modelo`, timed by the floor itself.
double Suelo(const fs::path& raiz, const fs::path& modelo, const fs::path& nueva) {
    const fs::path tiempo = raiz / "suelo.txt";
    if (Ejecutar({PLUVENCO_SUELO, modelo, nueva}, tiempo) < 0) return -1;
    std::ifstream f(tiempo);
    const std::string texto{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    return std::atof(texto.substr(texto.find(' ') + 1).c_str());
}

bool Fallo(double segundos, const char* que) {
    if (segundos >= 0) return false;
    std::fprintf(stderr, "falló una ejecución: %s\n", que);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path raiz = (argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path()) /
                          ("pluvenco-guiones-" + std::to_string(getpid()));
    fs::create_directories(raiz);

    std::printf("Un archivo JSON por tormenta frente al suelo del sistema de archivos (mismos tamaños):\n");
    for (const int filas : {3'000, 100'000}) {
        const fs::path csv = raiz / "tormentas.csv";
        EscribirCsv(csv, filas);
        const bool conResumen = filas > 3'000;
        const int veces = conResumen ? 1 : 3;
        double lote = 1e9, suelo = 1e9;
        for (int vez = 0; vez < veces; ++vez) {
            const fs::path salida = raiz / "lote", copia = raiz / "suelo";
            std::vector<std::string> args{PLUVENCO_CLI, "--batch", csv, "--out-dir", salida, "--json"};
            if (conResumen) args.insert(args.end(), {"--summary", raiz / "resumen.csv"});
            const double l = Ejecutar(args);
            if (Fallo(l, "lote")) return 1;
            // The summary is not among the floor's files: it lies outside the folder.
            const double s = Suelo(raiz, salida, copia);
            if (Fallo(s, "suelo")) return 1;
            lote = std::min(lote, l);
            suelo = std::min(suelo, s);
            fs::remove_all(salida);
            fs::remove_all(copia);
        }
        std::printf("  %6d tormentas%s: lote %7.0f/s, suelo %7.0f/s, lote / suelo = %.2f (meta >= 0.9)\n", filas,
                    conResumen ? " con --summary" : "", filas / lote, filas / suelo, suelo / lote);
    }

    constexpr int kRepeticion = 20'000;
    const fs::path csv = raiz / "repeticion.csv";
    EscribirCsv(csv, kRepeticion);
    const fs::path salida = raiz / "repeticion";
    const std::vector<std::string> lote{PLUVENCO_CLI, "--batch", csv, "--out-dir", salida, "--json"};
    if (Fallo(Ejecutar(lote), "primer lote")) return 1;
    double igual = 1e9, forzada = 1e9;
    for (int vez = 0; vez < 3; ++vez) {
        std::vector<std::string> forzar = lote;
        forzar.push_back("--force");
        const double f = Ejecutar(forzar);
        const double i = Ejecutar(lote);
        if (Fallo(f, "repetición con --force") || Fallo(i, "repetición")) return 1;
        forzada = std::min(forzada, f);
        igual = std::min(igual, i);
    }
    std::printf("Repetición sin cambios de %d filas (mejor de 3):\n", kRepeticion);
    std::printf("  sin tocar los archivos %6.2f s; reescribiéndolos todos (--force) %6.2f s\n", igual, forzada);
    std::printf("  razón = %.1f (meta >= 5)\n", forzada / igual);
    fs::remove_all(raiz);
    return 0;
}
