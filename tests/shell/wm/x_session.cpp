/*
 * Brings up an X server and then a window manager on it as child processes, and takes both down
 * again. The constructor runs the two starts in order and skips the second if the first fails,
 * because the window manager needs the display number the server reports. A failed step stores its
 * reason in error_ and leaves any process it created to the destructor. The waits block the
 * calling thread, each with a time limit.
 */
#include "x_session.h"

#include <QDeadlineTimer>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>

#include <csignal>
#include <sys/prctl.h>

namespace testing {

namespace {
// Applies separately to launching a process and to its becoming ready, so one child may use about
// 40 s in all.
constexpr int kStartMs = 20000;

// The child gets SIGKILL when the test process goes, however it goes.
void dieWithParent() { ::prctl(PR_SET_PDEATHSIG, SIGKILL); }

void stop(QProcess *process)
{
    // Null when the session failed before this process was created.
    if (!process || process->state() == QProcess::NotRunning)
        return;
    process->terminate();
    // SIGKILL follows only if SIGTERM has not ended the process within 5 s.
    if (!process->waitForFinished(5000)) {
        process->kill();
        process->waitForFinished(5000);
    }
}
} // namespace

XSession::XSession()
{
    if (startServer())
        startWindowManager();
}

XSession::~XSession()
{
    // The window manager goes first, while the display it is connected to still exists.
    stop(windowManager_.get());
    stop(server_.get());
}

bool XSession::startServer()
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty()) {
        error_ = QStringLiteral("Xvfb is not installed (Debian package xvfb)");
        return false;
    }
    server_ = std::make_unique<QProcess>();
    server_->setChildProcessModifier(dieWithParent);
    // Keeps the server's messages out of the number parsed below and available for the error text.
    server_->setProcessChannelMode(QProcess::SeparateChannels);
    // -displayfd 1: the server takes the first free display number and writes it on its standard output.
    server_->start(xvfb,
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                    QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    if (!server_->waitForStarted(kStartMs)) {
        error_ = QStringLiteral("Xvfb did not start: ") + server_->errorString();
        return false;
    }
    QByteArray number;
    const QDeadlineTimer deadline(kStartMs);
    // Output can arrive in pieces: without waiting for the newline, "12\n" split after the "1"
    // would be taken as display 1.
    while (!number.contains('\n') && !deadline.hasExpired() && server_->state() == QProcess::Running) {
        server_->waitForReadyRead(200);
        number += server_->readAllStandardOutput();
    }
    number = number.trimmed();
    bool ok = false;
    // Only validates: "12" becomes ":12", while empty output, as after an early server exit, fails
    // here.
    number.toInt(&ok);
    if (!ok) {
        error_ =
            QStringLiteral("Xvfb gave no display number: ") + QString::fromLocal8Bit(server_->readAllStandardError());
        return false;
    }
    display_ = QStringLiteral(":") + QString::fromLatin1(number);
    return true;
}

bool XSession::startWindowManager()
{
    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    const QString xprop = QStandardPaths::findExecutable(QStringLiteral("xprop"));
    if (openbox.isEmpty() || xprop.isEmpty()) {
        error_ = QStringLiteral("openbox or xprop is not installed (Debian packages openbox, x11-utils)");
        return false;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Changes only the copy given to the children; the test's own DISPLAY stays as it was.
    env.insert(QStringLiteral("DISPLAY"), display_);
    windowManager_ = std::make_unique<QProcess>();
    windowManager_->setChildProcessModifier(dieWithParent);
    windowManager_->setProcessEnvironment(env);
    windowManager_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    windowManager_->setStandardOutputFile(QProcess::nullDevice());
    windowManager_->start(openbox, {QStringLiteral("--sm-disable")});
    if (!windowManager_->waitForStarted(kStartMs)) {
        error_ = QStringLiteral("openbox did not start: ") + windowManager_->errorString();
        return false;
    }
    // The window manager is ready once it names its check window on the root window.
    const QDeadlineTimer deadline(kStartMs);
    while (!deadline.hasExpired()) {
        QProcess probe;
        probe.setProcessEnvironment(env);
        probe.start(xprop, {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
        // A probe still running after 5 s is killed by its destructor, and the loop tries again.
        probe.waitForFinished(5000);
        if (probe.readAllStandardOutput().contains("window id"))
            return true;
        // Ends the wait early, since an exited window manager can no longer set the property.
        if (windowManager_->state() != QProcess::Running)
            break;
        QThread::msleep(50);
    }
    error_ = QStringLiteral("openbox did not take the display ") + display_;
    return false;
}

} // namespace testing
