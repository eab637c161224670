/*
 * Prints text lines through one QPainter on one QPrinter and asks CUPS whether the printer can
 * take them. The first printItem settles the printer, checks it and opens the document; later
 * items repeat the check and continue from y_ and page_, which printLine advances. The painter
 * draws on the object in printer_, so that object is replaced only once the document has ended.
 * Failures leave as PrintError.
 */
#include "qt_printer_service.h"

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

int QtPrinterService::printerCount() { return static_cast<int>(QPrinterInfo::availablePrinters().size()); }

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

// Settles the printer once and keeps it. printer_ is set only after the name check, so a failed
// attempt starts afresh at the next call.
QPrinter &QtPrinterService::currentPrinter()
{
    if (!printer_) {
        QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull()) {
            const QList<QPrinterInfo> installed = QPrinterInfo::availablePrinters();
            if (installed.isEmpty())
                throw PrintError("no printer is installed");
            info = installed.first();
        }
        auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
        // An unknown name is ignored by Qt without a word; a printer gone since the list was read shows here.
        if (printer->printerName() != info.printerName())
            throw PrintError("the printer " + utf8(info.printerName()) + " cannot be used");
        printer_ = std::move(printer);
    }
    return *printer_;
}

// Qt submits the document without looking at CUPS's answer, so the printer's state is asked of CUPS itself:
// a scheduler that does not answer, a printer removed, or one that refuses jobs fails the step now.
void QtPrinterService::checkReachable(const QPrinter &printer) const
{
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        return; // printing to a file chosen in the dialog
    const std::string name = utf8(printer.printerName());
    if (name.empty())
        throw PrintError("no printer is chosen");
    cups_dest_t *dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.c_str(), nullptr);
    if (!dest)
        throw PrintError("the printer " + name + " cannot be reached");
    // CUPS gives the state as text; a destination without this option counts as accepting.
    const char *accepting = cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    // Worked out before cupsFreeDests, because accepting points into the options which that call
    // frees.
    const bool refuses = accepting && std::string_view(accepting) == "false";
    cupsFreeDests(1, dest);
    if (refuses)
        throw PrintError("the printer " + name + " does not accept jobs");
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
    auto chosen = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (printer_)
        chosen->setPrinterName(printer_->printerName());
    QPrintDialog dialog(chosen.get(), parent);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    dialog.setWindowModality(Qt::ApplicationModal);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The file name counts too: two PDF files can share a printer name and still be different
    // destinations.
    const bool samePrinter = printer_ && chosen->printerName() == printer_->printerName() &&
                             chosen->outputFileName() == printer_->outputFileName();
    if (hasOpenDocument() && !samePrinter)
        endDocument(); // the document printed so far goes to the printer it was meant for
    // With a document still open on the same printer the new QPrinter is dropped, because painter_
    // goes on drawing on the old one.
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
    painter_->end();
    painter_.reset();
    page_ = 1;
    y_ = 0;
}

} // namespace forms
