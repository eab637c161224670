#include "frm_acceso01.h"
#include "runtime.h"
#include "windows.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    forms::holdTerminationSignals();
    QApplication app(argc, argv);
    forms::Runtime runtime(QString::fromUtf8(shell::Frmacceso01::kClassName));
    shell::prepareProgram(app, runtime);
    return runtime.run();
}
