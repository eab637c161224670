// The real printer service through a private CUPS scheduler: the current printer, the printer dialog, the
// document handed over at the end, new pages, and the failures met at the printer.

#include "controls.h"
#include "cups_harness.h"
#include "gui_helpers.h"
#include "print_verdict.h"
#include "printer.h"
#include "qt_printer_service.h"
#include "test_main.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <cups/cups.h>

using testing::CupsScheduler;
using testing::TestRuntime;

namespace {
const QString kTitle = QStringLiteral("PROYECTO CONTAMINACION ACÚSTICA:");
// Four blanks stand before "Página:" and one ends the label. The page number adds its own, so the
// printed gaps are 4 and 2 blanks wide, which onePrinterAtTheEnd() measures.
const QString kLabel = QStringLiteral("Test del ciudadano    Página: ");

// The lines of a text with their runs of blanks folded to one, as pdftotext gives them; empty ones left out.
QStringList foldedLines(const QString &text)
{
    // simplified() trims a line and folds its inner whitespace, carriage returns and form feeds
    // included, so page ends and CR LF in the extracted text leave no odd lines.
    QStringList lines;
    for (const QString &line : text.split(QLatin1Char('\n')))
        if (!line.simplified().isEmpty())
            lines << line.simplified();
    return lines;
}
// Joins before folding, so the expected items go through the same steps as the PDF text: "Página:
// 1" becomes "Página: 1" on both sides.
QStringList foldedLines(const QStringList &lines) { return foldedLines(lines.join(QLatin1Char('\n'))); }

// The printer dialog confirmed with the printer it comes up with.
const QString kAsOffered = QStringLiteral("<as offered>");

// Answers the printer dialog: the printer of that name chosen and confirmed, or Cancel when it is empty.
// *offered gets the dialog's title, "selected: " and the printer it came up with, then the printers it lists.
void answerPrintDialog(const QString &printer, QStringList *offered)
{
    testing::answerNextModal([printer, offered](QWidget *modal) {
        QComboBox *choice = nullptr;
        for (QComboBox *box : modal->findChildren<QComboBox *>())
            if (box->findText(QStringLiteral("tolvek_a")) >= 0)
                choice = box;
        auto *buttons = modal->findChild<QDialogButtonBox *>();
        if (!choice || !buttons) {
            QWARN("not a printer dialog");
            modal->close();
            return;
        }
        *offered << QStringLiteral("title: ") + modal->windowTitle();
        *offered << QStringLiteral("selected: ") + choice->currentText();
        for (int i = 0; i < choice->count(); ++i)
            *offered << choice->itemText(i);
        if (printer.isEmpty()) {
            QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
            return;
        }
        if (printer != kAsOffered)
            choice->setCurrentIndex(choice->findText(printer));
        QPushButton *ok = buttons->button(QDialogButtonBox::Ok);
        QTest::mouseClick(ok, Qt::LeftButton);
    });
}
} // namespace

class TestPrinterService : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const QString error = cups_.start();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        const QProcessEnvironment env = cups_.clientEnvironment();
        for (const QString &name : {QStringLiteral("CUPS_SERVER"), QStringLiteral("HOME")})
            qputenv(name.toLatin1().constData(), env.value(name).toUtf8());
    }
    void init()
    {
        QVERIFY(cups_.isRunning());
        QString error = cups_.setUserOptions({});
        QVERIFY2(error.isEmpty(), qPrintable(error));
        error = cups_.removeAllQueues();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        cups_.clearOutputs();
        runtime_ = std::make_unique<TestRuntime>(QStringLiteral("Frmacceso01"));
        service_ = std::make_unique<forms::QtPrinterService>(forms::runtimeClosingSteps());
        forms::setPrinterService(service_.get());
        jobsBefore_ = cups_.jobCount(&error);
        QVERIFY2(jobsBefore_ >= 0, qPrintable(error));
    }
    void cleanup()
    {
        forms::setPrinterService(nullptr);
        service_.reset();
        runtime_.reset();
    }
    void cleanupTestCase() { cups_.stop(); }

    // One printer: no dialog; the items reach it when the program ends, with the blanks of the page label.
    void onePrinterAtTheEnd()
    {
        QVERIFY(cups_.addQueue(QStringLiteral("tolvek_a")).isEmpty());
        forms::CommonDialog dialog;
        questionnaires::PrintVerdict(dialog, kTitle, kLabel, QStringLiteral("Primera línea\r\nSegunda línea"));
        QVERIFY(runtime_->messages.empty());
        QCOMPARE(service_->currentPrinterName(), QStringLiteral("tolvek_a"));
        QVERIFY(service_->hasOpenDocument());
        QCOMPARE(cups_.jobCount(), jobsBefore_); // nothing is handed over before the end

        runtime_->runtime.end();
        QVERIFY(!service_->hasOpenDocument());
        QVERIFY(cups_.waitForJobs().isEmpty());
        QCOMPARE(cups_.jobCount(), jobsBefore_ + 1);
        QString error;
        const QString text = CupsScheduler::pdfText(cups_.outputPath(QStringLiteral("tolvek_a")), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        const QStringList expected = {"PROYECTO CONTAMINACION ACÚSTICA:",
                                      "-------------------------------------",
                                      "Test del ciudadano    Página:  1",
                                      "-------------------------------------",
                                      "Primera línea",
                                      "Segunda línea"};
        QCOMPARE(foldedLines(text), foldedLines(expected));
        // pdftotext folds blanks: they are counted from the words' positions, against the one blank that
        // stands between "Test" and "del".
        const QList<testing::PdfWord> words = CupsScheduler::pdfWords(cups_.outputPath(QStringLiteral("tolvek_a")));
        const auto at = [&](const QString &wanted) {
            for (qsizetype i = 0; i < words.size(); ++i)
                if (words[i].text == wanted)
                    return i;
            return qsizetype(-1);
        };
        const qsizetype test = at(QStringLiteral("Test")), pagina = at(QStringLiteral("Página:"));
        QVERIFY(test >= 0 && pagina >= 2 && pagina + 1 < words.size());
        QCOMPARE(words[test + 1].text, QStringLiteral("del"));
        QCOMPARE(words[pagina + 1].text, QStringLiteral("1"));
        const double blank = words[test + 1].xMin - words[test].xMax;
        QVERIFY(blank > 1.0);
        QCOMPARE(qRound((words[pagina].xMin - words[pagina - 1].xMax) / blank), 4);
        QCOMPARE(qRound((words[pagina + 1].xMin - words[pagina].xMax) / blank), 2);
    }

    // Print to file, as the dialog offers: the items go into that PDF, and no queue gets a job. A machine with
    // no print scheduler at all has no printer, and printing to a file needs none.
    void printToFile_data()
    {
        QTest::addColumn<bool>("scheduler");
        QTest::newRow("with a scheduler and a printer") << true;
        QTest::newRow("with no scheduler") << false;
    }
    void printToFile()
    {
        QFETCH(bool, scheduler);
        QVERIFY(cups_.addQueue(QStringLiteral("tolvek_a")).isEmpty());
        if (!scheduler)
            cupsSetServer("/nonexistent/tolvek-test/cups.sock");
        const auto restore = qScopeGuard([] { cupsSetServer(nullptr); }); // back to CUPS_SERVER
        QCOMPARE(service_->printerCount(), scheduler ? 1 : 0);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("veredicto.pdf"));
        service_->printToFile(pdf);
        forms::CommonDialog dialog;
        questionnaires::PrintVerdict(dialog, kTitle, kLabel, QStringLiteral("Línea del veredicto"));
        QVERIFY(runtime_->messages.empty());
        runtime_->runtime.end();
        QVERIFY(!service_->hasOpenDocument());
        QString error;
        const QString text = CupsScheduler::pdfText(pdf, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        const QStringList expected = {"PROYECTO CONTAMINACION ACÚSTICA:", "-------------------------------------",
                                      "Test del ciudadano    Página:  1", "-------------------------------------",
                                      "Línea del veredicto"};
        QCOMPARE(foldedLines(text), foldedLines(expected));
        QCOMPARE(cups_.jobCount(), jobsBefore_);
    }

    // Two printers: the dialog offers both; the one chosen there prints; Cancel prints nothing.
    void printerDialog_data()
    {
        QTest::addColumn<QString>("choose");
        QTest::newRow("the second printer chosen") << "tolvek_b";
        QTest::newRow("Cancel") << "";
    }
    void printerDialog()
    {
        QFETCH(QString, choose);
        QVERIFY(cups_.addQueue(QStringLiteral("tolvek_a")).isEmpty());
        QVERIFY(cups_.addQueue(QStringLiteral("tolvek_b")).isEmpty());
        QStringList offered;
        // Both rows answer the dialog, so the offered printers and the title are checked for
        // Cancel as well.
        answerPrintDialog(choose, &offered);
        forms::CommonDialog dialog;
        questionnaires::PrintVerdict(dialog, kTitle, kLabel, QStringLiteral("Elegida"));
        QVERIFY(offered.contains(QStringLiteral("tolvek_a")));
        QVERIFY(offered.contains(QStringLiteral("tolvek_b")));
        QVERIFY2(offered.contains(QStringLiteral("title: Imprimir")), qPrintable(offered.join(", ")));
        // After Cancel there is no document to hand over, so ending the program must leave the job
        // count as it was.
        runtime_->runtime.end();
        QVERIFY(cups_.waitForJobs().isEmpty());
        if (choose.isEmpty()) {
            QCOMPARE(int(runtime_->messages.size()), 1);
            QCOMPARE(runtime_->messages[0].prompt, QStringLiteral("Impresion cancelada"));
            QCOMPARE(cups_.jobCount(), jobsBefore_);
            return;
        }
        QVERIFY(runtime_->messages.empty());
        QCOMPARE(cups_.jobCount(), jobsBefore_ + 1);
        // init() clears the outputs, so a file here could only come from this test, sent to the
        // printer that was not chosen.
        QVERIFY(!QFile::exists(cups_.outputPath(QStringLiteral("tolvek_a"))));
        const QString text = CupsScheduler::pdfText(cups_.outputPath(QStringLiteral("tolvek_b")));
        QVERIFY2(text.contains(QStringLiteral("Elegida")), qPrintable(text));
    }

    // A printer instance ("queue/instance", of the user's lpoptions) prints on its queue, whether it is the
    // default printer or chosen in the dialog.
    void printerInstance_data()
    {
        // clang-format off
        QTest::addColumn<QStringList>("queues");
        QTest::addColumn<QByteArray>("lpoptions");
        QTest::addColumn<QString>("choose");
        QTest::addColumn<QString>("offeredFirst");
        QTest::addColumn<QString>("printedOn");
        QTest::newRow("an instance as the CUPS default")
            << QStringList{"tolvek_a"} << QByteArray("Dest tolvek_a/copia copies=1\nDefault tolvek_a/copia\n")
            << kAsOffered << "tolvek_a/copia" << "tolvek_a";
        QTest::newRow("an instance chosen among two destinations")
            << QStringList{"tolvek_a", "tolvek_b"} << QByteArray("Dest tolvek_b/copia copies=1\n")
            << "tolvek_b/copia" << "tolvek_a" << "tolvek_b";
        // clang-format on
    }
    void printerInstance()
    {
        QFETCH(QStringList, queues);
        QFETCH(QByteArray, lpoptions);
        QFETCH(QString, choose);
        QFETCH(QString, offeredFirst);
        QFETCH(QString, printedOn);
        for (const QString &queue : queues)
            QVERIFY(cups_.addQueue(queue).isEmpty());
        const QString error = cups_.setUserOptions(lpoptions);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // With no dialog yet, the current printer is the default one, and it can be printed on.
        try {
            QVERIFY(!service_->font(0).isEmpty());
        } catch (const forms::PrintError &failure) {
            QFAIL(failure.what());
        }
        QCOMPARE(service_->currentPrinterName(), offeredFirst);

        QStringList offered;
        answerPrintDialog(choose, &offered);
        forms::CommonDialog dialog;
        questionnaires::PrintVerdict(dialog, kTitle, kLabel, QStringLiteral("Por la instancia"));
        QVERIFY2(offered.contains(QStringLiteral("selected: ") + offeredFirst), qPrintable(offered.join(", ")));
        QVERIFY2(offered.contains(QStringLiteral("tolvek_a/copia")) ||
                     offered.contains(QStringLiteral("tolvek_b/copia")),
                 qPrintable(offered.join(", ")));
        QVERIFY2(runtime_->messages.empty(),
                 qPrintable(runtime_->messages.empty() ? QString() : runtime_->messages[0].prompt));
        runtime_->runtime.end();
        QVERIFY(cups_.waitForJobs().isEmpty());
        QCOMPARE(cups_.jobCount(), jobsBefore_ + 1);
        for (const QString &queue : queues)
            QCOMPARE(QFile::exists(cups_.outputPath(queue)), queue == printedOn);
        QString pdfError;
        const QString text = CupsScheduler::pdfText(cups_.outputPath(printedOn), &pdfError);
        QVERIFY2(pdfError.isEmpty(), qPrintable(pdfError));
        const QStringList expected = {"PROYECTO CONTAMINACION ACÚSTICA:", "-------------------------------------",
                                      "Test del ciudadano    Página:  1", "-------------------------------------",
                                      "Por la instancia"};
        QCOMPARE(foldedLines(text), foldedLines(expected));
    }

    // Choosing another printer while a document is open hands that document to its own printer first.
    void otherPrinterHandsOverTheOpenDocument()
    {
        QVERIFY(cups_.addQueue(QStringLiteral("tolvek_a")).isEmpty());
        QVERIFY(cups_.addQueue(QStringLiteral("tolvek_b")).isEmpty());
        QStringList offered;
        forms::CommonDialog dialog;
        // An answer serves the next dialog only, so each print needs its own, given just before
        // it.
        answerPrintDialog(QStringLiteral("tolvek_a"), &offered);
        questionnaires::PrintVerdict(dialog, kTitle, kLabel, QStringLiteral("Para la primera"));
        answerPrintDialog(QStringLiteral("tolvek_b"), &offered);
        questionnaires::PrintVerdict(dialog, kTitle, kLabel, QStringLiteral("Para la segunda"));
        QVERIFY(runtime_->messages.empty());
        runtime_->runtime.end();
        QVERIFY(cups_.waitForJobs().isEmpty());
        // Two jobs, one per printer. A single one would mean that the first document was dropped
        // or carried over to tolvek_b.
        QCOMPARE(cups_.jobCount(), jobsBefore_ + 2);
        const QString first = CupsScheduler::pdfText(cups_.outputPath(QStringLiteral("tolvek_a")));
        const QString second = CupsScheduler::pdfText(cups_.outputPath(QStringLiteral("tolvek_b")));
        QVERIFY2(first.contains(QStringLiteral("Para la primera")) && !first.contains(QStringLiteral("segunda")),
                 qPrintable(first));
        QVERIFY2(second.contains(QStringLiteral("Para la segunda")) && !second.contains(QStringLiteral("primera")),
                 qPrintable(second));
    }

    // When the next line no longer fits, a new page starts and the page number grows.
    void newPageWhenTheLineNoLongerFits()
    {
        QVERIFY(cups_.addQueue(QStringLiteral("tolvek_a")).isEmpty());
        forms::CommonDialog dialog;
        QStringList lines;
        for (int i = 1; i <= 40; ++i)
            lines << QStringLiteral("Renglón %1").arg(i);
        const QString verdict = lines.join(QStringLiteral("\r\n"));
        // Each print adds 4 heading lines and 40 verdict lines, 132 in all, more than one page
        // takes.
        for (int i = 0; i < 3; ++i)
            questionnaires::PrintVerdict(dialog, kTitle, kLabel, verdict);
        // Read before the end, while the document is still open. Since pages count from 1, the
        // current page is also the number of pages the PDF must have.
        const int lastPage = service_->page();
        QVERIFY2(lastPage >= 2, qPrintable(QString::number(lastPage)));
        runtime_->runtime.end();
        QVERIFY(cups_.waitForJobs().isEmpty());
        QString error;
        QCOMPARE(CupsScheduler::pdfPages(cups_.outputPath(QStringLiteral("tolvek_a")), &error), lastPage);
        const QString text = CupsScheduler::pdfText(cups_.outputPath(QStringLiteral("tolvek_a")));
        // The last line of each verdict must be there three times, so none was lost at a page
        // break. As 40 is the highest number, the text matches no other line.
        QCOMPARE(text.count(QStringLiteral("Renglón 40")), 3);
        QVERIFY(text.simplified().contains(QStringLiteral("Test del ciudadano Página: 1")));
    }

    // Failures at the printer fail the step that meets them; the program keeps working afterwards.
    void noPrinter()
    {
        // init() has removed the queues and none is added, so the print fails at once with the
        // message and opens no document.
        forms::CommonDialog dialog;
        questionnaires::PrintVerdict(dialog, kTitle, kLabel, QStringLiteral("Nada"));
        QCOMPARE(int(runtime_->messages.size()), 1);
        QCOMPARE(runtime_->messages[0].prompt, QStringLiteral("Impresion cancelada"));
        QVERIFY(!service_->hasOpenDocument());
        runtime_->runtime.end();
        QCOMPARE(cups_.jobCount(), jobsBefore_);
    }

    void printerRefusesJobs()
    {
        QVERIFY(cups_.addQueue(QStringLiteral("tolvek_a")).isEmpty());
        // The queue exists and is counted but takes no jobs. The refusal must show during the
        // print, while the user can still be told, and not first at the end of the program.
        QVERIFY(cups_.rejectJobs(QStringLiteral("tolvek_a")).isEmpty());
        forms::CommonDialog dialog;
        questionnaires::PrintVerdict(dialog, kTitle, kLabel, QStringLiteral("Rechazada"));
        QCOMPARE(int(runtime_->messages.size()), 1);
        QVERIFY(!service_->hasOpenDocument());
        runtime_->runtime.end();
        QCOMPARE(cups_.jobCount(), jobsBefore_);
    }

    void printerRemovedAfterAPrint()
    {
        QVERIFY(cups_.addQueue(QStringLiteral("tolvek_a")).isEmpty());
        QVERIFY(cups_.addQueue(QStringLiteral("tolvek_b")).isEmpty());
        QStringList offered;
        forms::CommonDialog dialog;
        answerPrintDialog(QStringLiteral("tolvek_b"), &offered);
        questionnaires::PrintVerdict(dialog, kTitle, kLabel, QStringLiteral("Antes"));
        QVERIFY(runtime_->messages.empty());
        // tolvek_b is still the current printer from the dialog, with a document open on it.
        QVERIFY(cups_.removeQueue(QStringLiteral("tolvek_b")).isEmpty());
        // One printer is left, so no dialog: the next item meets the printer that has gone.
        questionnaires::PrintVerdict(dialog, kTitle, kLabel, QStringLiteral("Después"));
        QCOMPARE(int(runtime_->messages.size()), 1);
        QCOMPARE(runtime_->messages[0].prompt, QStringLiteral("Impresion cancelada"));
        // Still working: a printer chosen anew takes the next print.
        QVERIFY(cups_.addQueue(QStringLiteral("tolvek_b")).isEmpty());
        answerPrintDialog(QStringLiteral("tolvek_a"), &offered);
        questionnaires::PrintVerdict(dialog, kTitle, kLabel, QStringLiteral("Otra vez"));
        // Still the one message from the failed print, so the print after the new choice went
        // through.
        QCOMPARE(int(runtime_->messages.size()), 1);
        runtime_->runtime.end();
        QVERIFY(cups_.waitForJobs().isEmpty());
        const QString text = CupsScheduler::pdfText(cups_.outputPath(QStringLiteral("tolvek_a")));
        QVERIFY2(text.contains(QStringLiteral("Otra vez")), qPrintable(text));
    }

    // Last: the scheduler itself gone.
    void schedulerNotRunning()
    {
        QVERIFY(cups_.addQueue(QStringLiteral("tolvek_a")).isEmpty());
        forms::CommonDialog dialog;
        // Stopped after the queue was added, so the failure comes from the missing scheduler and
        // not from a missing printer. init() requires a running scheduler, so a test declared
        // after this one would fail there.
        cups_.stop();
        questionnaires::PrintVerdict(dialog, kTitle, kLabel, QStringLiteral("Sin servicio"));
        QCOMPARE(int(runtime_->messages.size()), 1);
        QCOMPARE(runtime_->messages[0].prompt, QStringLiteral("Impresion cancelada"));
        QVERIFY(!service_->hasOpenDocument());
    }

private:
    CupsScheduler cups_;
    std::unique_ptr<TestRuntime> runtime_;
    std::unique_ptr<forms::QtPrinterService> service_;
    // The job count at the start of the current test, from which the tests reckon the jobs they
    // caused.
    int jobsBefore_ = 0;
};

TOLVEK_GUI_TEST_MAIN(TestPrinterService)
#include "tst_printer_service.moc"
