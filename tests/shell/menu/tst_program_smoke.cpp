// The real program: it comes up on the offscreen platform, keeps running, and ends cleanly when the
// session asks it to.

#include <QFile>
#include <QProcess>
#include <QTest>

#include <csignal>

class TestProgramSmoke : public QObject {
    Q_OBJECT

private slots:
    void comesUpAndEndsCleanly_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
        QTest::newRow("SIGHUP") << int(SIGHUP);
    }
    void comesUpAndEndsCleanly()
    {
        QFETCH(int, signal);
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        program.setProcessEnvironment(env);
        program.start(TOLVEK_BINARY, {});
        QVERIFY2(program.waitForStarted(10000), qPrintable(program.errorString()));
        // Still running after its start: nothing ended it on the way up.
        QVERIFY(!program.waitForFinished(1500));
        QCOMPARE(program.state(), QProcess::Running);
        // Qt's print support and CUPS come only with the first print: a start does not load them.
        QFile maps(QStringLiteral("/proc/%1/maps").arg(program.processId()));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        const QByteArray mapped = maps.readAll();
        QVERIFY(mapped.contains("libQt6Widgets"));
        QVERIFY(!mapped.contains("libQt6PrintSupport"));
        QVERIFY(!mapped.contains("libcups"));
        ::kill(static_cast<pid_t>(program.processId()), signal);
        QVERIFY(program.waitForFinished(10000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        const QByteArray errors = program.readAllStandardError();
        QVERIFY2(!errors.contains("ERROR") && !errors.contains("runtime error"), errors.constData());
    }
};

QTEST_GUILESS_MAIN(TestProgramSmoke)
#include "tst_program_smoke.moc"
