#include "program.h"

#include "frm_acceso01.h"
#include "runtime.h"
#include "windows.h"

#include <QApplication>

namespace shell {

int runProgram(int &argc, char *argv[])
{
    forms::holdTerminationSignals();
    QApplication app(argc, argv);
    forms::Runtime runtime(QString::fromUtf8(Frmacceso01::kClassName));
    prepareProgram(app, runtime);
    return runtime.run();
}

} // namespace shell

#ifdef TOLVEK_PROGRAM_MODULE
// The module's one entry point, which the program's executable looks up by name.
extern "C" __attribute__((visibility("default"))) int tolvek_run_program(int *argc, char **argv)
{
    return shell::runProgram(*argc, argv);
}
#endif
