#pragma once
// The printer service: the current printer and its one open document, as the windows see them.
//
// PrintVerdict (questionnaires/) talks only to this interface. The process has one service, reachable through
// printerService(); the real one prints through Qt PrintSupport over CUPS, and tests put a recording double in
// its place with setPrinterService().

#include <QString>
#include <QStringList>

#include <memory>
#include <stdexcept>

class QPainter;
class QPrinter;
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

// The printer service over Qt PrintSupport and CUPS. The current printer is the system's default (else the
// first installed one) until the printer dialog chooses another. Its document is one QPainter on one QPrinter,
// begun at the first item and ended when the program ends (a closing step of the Runtime), so every print of
// a run reaches the printer together.
class QtPrinterService : public PrinterService {
public:
    QtPrinterService();
    ~QtPrinterService() override;
    QtPrinterService(const QtPrinterService &) = delete;
    QtPrinterService &operator=(const QtPrinterService &) = delete;

    int printerCount() override;
    bool choosePrinter(QWidget *parent) override;
    QString font(int index) override;
    void setFontName(const QString &name) override { fontName_ = name; }
    void setFontSize(float points) override { fontSize_ = points; }
    int page() override { return page_; }
    void printItem(const QString &text) override;
    void endDocument() override;
    bool hasOpenDocument() const override;

    // The name of the current printer; empty while none has been settled on.
    QString currentPrinterName() const;
    // The font list: the system's default text face first, then the other families.
    static QStringList fontList();

private:
    QPrinter &currentPrinter();
    void checkReachable(const QPrinter &printer) const;
    void beginDocument();
    void printLine(const QString &line);

    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QPainter> painter_;
    std::shared_ptr<QtPrinterService *> self_; // lets the closing step outlive this service safely
    QString fontName_;
    float fontSize_ = 10.0f;
    int page_ = 1;
    double y_ = 0; // top of the next line, in device pixels from the top of the printable area
    bool closingStepAdded_ = false;
};

} // namespace forms
