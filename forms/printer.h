#pragma once
// The printer service: the current printer and its one open document, as the windows see them.
//
// PrintVerdict (questionnaires/) talks only to this interface. The process has one service, reachable through
// printerService(); the real one prints through Qt PrintSupport over CUPS, and tests put a recording double in
// its place with setPrinterService().

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <stdexcept>

class QWidget;

namespace forms {

// Any failure of a printer or printer-dialog operation: no printer, a printer that cannot be reached or
// refuses jobs, an empty font list, Cancel in the printer dialog (with CancelError set).
class PrintError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class PrinterService {
public:
    virtual ~PrinterService() = default;

    // The number of printers installed on the system, 0 or more.
    virtual int printerCount() = 0;
    // The printer dialog, modal. True when the user confirmed: from then on the items go to the printer chosen
    // there. False on Cancel.
    virtual bool choosePrinter(QWidget *parent) = 0;
    // An entry of the current printer's font list; fails when there is no printer or no such entry.
    virtual QString font(int index) = 0;
    // The font of every item printed after it.
    virtual void setFontName(const QString &name) = 0;
    virtual void setFontSize(float points) = 0;
    // The page of the open document on which printing stands; 1 on the first page.
    virtual int page() = 0;
    // Prints one item at the current position and ends its line; a CR LF inside it starts a new line. The
    // first item opens the document.
    virtual void printItem(const QString &text) = 0;
    // Hands the open document, if any, to its printer.
    virtual void endDocument() = 0;
    virtual bool hasOpenDocument() const = 0;
};

// The process's printer service: the one set by setPrinterService(), else the real one (made at first use).
PrinterService &printerService();
// Puts `service` in place of the real one (nullptr puts the real one back); the caller keeps it alive.
void setPrinterService(PrinterService *service);

// Where the real service hands its open document to the printer when the program ends: the runtime's
// closing steps.
using ClosingStepSink = std::function<void(std::function<void()>)>;
ClosingStepSink runtimeClosingSteps();

// The real service lives in a module of its own (Qt's print support and CUPS with it), loaded at the first
// use of the printer, so that a start that prints nothing does not load them. The module's entry point:
using PrinterServiceFactory = PrinterService *(*)(const ClosingStepSink *closingSteps);
inline constexpr const char *kPrinterServiceFactory = "tolvek_create_printer_service";

} // namespace forms
