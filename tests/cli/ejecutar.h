#pragma once
// Runs the built pluvenco-cli as a child process and collects what it
// prints and its exit code. Standard input is /dev/null; the environment is
// only what the test gives (LC_ALL=C unless it says otherwise) and the
// sanitizer settings, so the results do not depend on the machine's locale.

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace pluvenco::prueba {

struct Ejecucion {
    int codigo = -1;      // exit code; -1 when the process did not end normally
    std::string salida;   // standard output
    std::string errores;  // standard error
};

struct OpcionesEjecucion {
    std::vector<std::string> entorno{"LC_ALL=C"};
    bool erroresEnTerminal = false;  // standard error on a pseudo-terminal
    std::string salidaEnArchivo;     // standard output to this file instead of a pipe
    std::string entradaDeArchivo;    // standard input from this file instead of /dev/null
};

inline Ejecucion EjecutarCli(const std::vector<std::string>& argumentos,
                             const OpcionesEjecucion& opciones = {}) {
    Ejecucion r;
    int tuboSalida[2], tuboErrores[2];
    if (pipe(tuboSalida) != 0) return r;
    int lecturaErrores = -1, escrituraErrores = -1;
    if (opciones.erroresEnTerminal) {
        const int maestro = posix_openpt(O_RDWR | O_NOCTTY);
        if (maestro < 0 || grantpt(maestro) != 0 || unlockpt(maestro) != 0) return r;
        escrituraErrores = open(ptsname(maestro), O_RDWR | O_NOCTTY);
        lecturaErrores = maestro;
    } else {
        if (pipe(tuboErrores) != 0) return r;
        lecturaErrores = tuboErrores[0];
        escrituraErrores = tuboErrores[1];
    }

    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    posix_spawn_file_actions_addopen(
        &acciones, 0, opciones.entradaDeArchivo.empty() ? "/dev/null" : opciones.entradaDeArchivo.c_str(), O_RDONLY, 0);
    if (opciones.salidaEnArchivo.empty()) {
        posix_spawn_file_actions_adddup2(&acciones, tuboSalida[1], 1);
    } else {
        posix_spawn_file_actions_addopen(&acciones, 1, opciones.salidaEnArchivo.c_str(), O_WRONLY,
                                         0);
    }
    posix_spawn_file_actions_adddup2(&acciones, escrituraErrores, 2);
    posix_spawn_file_actions_addclose(&acciones, tuboSalida[0]);
    posix_spawn_file_actions_addclose(&acciones, lecturaErrores);

    std::vector<std::string> args{PLUVENCO_CLI};
    args.insert(args.end(), argumentos.begin(), argumentos.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> entorno = opciones.entorno;
    // Under the sanitizers the program runs with the test's own sanitizer
    // settings (suppressions, abort on error); they touch nothing else.
    for (const char* variable : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"}) {
        if (const char* valor = std::getenv(variable)) entorno.push_back(std::string(variable) + "=" + valor);
    }
    std::vector<char*> envp;
    for (auto& e : entorno) envp.push_back(e.data());
    envp.push_back(nullptr);

    pid_t pid = -1;
    const int fallo = posix_spawn(&pid, PLUVENCO_CLI, &acciones, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&acciones);
    close(tuboSalida[1]);
    close(escrituraErrores);
    if (fallo != 0) {
        close(tuboSalida[0]);
        close(lecturaErrores);
        return r;
    }

    // Read both streams as they come, so a full pipe never blocks the child.
    pollfd fds[2] = {{tuboSalida[0], POLLIN, 0}, {lecturaErrores, POLLIN, 0}};
    std::string* destinos[2] = {&r.salida, &r.errores};
    int abiertos = 2;
    while (abiertos > 0) {
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            char bufer[8192];
            const ssize_t n = read(fds[i].fd, bufer, sizeof bufer);
            if (n > 0) {
                destinos[i]->append(bufer, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                // End of the pipe, or EIO once the terminal's last writer has gone.
                close(fds[i].fd);
                fds[i].fd = -1;
                --abiertos;
            }
        }
    }

    int estado = 0;
    while (waitpid(pid, &estado, 0) < 0 && errno == EINTR) {
    }
    r.codigo = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
    return r;
}

// Whether a pseudo-terminal can be opened here (a build chroot may have no /dev/pts).
inline bool HayPseudoterminal() {
    const int maestro = posix_openpt(O_RDWR | O_NOCTTY);
    if (maestro < 0) return false;
    bool hay = false;
    if (grantpt(maestro) == 0 && unlockpt(maestro) == 0) {
        if (const char* nombre = ptsname(maestro)) {
            const int esclavo = open(nombre, O_RDWR | O_NOCTTY);
            hay = esclavo >= 0;
            if (hay) close(esclavo);
        }
    }
    close(maestro);
    return hay;
}

// A run of pluvenco-cli that the test does not wait for: standard input,
// output and error are /dev/null unless files are named.
struct LanzamientoCli {
    std::vector<std::string> argumentos;
    std::string salida = "/dev/null";
    std::string errores = "/dev/null";
    bool sinPrivilegios = false;   // as user and group "nobody" when started as root
    std::string programa = PLUVENCO_CLI;
    rlim_t descriptores = 0;       // when not 0, how many files the program may hold open
};

// The code a child gives when it could not drop its privileges.
constexpr int kSinCambioDeUsuario = 121;

inline pid_t LanzarCli(const LanzamientoCli& l) {
    std::vector<std::string> args{l.programa};
    args.insert(args.end(), l.argumentos.begin(), l.argumentos.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> entorno{"LC_ALL=C"};
    for (const char* variable : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"}) {
        if (const char* valor = std::getenv(variable)) entorno.push_back(std::string(variable) + "=" + valor);
    }
    std::vector<char*> envp;
    for (auto& e : entorno) envp.push_back(e.data());
    envp.push_back(nullptr);

    const pid_t pid = fork();
    if (pid != 0) return pid;
    // Only async-signal-safe calls from here on.
    const int entrada = open("/dev/null", O_RDONLY);
    const int salida = open(l.salida.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int errores = open(l.errores.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (entrada < 0 || salida < 0 || errores < 0) _exit(127);
    dup2(entrada, 0);
    dup2(salida, 1);
    dup2(errores, 2);
    if (l.descriptores != 0) {
        const rlimit limite{l.descriptores, l.descriptores};
        if (setrlimit(RLIMIT_NOFILE, &limite) != 0) _exit(127);
    }
    if (l.sinPrivilegios && geteuid() == 0) {
        constexpr uid_t kNadie = 65534;
        if (setgroups(0, nullptr) != 0 || setgid(kNadie) != 0 || setuid(kNadie) != 0) {
            _exit(kSinCambioDeUsuario);
        }
    }
    execve(l.programa.c_str(), argv.data(), envp.data());
    _exit(127);
}

struct FinCli {
    int codigo = -1;          // exit code; -1 when a signal ended it
    int senal = 0;            // the signal that ended it
    long memoriaMaximaKb = 0; // peak resident memory
};

inline FinCli EsperarCli(pid_t pid) {
    FinCli fin;
    int estado = 0;
    rusage uso{};
    while (wait4(pid, &estado, 0, &uso) < 0) {
        if (errno != EINTR) return fin;
    }
    fin.codigo = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
    fin.senal = WIFSIGNALED(estado) ? WTERMSIG(estado) : 0;
    fin.memoriaMaximaKb = uso.ru_maxrss;
    return fin;
}

// The arguments of `a` followed by those of `b`.
inline std::vector<std::string> Mas(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

inline std::string LeerArchivo(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

inline void EscribirArchivo(const std::string& ruta, const std::string& bytes) {
    std::ofstream(ruta, std::ios::binary) << bytes;
}

}  // namespace pluvenco::prueba
