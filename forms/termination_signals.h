#pragma once
// The session's signals that end the program in order: SIGTERM, SIGINT and SIGHUP. POSIX only; needs no Qt,
// so that the executable's first line can hold them back before Qt is loaded.

#include <csignal>

namespace forms {

inline sigset_t terminationSignals()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGHUP);
    return set;
}

} // namespace forms
