// End to end: the real program's windows print through a private CUPS scheduler, and the document reaches the
// printer whatever way the program ends. Each case runs the program (print_driver) as a child process.

#include "cups_harness.h"

#include <QProcess>
#include <QTest>

#include <csignal>

using testing::CupsScheduler;

namespace {
// The doubled backslashes leave the characters \r\n in the argument; print_driver turns them into
// a real CR LF, and the verdict comes out on paper as two lines.
const QString kHealthVerdict = QStringLiteral("El ruido le afecta.\\r\\nConsulte a su médico.");
const QString kCitizenVerdict = QStringLiteral("Usted es un buen ciudadano.");

// The ten items of a print from each window, as the user reads them on paper.
const QStringList kBothPrints = {
    "PROYECTO CONTAMINACION acústica:", "-------------------------------------",
    "Test de los efectos en la salud Página:  1", "-------------------------------------",
    "El ruido le afecta.", "Consulte a su médico.",
    "PROYECTO CONTAMINACION ACÚSTICA:", "-------------------------------------",
    "Test del ciudadano    Página:  1", "-------------------------------------",
    "Usted es un buen ciudadano."};

// Trims each line, collapses runs of blanks and drops empty lines, so the spacing that pdftotext
// -layout adds does not count. "Test del ciudadano    Página:  1" becomes "Test del ciudadano
// Página: 1". Expected and actual lines must both pass through it.
QStringList folded(const QStringList &lines)
{
    QStringList out;
    for (const QString &line : lines)
        if (!line.simplified().isEmpty())
            out << line.simplified();
    return out;
}
} // namespace

// All rows share one scheduler, so each row first calls useQueues() to set its queues, empty the
// output directory and note the job count. It then runs the program as a child and judges it by
// three things: the lines it wrote, the growth of the job history and the printed file.
class TestPrintEndings : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A failure here makes Qt Test skip the test functions, since none can work without the
        // scheduler.
        const QString error = cups_.start();
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }
    void cleanupTestCase() { cups_.stop(); }

    void endings_data()
    {
        // Signal 0 means that the last step itself ends the program. The signal rows use "wait"
        // instead, which keeps the program running until the signal comes.
        QTest::addColumn<QStringList>("ending");
        QTest::addColumn<int>("signal");
        QTest::newRow("Salir of the health test") << QStringList{"salir01"} << 0;
        QTest::newRow("Salir of the citizen test") << QStringList{"salir02"} << 0;
        QTest::newRow("Salir of the main menu") << QStringList{"salirmenu"} << 0;
        QTest::newRow("close box of the main menu") << QStringList{"closebox"} << 0;
        QTest::newRow("SIGTERM") << QStringList{"wait"} << SIGTERM;
        QTest::newRow("SIGINT") << QStringList{"wait"} << SIGINT;
        QTest::newRow("SIGHUP") << QStringList{"wait"} << SIGHUP;
    }
    // One printer: no dialog; both prints reach it together when the program ends.
    void endings()
    {
        QFETCH(QStringList, ending);
        QFETCH(int, signal);
        useQueues({"tolvek_a"});
        // The verdicts must be set before the prints that read them, and the ending comes last. If
        // the steps run out with the program still alive, the driver exits with code 4, which
        // runProgram() reports as a failure.
        const QString out = runProgram(QStringList{"verdict01=" + kHealthVerdict, "verdict02=" + kCitizenVerdict,
                                                   "print01", "print02"} + ending,
                                       signal);
        QVERIFY2(!out.contains(QStringLiteral("MESSAGE")) && !out.contains(QStringLiteral("DIALOG")),
                 qPrintable(out));
        QVERIFY(cups_.waitForJobs().isEmpty());
        // One job, not two: both windows print into the same document, which is sent when the
        // program ends.
        QCOMPARE(cups_.jobCount(), jobsBefore_ + 1);
        QString error;
        const QString text = CupsScheduler::pdfText(cups_.outputPath(QStringLiteral("tolvek_a")), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(folded(text.split(QLatin1Char('\n'))), folded(kBothPrints));
    }

    // With two printers the dialog comes first; with none, the message and nothing printed.
    void printerChoice_data()
    {
        QTest::addColumn<QStringList>("queues");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("printedOn");
        QTest::newRow("two printers, the second chosen") << QStringList{"tolvek_a", "tolvek_b"} << "choose=tolvek_b"
                                                          << "tolvek_b";
        QTest::newRow("two printers, Cancel") << QStringList{"tolvek_a", "tolvek_b"} << "cancel" << "";
        // The empty answer adds no dialog step, as no dialog is expected without a printer.
        QTest::newRow("no printer") << QStringList{} << "" << "";
    }
    void printerChoice()
    {
        QFETCH(QStringList, queues);
        QFETCH(QString, answer);
        QFETCH(QString, printedOn);
        useQueues(queues);
        QStringList steps{"verdict02=" + kCitizenVerdict};
        // The answer has to come before print02: the dialog is modal and holds up the click that
        // opens it, so the driver's timer must already be waiting to answer.
        if (!answer.isEmpty())
            steps << answer;
        steps << "print02" << "salir02";
        const QString out = runProgram(steps, 0);
        // Two queues expect the dialog line and zero queues expect its absence.
        QCOMPARE(out.contains(QStringLiteral("DIALOG Imprimir")), queues.size() >= 2);
        // The window keeps its verdict whatever the print came to.
        QVERIFY2(out.contains(QStringLiteral("BOX Usted es un buen ciudadano.")), qPrintable(out));
        QVERIFY(cups_.waitForJobs().isEmpty());
        // An empty printedOn covers both Cancel and no printer: the same message appears, and the
        // job count must not move.
        if (printedOn.isEmpty()) {
            QVERIFY2(out.contains(QStringLiteral("MESSAGE Impresion cancelada|0|Tolvek")), qPrintable(out));
            QCOMPARE(cups_.jobCount(), jobsBefore_);
            return;
        }
        QVERIFY2(!out.contains(QStringLiteral("MESSAGE")), qPrintable(out));
        QCOMPARE(cups_.jobCount(), jobsBefore_ + 1);
        // A file may exist only for the chosen queue. This holds as a check because useQueues()
        // deleted the outputs of earlier rows.
        for (const QString &queue : queues)
            QCOMPARE(QFile::exists(cups_.outputPath(queue)), queue == printedOn);
        const QString text = CupsScheduler::pdfText(cups_.outputPath(printedOn));
        QVERIFY2(text.contains(QStringLiteral("Usted es un buen ciudadano.")), qPrintable(text));
    }

private:
    // Removes the queues of the previous row before adding its own, so the program sees exactly
    // the given printers. The job count is read last, so whatever the removals did to the history
    // is already in the baseline that later checks add 1 to.
    void useQueues(const QStringList &queues)
    {
        QVERIFY(cups_.isRunning());
        QString error = cups_.removeAllQueues();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        for (const QString &queue : queues) {
            error = cups_.addQueue(queue);
            QVERIFY2(error.isEmpty(), qPrintable(error));
        }
        cups_.clearOutputs();
        jobsBefore_ = cups_.jobCount(&error);
        QVERIFY2(jobsBefore_ >= 0, qPrintable(error));
    }

    // Runs the program with these steps; with a signal, sends it once the program is READY. Its output.
    QString runProgram(const QStringList &steps, int signal)
    {
        QProcess program;
        // Through this environment the program finds the private scheduler and its queues; the
        // offscreen platform lets its windows open without a display.
        QProcessEnvironment env = cups_.clientEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        program.setProcessEnvironment(env);
        // Errors go straight to the test's own error output, while standard output is kept for the
        // checks.
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(QStringLiteral(TOLVEK_PRINT_DRIVER), steps);
        if (!program.waitForStarted(10000)) {
            QTest::qFail("the program does not start", __FILE__, __LINE__);
            return {};
        }
        QByteArray out;
        if (signal) {
            QDeadlineTimer ready(30000);
            // Output is gathered across reads because READY may arrive in pieces. The loop also
            // ends after 30 s or when the program is gone.
            while (!out.contains("READY") && !ready.hasExpired() && program.state() == QProcess::Running) {
                program.waitForReadyRead(500);
                out += program.readAllStandardOutput();
            }
            // The steps run in order, so READY means that both prints have been made. A signal
            // sent earlier could end the program before there was anything to print.
            if (!out.contains("READY")) {
                program.kill();
                program.waitForFinished(5000);
                QTest::qFail(("the program never got ready: " + out).constData(), __FILE__, __LINE__);
                return {};
            }
            ::kill(pid_t(program.processId()), signal);
        }
        if (!program.waitForFinished(60000)) {
            program.kill();
            program.waitForFinished(5000);
            QTest::qFail("the program does not end", __FILE__, __LINE__);
            return {};
        }
        // Adds what came after the last read, so the caller gets the output from the first line
        // on.
        out += program.readAllStandardOutput();
        // This holds for the signal rows too: the program must catch the signal and leave with
        // code 0, because dying from it is not a normal exit.
        if (program.exitStatus() != QProcess::NormalExit || program.exitCode() != 0)
            QTest::qFail(("the program did not end normally: " + out).constData(), __FILE__, __LINE__);
        return QString::fromUtf8(out);
    }

    CupsScheduler cups_;
    // Set by useQueues() for each row; the history grows across rows, so only the difference from
    // this value tells what a row printed.
    int jobsBefore_ = 0;
};

// The windows live in the child process, so the test itself needs only a core application and no
// display.
QTEST_GUILESS_MAIN(TestPrintEndings)
#include "tst_print_endings.moc"
