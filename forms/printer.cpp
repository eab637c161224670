#include "printer.h"

#include "controls.h"
#include "runtime.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

#include <cstdio>

namespace forms {

namespace {
PrinterService *g_replacement = nullptr;
PrinterService *g_real = nullptr;

// Stands in for the real service when its module cannot be loaded: every step fails, so every print takes
// its failure path and tells the user, and the program goes on.
class UnavailablePrinterService : public PrinterService {
public:
    explicit UnavailablePrinterService(QString why) : why_(std::move(why)) {}
    int printerCount() override { fail(); }
    bool choosePrinter(QWidget *) override { fail(); }
    QString font(int) override { fail(); }
    void setFontName(const QString &) override { fail(); }
    void setFontSize(float) override { fail(); }
    int page() override { fail(); }
    void printItem(const QString &) override { fail(); }
    void endDocument() override {}
    bool hasOpenDocument() const override { return false; }

private:
    [[noreturn]] void fail() const { throw PrintError("printing is not available: " + why_.toStdString()); }
    QString why_;
};

// The print module stands beside the executable, or in the library folder of an installed program.
QStringList moduleCandidates()
{
    const QString dir = QCoreApplication::applicationDirPath();
    return {dir + QStringLiteral("/tolvek-print"),
            QDir(dir).filePath(QStringLiteral(TOLVEK_PRINT_MODULE_RELDIR "/tolvek-print"))};
}

PrinterService *loadRealService()
{
    QString errors;
    for (const QString &candidate : moduleCandidates()) {
        QLibrary module(candidate);
        // The module stays loaded for the rest of the run: the service it made lives as long.
        const auto factory = reinterpret_cast<PrinterServiceFactory>(module.resolve(kPrinterServiceFactory));
        if (factory) {
            const ClosingStepSink steps = runtimeClosingSteps();
            if (PrinterService *service = factory(&steps))
                return service;
        }
        errors += module.errorString() + QLatin1Char(' ');
    }
    // The user is told only that the print failed; why the module is missing is for whoever reads the log.
    const QString why = errors.trimmed();
    std::fputs(("Tolvek: no se puede cargar el módulo de impresión: " + why.toUtf8() + '\n').constData(), stderr);
    return new UnavailablePrinterService(why);
}
} // namespace

ClosingStepSink runtimeClosingSteps()
{
    return [](std::function<void()> step) {
        if (Runtime *runtime = Runtime::current())
            runtime->addClosingStep(std::move(step));
    };
}

PrinterService &printerService()
{
    if (g_replacement)
        return *g_replacement;
    if (!g_real) {
        g_real = loadRealService();
        // The real service goes with the application, while Qt's print support is still there.
        if (QCoreApplication *app = QCoreApplication::instance())
            QObject::connect(app, &QObject::destroyed, [] {
                delete g_real;
                g_real = nullptr;
            });
    }
    return *g_real;
}

void setPrinterService(PrinterService *service) { g_replacement = service; }

void CommonDialog::showPrinter()
{
    if (!printerService().choosePrinter(window()) && cancelError_)
        throw PrintError("the printer dialog was cancelled");
}

} // namespace forms
