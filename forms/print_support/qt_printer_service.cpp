#include "qt_printer_service.h"

#include "cups_client.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <cups/cups.h>

namespace forms {

namespace {
std::string utf8(const QString &text) { return text.toStdString(); }
} // namespace

QtPrinterService::QtPrinterService(ClosingStepSink closingSteps)
    : self_(std::make_shared<QtPrinterService *>(this)), closingSteps_(std::move(closingSteps))
{
}

// Clearing the shared pointer first turns a closing step that still waits in the runtime into a
// no-op, since the step holds a copy of self_ and tests what it points to.
QtPrinterService::~QtPrinterService()
{
    *self_ = nullptr;
    // Whatever way the service goes, what was printed is not lost.
    endDocument();
}

int QtPrinterService::printerCount()
{
    // Where no scheduler runs there is no printer; one that runs but stays silent fails the step.
    CupsClient cups;
    return cups.connected() ? static_cast<int>(cups.destinations().size()) : 0;
}

QString QtPrinterService::currentPrinterName() const { return printer_ ? printer_->printerName() : QString(); }

bool QtPrinterService::hasOpenDocument() const { return painter_ && painter_->isActive(); }

QStringList QtPrinterService::fontList()
{
    const QString first = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    QStringList fonts;
    if (!first.isEmpty())
        fonts << first;
    for (const QString &family : QFontDatabase::families())
        if (family != first)
            fonts << family;
    return fonts;
}

QPrinter &QtPrinterService::currentPrinter()
{
    if (!printer_) {
        QString defaultName;
        const QStringList installed = CupsClient().destinations(&defaultName);
        if (installed.isEmpty())
            throw PrintError("no printer is installed");
        const QString name = defaultName.isEmpty() ? installed.first() : defaultName;
        const QPrinterInfo info = QPrinterInfo::printerInfo(name);
        if (info.isNull())
            throw PrintError("the printer " + utf8(name) + " cannot be used");
        auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
        // An unknown name is ignored by Qt without a word; a printer gone since the list was read shows here.
        if (printer->printerName() != name)
            throw PrintError("the printer " + utf8(name) + " cannot be used");
        printer_ = std::move(printer);
    }
    return *printer_;
}

namespace {
bool printsToFile(const QPrinter &printer)
{
    return printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
}
} // namespace

// Qt submits the document without looking at CUPS's answer, so the printer's state is asked of CUPS itself:
// a scheduler that does not answer, a printer removed, or one that refuses jobs fails the step now.
void QtPrinterService::checkReachable(const QPrinter &printer) const
{
    if (printsToFile(printer))
        return; // printing to a file chosen in the dialog
    CupsClient().requireAccepting(printer.printerName());
}

QString QtPrinterService::font(int index)
{
    checkReachable(currentPrinter());
    const QStringList fonts = fontList();
    if (index < 0 || index >= fonts.size())
        throw PrintError("the printer's font list has no entry " + std::to_string(index));
    return fonts.at(index);
}

bool QtPrinterService::choosePrinter(QWidget *parent)
{
    // The dialog lists the printers through Qt, on CUPS's default connection: only once the scheduler answers.
    CupsClient().requireAnswer();
    auto chosen = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (printer_)
        chosen->setPrinterName(printer_->printerName());
    QPrintDialog dialog(chosen.get(), parent);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    dialog.setWindowModality(Qt::ApplicationModal);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const bool samePrinter = printer_ && chosen->printerName() == printer_->printerName() &&
                             chosen->outputFileName() == printer_->outputFileName();
    if (hasOpenDocument() && !samePrinter)
        endDocument(); // the document printed so far goes to the printer it was meant for
    if (!hasOpenDocument())
        printer_ = std::move(chosen);
    return true;
}

void QtPrinterService::printToFile(const QString &pdfPath)
{
    endDocument();
    auto file = std::make_unique<QPrinter>(QPrinter::HighResolution);
    file->setOutputFormat(QPrinter::PdfFormat);
    file->setOutputFileName(pdfPath);
    printer_ = std::move(file);
}

void QtPrinterService::beginDocument()
{
    QPrinter &printer = currentPrinter();
    checkReachable(printer);
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(&printer)) {
        painter_.reset();
        throw PrintError("the printer " + utf8(printer.printerName()) + " cannot open a document");
    }
    page_ = 1;
    y_ = 0;
    // Added once a service, however many documents follow: the step ends whichever document is
    // open when it runs.
    if (!closingStepAdded_ && closingSteps_) {
        closingSteps_([self = self_] {
            if (*self)
                (*self)->endDocument();
        });
        closingStepAdded_ = true;
    }
}

void QtPrinterService::printItem(const QString &text)
{
    if (hasOpenDocument())
        checkReachable(*printer_);
    else
        beginDocument();
    // The font is set anew for each item, so a change made between items shows at the next one. An
    // empty name means the first face of the list, a size of zero or less means 10 points.
    QFont font(fontName_.isEmpty() ? fontList().value(0) : fontName_);
    font.setPointSizeF(fontSize_ > 0 ? fontSize_ : 10.0);
    painter_->setFont(font);
    // An empty text still gives one empty line; a lone LF does not split.
    for (const QString &line : text.split(QStringLiteral("\r\n")))
        printLine(line);
}

void QtPrinterService::printLine(const QString &line)
{
    const QFontMetricsF metrics(painter_->font(), painter_->device());
    const double spacing = metrics.lineSpacing();
    // With a height of 1000 and a spacing of 300, lines start at 0, 300 and 600; at 900 the sum is
    // 1200, so a new page begins. The y_ > 0 test lets a line taller than the page print at the
    // top instead of asking for another page.
    if (y_ > 0 && y_ + spacing > painter_->device()->height()) {
        if (!printer_->newPage())
            throw PrintError("the printer cannot start a new page");
        ++page_;
        y_ = 0;
    }
    painter_->drawText(QPointF(0, y_ + metrics.ascent()), line);
    y_ += spacing;
}

void QtPrinterService::endDocument()
{
    if (!hasOpenDocument())
        return;
    // Ending the painter submits the document on CUPS's default connection, which a silent scheduler would
    // hold for a minute or more; the program's end must not wait that long.
    if (printsToFile(*printer_) || CupsClient::answers())
        painter_->end();
    else
        giveUpDocument();
    painter_.reset();
    page_ = 1;
    y_ = 0;
}

// The scheduler does not answer: the document is ended without reaching any printer. CUPS is pointed at a
// scheduler that cannot exist for the time of the submission, which then fails at once, and Qt removes the
// document's temporary file.
void QtPrinterService::giveUpDocument()
{
    qWarning("The print scheduler does not answer: the open document is given up, unprinted.");
    cupsSetServer("/nonexistent/tolvek-no-scheduler");
    painter_->end();
    cupsSetServer(nullptr);
}

} // namespace forms
