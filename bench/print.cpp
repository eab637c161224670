// One verdict printing (title, rule, page label, rule, verdict) into a PDF printer document, 21 times over:
// prints "print_ms <median>" and "print_first_ms <the first, which opens the document>". A program of its
// own, so that the start-up probe loads no print support.

#include "controls.h"
#include "frm_acceso01.h"
#include "print_verdict.h"
#include "qt_printer_service.h"
#include "runtime.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// One verdict printing (the five items) into a PDF document, several times over: the median, in ms.
int printIntoPdf()
{
    QTemporaryDir dir;
    forms::QtPrinterService printer(forms::runtimeClosingSteps());
    printer.printToFile(dir.filePath(QStringLiteral("verdict.pdf")));
    forms::setPrinterService(&printer);
    forms::CommonDialog printerChoice;
    const QString verdict =
        QString::fromUtf8("Ud. es una persona que posiblemente tenga\r\nalgún problema de salud.\r\n"
                          "No es por demás un chequeo médico de rutina\r\n");
    std::vector<double> ms;
    for (int i = 0; i < 21; ++i) {
        QElapsedTimer clock;
        clock.start();
        questionnaires::PrintVerdict(printerChoice, QString::fromUtf8("PROYECTO CONTAMINACION acústica:"),
                                     QString::fromUtf8("Test de los efectos en la salud Página: "), verdict);
        ms.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    printer.endDocument();
    forms::setPrinterService(nullptr);
    const double first = ms.front(); // the one that opens the document
    std::sort(ms.begin(), ms.end());
    std::printf("print_ms %.3f\n", ms[ms.size() / 2]);
    std::printf("print_first_ms %.3f\n", first);
    std::fflush(stdout);
    return QFileInfo(dir.filePath(QStringLiteral("verdict.pdf"))).size() > 0 ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    forms::setupApplication(app);
    forms::Runtime runtime(QString::fromUtf8(shell::Frmacceso01::kClassName));
    bool failed = false;
    runtime.setMessageBoxHandler([&](const QString &, int, const QString &) { failed = true; });
    const int status = printIntoPdf();
    return failed ? 2 : status;
}
