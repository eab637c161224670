// The real program: it comes up on the offscreen platform, keeps running, and ends cleanly when the
// session asks it to, whatever the folder it starts from and whenever the signal comes.

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <csignal>
#include <thread>

class TestProgramSmoke : public QObject {
    Q_OBJECT

private slots:
    // From the folder the test runs in, and from one holding files named like the libraries the program
    // needs: the dynamic loader takes nothing from the working directory.
    void comesUpAndEndsCleanly_data()
    {
        QTest::addColumn<int>("signal");
        QTest::addColumn<bool>("amongBadLibraries");
        QTest::newRow("SIGTERM") << int(SIGTERM) << false;
        QTest::newRow("SIGINT") << int(SIGINT) << false;
        QTest::newRow("SIGHUP") << int(SIGHUP) << false;
        QTest::newRow("SIGTERM, started among bad libraries") << int(SIGTERM) << true;
    }
    void comesUpAndEndsCleanly()
    {
        QFETCH(int, signal);
        QFETCH(bool, amongBadLibraries);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        if (amongBadLibraries) {
            for (const char *name : {"libgcc_s.so.1", "libstdc++.so.6", "libQt6Core.so.6", "libQt6Widgets.so.6"}) {
                QFile bad(folder.filePath(QString::fromLatin1(name)));
                QVERIFY(bad.open(QIODevice::WriteOnly));
                bad.write("not a library\n");
            }
        }
        QProcess program;
        program.setWorkingDirectory(folder.path());
        QVERIFY2(startProgram(program), qPrintable(program.errorString()));
        // The main menu is up once the face of its title block ("Arial Narrow" bold, Liberation Sans Narrow
        // Bold here) is loaded: nothing else of a start uses it.
        QByteArray mapped;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!mapped.contains("LiberationSansNarrow-Bold") && program.state() == QProcess::Running &&
               std::chrono::steady_clock::now() < deadline) {
            program.waitForFinished(50);
            mapped = mappedFiles(program);
        }
        QVERIFY2(mapped.contains("LiberationSansNarrow-Bold"),
                 qPrintable("the main menu never came up: " + program.readAllStandardError()));
        // Still running after its start: nothing ended it on the way up.
        QVERIFY(!program.waitForFinished(500));
        QCOMPARE(program.state(), QProcess::Running);
        mapped = mappedFiles(program);
        QVERIFY(mapped.contains("libQt6Widgets"));
        QVERIFY2(!mapped.contains(folder.path().toLocal8Bit()), mapped.constData());
        // Qt's print support and CUPS come only with the first print: a start does not load them.
        QVERIFY(!mapped.contains("libQt6PrintSupport"));
        QVERIFY(!mapped.contains("libcups"));
        ::kill(static_cast<pid_t>(program.processId()), signal);
        QVERIFY(program.waitForFinished(10000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        const QByteArray errors = program.readAllStandardError();
        QVERIFY2(!errors.contains("ERROR") && !errors.contains("runtime error"), errors.constData());
    }

    // A signal that comes while the program is still starting (loading Qt and the windows, making the
    // application, setting it up, building the main menu) ends it in order too: exit code 0 through End,
    // never killed by the signal. The delays count from the moment Qt's first library is in the process:
    // from there on nothing but the program's own start is left before the main menu.
    void endsInOrderWhicheverMomentOfTheStartTheSignalComes_data()
    {
        QTest::addColumn<int>("signal");
        QTest::addColumn<int>("delayMs");
        const std::pair<const char *, int> kinds[] = {{"SIGTERM", SIGTERM}, {"SIGINT", SIGINT}, {"SIGHUP", SIGHUP}};
        for (const auto &[name, signal] : kinds)
            for (int delayMs : {0, 1, 2, 3, 4, 5, 6, 8, 10, 12, 15, 20, 30, 45})
                QTest::addRow("%s %d ms into the load of Qt", name, delayMs) << signal << delayMs;
    }
    void endsInOrderWhicheverMomentOfTheStartTheSignalComes()
    {
        QFETCH(int, signal);
        QFETCH(int, delayMs);
        constexpr int kStarts = 6;
        QStringList faults;
        for (int start = 0; start < kStarts; ++start) {
            QProcess program;
            QVERIFY2(startProgram(program), qPrintable(program.errorString()));
            QVERIFY2(waitUntilQtIsMapped(program), "the program never loaded Qt");
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
            ::kill(static_cast<pid_t>(program.processId()), signal);
            QVERIFY(program.waitForFinished(10000));
            const QByteArray errors = program.readAllStandardError();
            if (program.exitStatus() != QProcess::NormalExit)
                faults << QStringLiteral("start %1: killed by the signal").arg(start + 1);
            else if (program.exitCode() != 0)
                faults << QStringLiteral("start %1: exit code %2").arg(start + 1).arg(program.exitCode());
            else if (errors.contains("ERROR") || errors.contains("runtime error"))
                faults << QStringLiteral("start %1: %2").arg(start + 1).arg(QString::fromLocal8Bit(errors));
        }
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 of %2 starts did not end in order: %3")
                                                  .arg(faults.size())
                                                  .arg(kStarts)
                                                  .arg(faults.join(QStringLiteral("; ")))));
    }

private:
    // The program on the offscreen platform, started: the one built beside this test, or the one that
    // TOLVEK_PROGRAM names (an installed copy).
    static bool startProgram(QProcess &program)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        program.setProcessEnvironment(env);
        program.start(qEnvironmentVariable("TOLVEK_PROGRAM", QStringLiteral(TOLVEK_BINARY)), {});
        return program.waitForStarted(10000);
    }

    static QByteArray mappedFiles(const QProcess &program)
    {
        QFile maps(QStringLiteral("/proc/%1/maps").arg(program.processId()));
        return maps.open(QIODevice::ReadOnly) ? maps.readAll() : QByteArray();
    }

    // True once Qt Core is mapped into the running program, within 10 s.
    static bool waitUntilQtIsMapped(const QProcess &program)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            if (mappedFiles(program).contains("libQt6Core"))
                return true;
            if (program.state() != QProcess::Running)
                return false;
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        return false;
    }
};

QTEST_GUILESS_MAIN(TestProgramSmoke)
#include "tst_program_smoke.moc"
