#include "print_verdict.h"

#include "controls.h"
#include "printer.h"
#include "runtime.h"

#include <cstdint>
#include <limits>

namespace questionnaires {

namespace {
// The page number as a 16-bit integer, written with the blank that stands for the sign of a positive number.
QString pageNumberText(int page)
{
    if (page < std::numeric_limits<std::int16_t>::min() || page > std::numeric_limits<std::int16_t>::max())
        throw forms::PrintError("the page number does not fit a 16-bit integer");
    const auto number = static_cast<std::int16_t>(page);
    return number < 0 ? QString::number(number) : QStringLiteral(" ") + QString::number(number);
}
} // namespace

void PrintVerdict(forms::CommonDialog &printerChoice, const QString &title, const QString &pageLabel,
                  const QString &verdict)
{
    // Any print failure from here on ends the normal path; what was printed before it stays in the document.
    // Any other exception is a fault of the program, not a cancelled print: it goes on to the caller.
    try {
        printerChoice.setCancelError(true);
        forms::PrinterService &printer = forms::printerService();
        if (printer.printerCount() - 1 >= 1)
            printerChoice.showPrinter();
        printer.setFontName(printer.font(0));
        printer.setFontSize(10.0f);
        const QString rule = QString::fromLatin1(kHyphenRule);
        printer.printItem(title);
        printer.printItem(rule);
        printer.printItem(pageLabel + pageNumberText(printer.page()));
        printer.printItem(rule);
        printer.printItem(verdict);
    } catch (const forms::PrintError &) {
        if (forms::Runtime *runtime = forms::Runtime::current())
            runtime->messageBox(QString::fromLatin1(kPrintCancelled), forms::kMsgOkOnly);
    }
}

} // namespace questionnaires
