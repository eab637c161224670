#pragma once

namespace shell {

// The whole program: the application, the runtime with every window class, the main menu, the event loop
// until End. Holds SIGTERM, SIGINT and SIGHUP back from its first line, if main() has not already.
int runProgram(int &argc, char *argv[]);

} // namespace shell
