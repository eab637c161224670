// The verdict printing's steps and its failure path, against a recording printer service.

#include "controls.h"
#include "gui_helpers.h"
#include "print_verdict.h"
#include "recording_printer.h"
#include "test_main.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTemporaryFile>

#include <cstdio>
#include <unistd.h>

using testing::RecordingPrinter;
using testing::TestRuntime;

namespace {
const QString kHealthTitle = QStringLiteral("PROYECTO CONTAMINACION acústica:");
const QString kHealthLabel = QStringLiteral("Test de los efectos en la salud Página: ");
const QString kCitizenTitle = QStringLiteral("PROYECTO CONTAMINACION ACÚSTICA:");
const QString kCitizenLabel = QStringLiteral("Test del ciudadano    Página: ");
const QString kRule = QStringLiteral("-------------------------------------");

// What the process writes to standard error (file descriptor 2) from construction until text().
class StandardErrorCapture {
public:
    StandardErrorCapture()
    {
        if (!file_.open())
            qFatal("no temporary file for standard error");
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        ::dup2(file_.handle(), STDERR_FILENO);
    }
    ~StandardErrorCapture() { restore(); }
    QByteArray text()
    {
        restore();
        file_.seek(0);
        return file_.readAll();
    }

private:
    void restore()
    {
        if (saved_ < 0)
            return;
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
        saved_ = -1;
    }
    QTemporaryFile file_;
    int saved_ = -1;
};
} // namespace

class TestPrintVerdict : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        runtime_ = std::make_unique<TestRuntime>(QStringLiteral("Frmacceso01"));
        printer_ = std::make_unique<RecordingPrinter>();
        // The service is installed as a plain pointer and printer_ keeps the ownership, so the
        // object has to outlive its installation.
        forms::setPrinterService(printer_.get());
    }
    void cleanup()
    {
        // Uninstall first: destroying the printer before this line would leave the installed
        // pointer dangling.
        forms::setPrinterService(nullptr);
        printer_.reset();
        runtime_.reset();
    }

    // QTest pairs a data slot with its test by the suffix _data, so the two names must change
    // together.
    void stepsByPrinterCount_data()
    {
        // clang-format off
        QTest::addColumn<int>("printers");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<int>("messages");
        // The calls shared by the rows that print. What differs by printer count, the count, the
        // dialog and the font query, is put in front in each row. The page is asked for after the
        // first rule, just before the label that needs it.
        const QStringList printed = {
            "fontname Liberation Sans", "fontsize 10",
            "print PROYECTO CONTAMINACION acústica:", "print -------------------------------------", "page",
            "print Test de los efectos en la salud Página:  1", "print -------------------------------------",
            "print Poco ruido"};
        // Without a printer the steps end at the font query: nothing is printed, and the one
        // message is the failure's.
        QTest::newRow("no printer: no dialog, the font list fails") << 0 << QStringList{"count", "font 0"} << 1;
        QTest::newRow("one printer: no dialog") << 1 << (QStringList{"count", "font 0"} + printed) << 0;
        QTest::newRow("two printers: the dialog first")
            << 2 << (QStringList{"count", "dialog", "font 0"} + printed) << 0;
        QTest::newRow("three printers: the dialog first")
            << 3 << (QStringList{"count", "dialog", "font 0"} + printed) << 0;
        // clang-format on
    }
    void stepsByPrinterCount()
    {
        QFETCH(int, printers);
        QFETCH(QStringList, calls);
        QFETCH(int, messages);
        printer_->printers = printers;
        forms::CommonDialog dialog;
        questionnaires::PrintVerdict(dialog, kHealthTitle, kHealthLabel, QStringLiteral("Poco ruido"));
        // Comparing the whole list checks the order too, and that no further call was made.
        QCOMPARE(printer_->calls, calls);
        QCOMPARE(int(runtime_->messages.size()), messages);
        // A new dialog has CancelError off, as cancelWithoutCancelError() checks, so PrintVerdict
        // has switched it on. This holds in the rows without a dialog as well, even when the font
        // query fails.
        QVERIFY(dialog.cancelError());
        // A finished print leaves the document open, so that a later verdict can follow in it.
        QCOMPARE(printer_->documentsEnded, 0);
    }

    // Every failure shows the one message and stops the steps; the items printed before it stay.
    void failurePath_data()
    {
        // failOn names the step that fails and failAtCall which call of it, counted from 1. With
        // "print" and 4, three items get through and the second rule fails; with 5, four get
        // through and the verdict is the one missing.
        QTest::addColumn<QString>("failOn");
        QTest::addColumn<int>("failAtCall");
        QTest::addColumn<bool>("confirmDialog");
        QTest::addColumn<QStringList>("document");
        QTest::newRow("Cancel in the dialog") << "" << 1 << false << QStringList{};
        QTest::newRow("the dialog fails") << "dialog" << 1 << true << QStringList{};
        QTest::newRow("the count fails") << "count" << 1 << true << QStringList{};
        QTest::newRow("the font list fails") << "font" << 1 << true << QStringList{};
        QTest::newRow("the first item fails") << "print" << 1 << true << QStringList{};
        QTest::newRow("the page number fails after two items")
            << "page" << 1 << true
            << QStringList{"PROYECTO CONTAMINACION ACÚSTICA:", "-------------------------------------"};
        QTest::newRow("the fourth item fails")
            << "print" << 4 << true
            << QStringList{"PROYECTO CONTAMINACION ACÚSTICA:", "-------------------------------------",
                           "Test del ciudadano    Página:  1"};
        QTest::newRow("the verdict fails")
            << "print" << 5 << true
            << QStringList{"PROYECTO CONTAMINACION ACÚSTICA:", "-------------------------------------",
                           "Test del ciudadano    Página:  1", "-------------------------------------"};
    }
    void failurePath()
    {
        QFETCH(QString, failOn);
        QFETCH(int, failAtCall);
        QFETCH(bool, confirmDialog);
        QFETCH(QStringList, document);
        // Two printers bring up the dialog. With one it would be skipped, and the rows for Cancel
        // and for the failing dialog would meet no failure.
        printer_->printers = 2;
        printer_->failOn = failOn;
        printer_->failAtCall = failAtCall;
        printer_->confirmDialog = confirmDialog;
        forms::CommonDialog dialog;
        questionnaires::PrintVerdict(dialog, kCitizenTitle, kCitizenLabel, QStringLiteral("Buen ciudadano"));
        // The items printed before the failure are not taken back, so the document holds exactly
        // the row's list.
        QCOMPARE(printer_->document, document);
        QCOMPARE(printer_->documentsEnded, 0);
        // QCOMPARE leaves the slot on a mismatch, so messages[0] below is read only when there is
        // one.
        QCOMPARE(int(runtime_->messages.size()), 1);
        QCOMPARE(runtime_->messages[0].prompt, QStringLiteral("Impresion cancelada"));
        // Style 0 stands for OK alone without an icon, which realMessageBox() checks on the box
        // itself.
        QCOMPARE(runtime_->messages[0].style, 0);
        QCOMPARE(runtime_->messages[0].title, QStringLiteral("Tolvek"));
    }

    // Only a print failure takes the failure path: a fault of the program is not hidden as a cancelled print.
    void programFaultIsNoPrintFailure_data()
    {
        QTest::addColumn<QString>("faultOn");
        QTest::newRow("in the count") << "count";
        QTest::newRow("in the dialog") << "dialog";
        QTest::newRow("in the font list") << "font";
        QTest::newRow("in the page number") << "page";
        QTest::newRow("in the first item") << "print";
    }
    void programFaultIsNoPrintFailure()
    {
        QFETCH(QString, faultOn);
        printer_->printers = 2;
        printer_->failOn = faultOn;
        printer_->programFault = true;
        forms::CommonDialog dialog;
        QVERIFY_THROWS_EXCEPTION(std::logic_error, questionnaires::PrintVerdict(dialog, kCitizenTitle, kCitizenLabel,
                                                                                QStringLiteral("Buen ciudadano")));
        QVERIFY(runtime_->messages.empty());
    }

    // A later print after a failure runs every step again.
    void printAfterFailure()
    {
        printer_->printers = 2;
        printer_->confirmDialog = false;
        forms::CommonDialog dialog;
        questionnaires::PrintVerdict(dialog, kCitizenTitle, kCitizenLabel, QStringLiteral("Uno"));
        // The same dialog object is used again, now confirmed, so a leftover of the cancelled run
        // would show here.
        printer_->confirmDialog = true;
        questionnaires::PrintVerdict(dialog, kCitizenTitle, kCitizenLabel, QStringLiteral("Dos"));
        // The counts cover both runs: the one message comes from the cancelled print, the two
        // dialogs from one per print, and the five items from the second print alone, since Cancel
        // comes before the first item.
        QCOMPARE(int(runtime_->messages.size()), 1);
        QCOMPARE(printer_->calls.count(QStringLiteral("dialog")), 2);
        QCOMPARE(printer_->document.size(), 5);
        QCOMPARE(printer_->document.last(), QStringLiteral("Dos"));
    }

    // Two prints go into the same document, each page label with the page on which printing stands then.
    void twoPrintsOneDocument()
    {
        forms::CommonDialog health;
        forms::CommonDialog citizen;
        questionnaires::PrintVerdict(health, kHealthTitle, kHealthLabel, QStringLiteral("Primero"));
        printer_->currentPage = 2;
        questionnaires::PrintVerdict(citizen, kCitizenTitle, kCitizenLabel, QStringLiteral("Segundo"));
        const QStringList expected = {"PROYECTO CONTAMINACION acústica:",
                                      "-------------------------------------",
                                      "Test de los efectos en la salud Página:  1",
                                      "-------------------------------------",
                                      "Primero",
                                      "PROYECTO CONTAMINACION ACÚSTICA:",
                                      "-------------------------------------",
                                      "Test del ciudadano    Página:  2",
                                      "-------------------------------------",
                                      "Segundo"};
        QCOMPARE(printer_->document, expected);
        QCOMPARE(printer_->documentsEnded, 0);
        QVERIFY(runtime_->messages.empty());
    }

    void pageNumberText_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("messages");
        QTest::newRow("page 9") << 9 << "Test del ciudadano    Página:  9" << 0;
        QTest::newRow("page 10") << 10 << "Test del ciudadano    Página:  10" << 0;
        // 32767 is 2^15 - 1, the largest signed 16-bit value. One more fails the print with the
        // message instead of giving a wrapped, negative number.
        QTest::newRow("page 32767, the last of 16 bits") << 32767 << "Test del ciudadano    Página:  32767" << 0;
        QTest::newRow("page 32768 overflows") << 32768 << "" << 1;
    }
    void pageNumberText()
    {
        QFETCH(int, page);
        QFETCH(QString, item);
        QFETCH(int, messages);
        printer_->currentPage = page;
        forms::CommonDialog dialog;
        questionnaires::PrintVerdict(dialog, kCitizenTitle, kCitizenLabel, QStringLiteral("v"));
        // Index 2 is the label, after title and rule. value() gives an empty string when the list
        // is shorter, so the overflow row, which stops after two items, can be compared without an
        // index out of range.
        QCOMPARE(printer_->document.value(2), item);
        QCOMPARE(int(runtime_->messages.size()), messages);
    }

    // The verdict is the fifth item, whole, as the box holds it.
    void verdictItem_data()
    {
        QTest::addColumn<QString>("verdict");
        QTest::newRow("empty verdict") << "";
        QTest::newRow("one line") << "Debe usted protegerse del ruido.";
        QTest::newRow("several lines") << "Primera frase.\r\nSegunda frase.\r\n\r\nCuarta, tras una vacía.";
        QTest::newRow("trailing blanks and CR LF") << "Al final dos blancos  \r\n";
    }
    void verdictItem()
    {
        QFETCH(QString, verdict);
        forms::CommonDialog dialog;
        questionnaires::PrintVerdict(dialog, kHealthTitle, kHealthLabel, verdict);
        // Still five items for a verdict of several lines: its CR LF pairs are passed on inside
        // one item and not split here.
        QCOMPARE(printer_->document.size(), 5);
        QCOMPARE(printer_->document[0], QStringLiteral("PROYECTO CONTAMINACION acústica:"));
        QCOMPARE(printer_->document[1], QStringLiteral("-------------------------------------"));
        QCOMPARE(printer_->document[2], QStringLiteral("Test de los efectos en la salud Página:  1"));
        QCOMPARE(printer_->document[3], QStringLiteral("-------------------------------------"));
        QCOMPARE(printer_->document[4], verdict);
    }

    // Without CancelError, Cancel in the dialog is a normal return.
    void cancelWithoutCancelError()
    {
        // Calls showPrinter() directly, without PrintVerdict, so the log holds the two dialogs and
        // no count. The same Cancel returns normally at first and throws PrintError once
        // CancelError is on. PrintVerdict depends on the second behaviour to treat Cancel as a
        // failure.
        printer_->confirmDialog = false;
        forms::CommonDialog dialog;
        QVERIFY(!dialog.cancelError());
        dialog.showPrinter();
        dialog.setCancelError(true);
        QVERIFY_THROWS_EXCEPTION(forms::PrintError, dialog.showPrinter());
        QCOMPARE(printer_->calls, (QStringList{"dialog", "dialog"}));
    }

    // The real message box: the prompt, OK alone, no icon, the application's name as title.
    // This test stands apart from the program, where no print module is to be found: every print fails
    // cleanly with the one message, and the program goes on.
    // Why the module is missing goes to standard error once, the first time the printer is wanted.
    void withoutThePrintModuleEveryPrintFails()
    {
        forms::setPrinterService(nullptr);
        forms::CommonDialog dialog;
        StandardErrorCapture standardError;
        questionnaires::PrintVerdict(dialog, kHealthTitle, kHealthLabel, QStringLiteral("Veredicto\r\n"));
        questionnaires::PrintVerdict(dialog, kCitizenTitle, kCitizenLabel, QString());
        const QString written = QString::fromUtf8(standardError.text());
        const QString prefix = QStringLiteral("Tolvek: no se puede cargar el módulo de impresión: ");
        QCOMPARE(written.count(prefix), 1);
        const QString reason = written.mid(written.indexOf(prefix) + prefix.size()).section(QLatin1Char('\n'), 0, 0);
        QVERIFY2(reason.contains(QStringLiteral("tolvek-print")), qPrintable(reason));
        QCOMPARE(runtime_->messages.size(), size_t(2));
        QCOMPARE(runtime_->messages[0].prompt, QStringLiteral("Impresion cancelada"));
        QCOMPARE(runtime_->messages[0].style, 0);
        QCOMPARE(runtime_->messages[0].title, QStringLiteral("Tolvek"));
        QCOMPARE(runtime_->messages[1].prompt, QStringLiteral("Impresion cancelada"));
        QVERIFY(!forms::printerService().hasOpenDocument());
    }

    void realMessageBox()
    {
        // Without a handler the message is no longer recorded but shown in a real QMessageBox,
        // which has to be answered.
        runtime_->runtime.setMessageBoxHandler(nullptr);
        // No printers is the shortest way to a failure, and it needs no dialog before the message
        // box.
        printer_->printers = 0;
        QString text, title;
        // Starts with a value other than the expected NoIcon, so the comparison below cannot pass
        // when the answering code has not run.
        QMessageBox::Icon icon = QMessageBox::Warning;
        QMessageBox::StandardButtons buttons;
        int buttonCount = 0;
        // Set up before the print, because the box blocks PrintVerdict until it is closed. The
        // values are copied out and compared afterwards: a failed check in the lambda would leave
        // only the lambda.
        testing::answerNextModal([&](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            QVERIFY(box);
            text = box->text();
            title = box->windowTitle();
            icon = box->icon();
            buttons = box->standardButtons();
            // standardButtons() leaves out custom buttons, so the plain count is needed to show
            // that OK stands alone.
            buttonCount = int(box->buttons().size());
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        });
        forms::CommonDialog dialog;
        questionnaires::PrintVerdict(dialog, kHealthTitle, kHealthLabel, QString());
        QCOMPARE(text, QStringLiteral("Impresion cancelada"));
        QCOMPARE(title, QStringLiteral("Tolvek"));
        QCOMPARE(icon, QMessageBox::NoIcon);
        QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(buttonCount, 1);
    }

private:
    // Made anew for each test, so the messages counted in one test cannot come from another.
    std::unique_ptr<TestRuntime> runtime_;
    std::unique_ptr<RecordingPrinter> printer_;
};

TOLVEK_GUI_TEST_MAIN(TestPrintVerdict)
#include "tst_print_verdict.moc"
