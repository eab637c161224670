#pragma once
// A printer service that records every call, holds the printed items as its document, and fails or cancels
// where a test asks it to.

#include "printer.h"

#include <QStringList>

#include <stdexcept>

namespace testing {

class RecordingPrinter : public forms::PrinterService {
public:
    int printers = 1;
    bool confirmDialog = true;
    QString failOn;            // the operation that fails: "count", "dialog", "font", "page", "print"
    int failAtCall = 1;        // on its n-th call
    bool programFault = false; // the failure is a fault of the program (a std::logic_error), no PrintError
    int currentPage = 1;

    QStringList calls;    // every call, in order
    QStringList document; // the items printed, in order
    int documentsEnded = 0;

    int printerCount() override
    {
        record(QStringLiteral("count"));
        return printers;
    }
    bool choosePrinter(QWidget *) override
    {
        record(QStringLiteral("dialog"));
        return confirmDialog;
    }
    QString font(int index) override
    {
        record(QStringLiteral("font"), QString::number(index));
        if (printers == 0)
            throw forms::PrintError("no printer");
        return QStringLiteral("Liberation Sans");
    }
    void setFontName(const QString &name) override { record(QStringLiteral("fontname"), name); }
    void setFontSize(float points) override { record(QStringLiteral("fontsize"), QString::number(points)); }
    int page() override
    {
        record(QStringLiteral("page"));
        return currentPage;
    }
    void printItem(const QString &text) override
    {
        record(QStringLiteral("print"), text);
        document << text;
    }
    void endDocument() override { ++documentsEnded; }
    bool hasOpenDocument() const override { return !document.isEmpty(); }

private:
    void record(const QString &operation, const QString &argument = {})
    {
        calls << (argument.isNull() ? operation : operation + QLatin1Char(' ') + argument);
        if (operation == failOn && ++seen_ == failAtCall) {
            if (programFault)
                throw std::logic_error(("fault at " + operation).toStdString());
            throw forms::PrintError(("failure at " + operation).toStdString());
        }
    }
    int seen_ = 0;
};

} // namespace testing
