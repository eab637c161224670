// End to end: the real program's windows print through a private CUPS scheduler, and the document reaches the
// printer whatever way the program ends. Each case runs the program (print_driver) as a child process.

#include "cups_harness.h"

#include <QElapsedTimer>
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
const QStringList kBothPrints = {"PROYECTO CONTAMINACION acústica:",
                                 "-------------------------------------",
                                 "Test de los efectos en la salud Página:  1",
                                 "-------------------------------------",
                                 "El ruido le afecta.",
                                 "Consulte a su médico.",
                                 "PROYECTO CONTAMINACION ACÚSTICA:",
                                 "-------------------------------------",
                                 "Test del ciudadano    Página:  1",
                                 "-------------------------------------",
                                 "Usted es un buen ciudadano."};

// While the scheduler is silent, a failed print shows its message and an End ends the program within this.
constexpr int kSilenceBoundMs = 6000;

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
        const QString out = runProgram(
            QStringList{"verdict01=" + kHealthVerdict, "verdict02=" + kCitizenVerdict, "print01", "print02"} + ending,
            signal);
        QVERIFY2(!out.contains(QStringLiteral("MESSAGE")) && !out.contains(QStringLiteral("DIALOG")), qPrintable(out));
        QVERIFY(cups_.waitForJobs().isEmpty());
        QCOMPARE(cups_.jobCount(), jobsBefore_ + 1);
        QString error;
        const QString text = CupsScheduler::pdfText(cups_.outputPath(QStringLiteral("tolvek_a")), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(folded(text.split(QLatin1Char('\n'))), folded(kBothPrints));
    }

    // With two printers the dialog comes first; with none, the message and nothing printed.
    void printerChoice_data()
    {
        // clang-format off
        QTest::addColumn<QStringList>("queues");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("printedOn");
        QTest::newRow("two printers, the second chosen") << QStringList{"tolvek_a", "tolvek_b"} << "choose=tolvek_b"
                                                          << "tolvek_b";
        QTest::newRow("two printers, Cancel") << QStringList{"tolvek_a", "tolvek_b"} << "cancel" << "";
        QTest::newRow("no printer") << QStringList{} << "" << "";
        // clang-format on
    }
    void printerChoice()
    {
        QFETCH(QStringList, queues);
        QFETCH(QString, answer);
        QFETCH(QString, printedOn);
        useQueues(queues);
        QStringList steps{"verdict02=" + kCitizenVerdict};
        if (!answer.isEmpty())
            steps << answer;
        steps << "print02"
              << "salir02";
        const QString out = runProgram(steps, 0);
        QCOMPARE(out.contains(QStringLiteral("DIALOG Imprimir")), queues.size() >= 2);
        // The window keeps its verdict whatever the print came to.
        QVERIFY2(out.contains(QStringLiteral("BOX Usted es un buen ciudadano.")), qPrintable(out));
        QVERIFY(cups_.waitForJobs().isEmpty());
        if (printedOn.isEmpty()) {
            QVERIFY2(out.contains(QStringLiteral("MESSAGE Impresion cancelada|0|Tolvek")), qPrintable(out));
            QCOMPARE(cups_.jobCount(), jobsBefore_);
            return;
        }
        QVERIFY2(!out.contains(QStringLiteral("MESSAGE")), qPrintable(out));
        QCOMPARE(cups_.jobCount(), jobsBefore_ + 1);
        for (const QString &queue : queues)
            QCOMPARE(QFile::exists(cups_.outputPath(queue)), queue == printedOn);
        const QString text = CupsScheduler::pdfText(cups_.outputPath(printedOn));
        QVERIFY2(text.contains(QStringLiteral("Usted es un buen ciudadano.")), qPrintable(text));
    }

    // The scheduler running but silent: a print fails with the message within the bound, the window is free
    // again, and what was printed before the silence still reaches the printer once the scheduler answers.
    void printDuringSilence_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("printed");
        QTest::newRow("the first print of the run") << QStringList{} << QStringList{};
        QTest::newRow("after a print") << QStringList{"print01"}
                                       << QStringList{kBothPrints.begin(), kBothPrints.begin() + 6};
    }
    void printDuringSilence()
    {
        QFETCH(QStringList, before);
        QFETCH(QStringList, printed);
        useQueues({"tolvek_a"});
        QProcess program;
        startProgram(program, QStringList{"verdict01=" + kHealthVerdict, "verdict02=" + kCitizenVerdict} + before +
                                  QStringList{"hold", "print02", "hold", "salir02"});
        QByteArray out;
        QVERIFY2(waitForOutput(program, &out, "HOLD", 1, 30000), out.constData());
        {
            testing::SilentScheduler silence(cups_);
            QVERIFY(silence.isSilent());
            QElapsedTimer clock;
            clock.start();
            program.write("\n");
            const bool failed =
                waitForOutput(program, &out, "MESSAGE Impresion cancelada|0|Tolvek", 1, kSilenceBoundMs);
            qInfo("the print failed after %lld ms of silence", qlonglong(clock.elapsed()));
            if (!failed)
                program.kill();
            QVERIFY2(failed, out.constData());
        }
        // The window's verdict is unchanged once the click has run to its end.
        QVERIFY2(waitForOutput(program, &out, "BOX Usted es un buen ciudadano.", 1, 30000), out.constData());
        QVERIFY2(waitForOutput(program, &out, "HOLD", 2, 30000), out.constData());
        program.write("\n");
        QVERIFY2(endsNormally(program, &out, 30000), out.constData());
        QVERIFY(cups_.waitForJobs().isEmpty());
        QCOMPARE(cups_.jobCount(), jobsBefore_ + (printed.isEmpty() ? 0 : 1));
        if (printed.isEmpty())
            return;
        const QString text = CupsScheduler::pdfText(cups_.outputPath(QStringLiteral("tolvek_a")));
        QCOMPARE(folded(text.split(QLatin1Char('\n'))), folded(printed));
    }

    // An End while the scheduler is silent and a document is open ends the program within the bound; the
    // document that could not be handed over is given up.
    void endDuringSilence_data()
    {
        // The steps after the first print; "hold" marks where the silence begins. A signal, if any, comes
        // signalAfterMs into the silence.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<int>("signal");
        QTest::addColumn<int>("signalAfterMs");
        QTest::newRow("Salir of the health test") << QStringList{"hold", "salir01"} << 0 << 0;
        QTest::newRow("Salir of the main menu") << QStringList{"hold", "salirmenu"} << 0 << 0;
        QTest::newRow("SIGTERM") << QStringList{"wait"} << SIGTERM << 0;
        QTest::newRow("SIGINT") << QStringList{"wait"} << SIGINT << 0;
        QTest::newRow("SIGHUP") << QStringList{"wait"} << SIGHUP << 0;
        QTest::newRow("SIGTERM during a print that waits for the scheduler")
            << QStringList{"hold", "print02", "wait"} << SIGTERM << 500;
    }
    void endDuringSilence()
    {
        QFETCH(QStringList, steps);
        QFETCH(int, signal);
        QFETCH(int, signalAfterMs);
        useQueues({"tolvek_a"});
        QProcess program;
        startProgram(program,
                     QStringList{"verdict01=" + kHealthVerdict, "verdict02=" + kCitizenVerdict, "print01"} + steps);
        const bool held = steps.first() == QStringLiteral("hold");
        QByteArray out;
        QVERIFY2(waitForOutput(program, &out, held ? "HOLD" : "READY", 1, 30000), out.constData());
        QVERIFY2(!out.contains("MESSAGE"), out.constData());
        {
            testing::SilentScheduler silence(cups_);
            QVERIFY(silence.isSilent());
            if (held)
                program.write("\n");
            QElapsedTimer clock;
            clock.start();
            if (signal) {
                QTest::qWait(signalAfterMs);
                clock.restart();
                ::kill(pid_t(program.processId()), signal);
            }
            const bool ended = endsNormally(program, &out, kSilenceBoundMs);
            qInfo("the program ended %lld ms after the End", qlonglong(clock.elapsed()));
            QVERIFY2(ended, out.constData());
        }
        QVERIFY(cups_.waitForJobs().isEmpty());
        QCOMPARE(cups_.jobCount(), jobsBefore_);
    }

private:
    void startProgram(QProcess &program, const QStringList &steps)
    {
        QProcessEnvironment env = cups_.clientEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(QStringLiteral(TOLVEK_PRINT_DRIVER), steps);
        QVERIFY2(program.waitForStarted(10000), "the program does not start");
    }

    // Reads the program's output into *out until `text` stands in it `times` times, within timeoutMs.
    static bool waitForOutput(QProcess &program, QByteArray *out, const QByteArray &text, int times, int timeoutMs)
    {
        const QDeadlineTimer deadline(timeoutMs);
        while (out->count(text) < times && !deadline.hasExpired() && program.state() == QProcess::Running) {
            program.waitForReadyRead(int(qMin<qint64>(50, deadline.remainingTime())));
            *out += program.readAllStandardOutput();
        }
        *out += program.readAllStandardOutput();
        return out->count(text) >= times;
    }

    // Whether the program ends within timeoutMs with exit code 0; killed when it does not.
    static bool endsNormally(QProcess &program, QByteArray *out, int timeoutMs)
    {
        const bool ended = program.waitForFinished(timeoutMs);
        if (!ended) {
            program.kill();
            program.waitForFinished(5000);
        }
        *out += program.readAllStandardOutput();
        return ended && program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0;
    }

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
        startProgram(program, steps);
        QByteArray out;
        if (signal) {
            if (!waitForOutput(program, &out, "READY", 1, 30000)) {
                program.kill();
                program.waitForFinished(5000);
                QTest::qFail(("the program never got ready: " + out).constData(), __FILE__, __LINE__);
                return {};
            }
            ::kill(pid_t(program.processId()), signal);
        }
        if (!endsNormally(program, &out, 60000))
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
