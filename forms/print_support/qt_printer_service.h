#pragma once
// The printer service over Qt PrintSupport and CUPS, built into the print module (and linked directly by the
// tests that drive it).

#include "printer.h"

#include <memory>

class QPainter;
class QPrinter;

namespace forms {

// The printer service over Qt PrintSupport and CUPS. The current printer is the system's default (else the
// first installed one) until the printer dialog chooses another. Its document is one QPainter on one QPrinter,
// begun at the first item and ended when the program ends (a closing step of the Runtime), so every print of
// a run reaches the printer together.
class QtPrinterService : public PrinterService {
public:
    explicit QtPrinterService(ClosingStepSink closingSteps);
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

    // From now on the items go into a PDF file, as when "print to file" is chosen in the printer dialog; an
    // open document is handed to its printer first.
    void printToFile(const QString &pdfPath);

    // The name of the current printer; empty while none has been settled on.
    QString currentPrinterName() const;
    // The font list: the system's default text face first, then the other families.
    static QStringList fontList();

private:
    QPrinter &currentPrinter();
    void checkReachable(const QPrinter &printer) const;
    void beginDocument();
    void giveUpDocument();
    void printLine(const QString &line);

    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QPainter> painter_;
    std::shared_ptr<QtPrinterService *> self_; // lets the closing step outlive this service safely
    QString fontName_;
    float fontSize_ = 10.0f;
    int page_ = 1;
    double y_ = 0; // top of the next line, in device pixels from the top of the printable area
    ClosingStepSink closingSteps_;
    bool closingStepAdded_ = false;
};

} // namespace forms
