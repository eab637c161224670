// The program's entry point.
//
// On Linux the executable links nothing but the C library: its first step holds SIGTERM, SIGINT and
// SIGHUP back, and only then does it load the program itself (Qt and the windows, the module
// tolvek-program.so), which takes the signals once its runtime can end in order. A signal during the long
// load of Qt's libraries waits, blocked, instead of killing a process none of whose code has run yet.
// Elsewhere the program is linked into the executable.

#ifdef TOLVEK_PROGRAM_LOADER

#include "termination_signals.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <unistd.h>

namespace {

using ProgramEntry = int (*)(int *, char **);

// The folder of the executable, with a trailing slash, in `dir`; false if it cannot be read.
bool executableFolder(char *dir, std::size_t size)
{
    const ssize_t length = ::readlink("/proc/self/exe", dir, size - 1);
    if (length <= 0)
        return false;
    dir[length] = '\0';
    char *slash = std::strrchr(dir, '/');
    if (!slash)
        return false;
    slash[1] = '\0';
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    const sigset_t held = forms::terminationSignals();
    sigprocmask(SIG_BLOCK, &held, nullptr);

    char dir[4096];
    if (!executableFolder(dir, sizeof dir)) {
        std::fprintf(stderr, "tolvek: no se encuentra la carpeta del programa\n");
        return 1;
    }
    // Beside the executable (the build tree), or in the library folder of an installed program.
    const char *const candidates[] = {"tolvek-program.so", TOLVEK_MODULE_RELDIR "/tolvek-program.so"};
    for (const char *candidate : candidates) {
        char path[sizeof dir + 256];
        std::snprintf(path, sizeof path, "%s%s", dir, candidate);
        if (::access(path, F_OK) != 0)
            continue;
        void *module = ::dlopen(path, RTLD_NOW | RTLD_LOCAL);
        const auto entry = module ? reinterpret_cast<ProgramEntry>(::dlsym(module, "tolvek_run_program")) : nullptr;
        if (!entry) {
            std::fprintf(stderr, "tolvek: %s\n", ::dlerror());
            return 1;
        }
        return entry(&argc, argv);
    }
    std::fprintf(stderr, "tolvek: no se encuentra tolvek-program.so junto a %s\n", dir);
    return 1;
}

#else

#include "program.h"

int main(int argc, char *argv[]) { return shell::runProgram(argc, argv); }

#endif
