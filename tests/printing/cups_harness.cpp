/*
 * Writes a cupsd configuration into a temporary directory, runs cupsd on it as a child process and
 * drives it through the CUPS command line tools. start() comes first, because the queue and job
 * methods go through run(), whose environment points the tools at the socket that cupsd opens.
 * Methods that return a text give back an empty one for success and the tool's output or a reason
 * otherwise. Printed files land in the out directory, where the static PDF methods cut the PDF out
 * of them and hand it to pdftotext or pdfinfo. stop() ends the child, and the destructor calls it.
 */
#include "cups_harness.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QThread>

#include <csignal>
#include <sys/stat.h>

namespace testing {

namespace {
// Replaces what the file held. A write that takes fewer bytes than the content has counts as a
// failure, so true means that write() accepted it whole.
bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

// The PDF that the Generic PDF Printer wrote, without the PJL that wraps it, in a file beside it; the path
// of that file, or empty when there is none.
QByteArray pdfBody(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("no output at ") + path;
        return {};
    }
    const QByteArray data = file.readAll();
    // The first "%PDF" marks where the document begins. With 120 bytes of PJL before it, start is
    // 120 and mid(120) keeps the rest of the file.
    const qsizetype start = data.indexOf("%PDF");
    if (start < 0) {
        if (error)
            *error = QStringLiteral("no PDF in ") + path;
        return {};
    }
    // For tolvek_a.pdf this gives tolvek_a.pdf.body.pdf. The printed file itself stays as it was,
    // and clearOutputs() removes both when they lie in the out directory.
    const QString bodyPath = path + QStringLiteral(".body.pdf");
    if (!writeFile(bodyPath, data.mid(start))) {
        if (error)
            *error = QStringLiteral("cannot write ") + bodyPath;
        return {};
    }
    return bodyPath.toUtf8();
}
} // namespace

CupsScheduler::CupsScheduler() : dir_(QDir::tempPath() + QStringLiteral("/tolvek-cups-XXXXXX"))
{
    // For a look at the scheduler's logs and outputs after a failure.
    if (qEnvironmentVariableIsSet("TOLVEK_KEEP_CUPS_DIR"))
        dir_.setAutoRemove(false);
}

// The body of a destructor runs before the members go, so cupsd has been stopped by the time dir_
// removes the directory it works in.
CupsScheduler::~CupsScheduler() { stop(); }

bool CupsScheduler::isRunning() const { return cupsd_ && cupsd_->state() == QProcess::Running; }

QProcessEnvironment CupsScheduler::clientEnvironment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // CUPS clients take a value that begins with a slash as the path of a domain socket, not as a
    // host name.
    env.insert(QStringLiteral("CUPS_SERVER"), socketPath());
    // No lpoptions of the user's own choose a default printer.
    env.insert(QStringLiteral("HOME"), dir_.path() + QStringLiteral("/home"));
    // PRINTER and LPDEST name a default destination to CUPS clients, so one set in the caller's
    // shell would reach the tests.
    env.remove(QStringLiteral("PRINTER"));
    env.remove(QStringLiteral("LPDEST"));
    return env;
}

QString CupsScheduler::start()
{
    if (!dir_.isValid())
        return QStringLiteral("cannot make the scheduler's directory: ") + dir_.errorString();
    const QString root = dir_.path();
    QDir top(root);
    for (const char *sub : {"spool", "spool/tmp", "cache", "state", "log", "out", "home", "ppd", "ssl"})
        if (!top.mkpath(QString::fromLatin1(sub)))
            return QStringLiteral("cannot make ") + root + QLatin1Char('/') + QString::fromLatin1(sub);
    // The filters run as lp: they must reach the spool through the directory made for root alone.
    ::chmod(QFile::encodeName(root).constData(), 0755);
    ::chmod(QFile::encodeName(root + QStringLiteral("/out")).constData(), 0777);
    ::chmod(QFile::encodeName(root + QStringLiteral("/spool/tmp")).constData(), 01777);

    // jobCount() rests on PreserveJobHistory: without it, finished jobs would drop out of the
    // listing that it counts.
    const QByteArray cupsdConf = "Listen " + socketPath().toUtf8() +
                                 "\n"
                                 "LogLevel warn\n"
                                 "Browsing No\n"
                                 "BrowseLocalProtocols none\n"
                                 "WebInterface No\n"
                                 "DefaultAuthType None\n"
                                 "PreserveJobHistory Yes\n"
                                 "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                 "<Policy default>\n  <Limit All>\n    Order deny,allow\n    Allow all\n"
                                 "  </Limit>\n</Policy>\n";
    const QByteArray r = root.toUtf8();
    // FileDevice Yes lets a queue have a file: device, which is what addQueue() gives it. The
    // directories and logs named here lie under root, while the filters and the shared data come
    // from the installed CUPS.
    const QByteArray filesConf =
        "ServerRoot " + r + "\nRequestRoot " + r + "/spool\nTempDir " + r + "/spool/tmp\nCacheDir " + r +
        "/cache\nStateDir " + r + "/state\nServerKeychain " + r + "/ssl\nErrorLog " + r + "/log/error_log\nAccessLog " +
        r + "/log/access_log\nPageLog " + r +
        "/log/page_log\n"
        "DataDir /usr/share/cups\nServerBin /usr/lib/cups\nDocumentRoot /usr/share/cups/doc-root\n"
        "FileDevice Yes\nUser lp\nGroup lp\nSystemGroup root\n";
    if (!writeFile(root + QStringLiteral("/cupsd.conf"), cupsdConf) ||
        !writeFile(root + QStringLiteral("/cups-files.conf"), filesConf))
        return QStringLiteral("cannot write the scheduler's configuration in ") + root;

    cupsd_ = std::make_unique<QProcess>();
    cupsd_->setProcessChannelMode(QProcess::MergedChannels);
    cupsd_->setProcessEnvironment(clientEnvironment());
    // With -f cupsd stays in the foreground, so the child process is the scheduler itself: its
    // state tells whether cupsd lives, and its process id is the one to signal.
    cupsd_->start(QStringLiteral("/usr/sbin/cupsd"),
                  {QStringLiteral("-f"), QStringLiteral("-c"), root + QStringLiteral("/cupsd.conf"),
                   QStringLiteral("-s"), root + QStringLiteral("/cups-files.conf")});
    if (!cupsd_->waitForStarted(10000))
        return QStringLiteral("cupsd does not start: ") + cupsd_->errorString();

    const QDeadlineTimer deadline(20000);
    // The deadline is looked at between rounds. A round that has begun may go on for as long as
    // run() allows its lpstat.
    while (!deadline.hasExpired()) {
        if (cupsd_->state() != QProcess::Running)
            return QStringLiteral("cupsd ended at once: ") + QString::fromLocal8Bit(cupsd_->readAll()) + errorLog();
        QString out;
        // The socket file is looked for first, so no lpstat starts before cupsd has made it. The
        // exit code alone does not settle it; the text must also say that the scheduler is
        // running.
        if (QFile::exists(socketPath()) && run(QStringLiteral("lpstat"), {QStringLiteral("-r")}, &out) == 0 &&
            out.contains(QStringLiteral("is running")))
            return {};
        QThread::msleep(100);
    }
    return QStringLiteral("cupsd does not answer on ") + socketPath() + QStringLiteral(": ") + errorLog();
}

void CupsScheduler::stop()
{
    if (!cupsd_)
        return;
    // A process held by SIGSTOP does not act on SIGTERM until it is continued. Without this a
    // paused cupsd would sit out the ten seconds below and then be killed.
    resume();
    if (cupsd_->state() == QProcess::Running) {
        cupsd_->terminate();
        if (!cupsd_->waitForFinished(10000)) {
            cupsd_->kill();
            cupsd_->waitForFinished(5000);
        }
    }
    cupsd_.reset();
}

bool CupsScheduler::sendToCupsd(int signal)
{
    // The process id must be above zero, since kill() with 0 would signal the whole process group
    // of the caller, the test included.
    return isRunning() && cupsd_->processId() > 0 && ::kill(pid_t(cupsd_->processId()), signal) == 0;
}

bool CupsScheduler::pause()
{
    // Remembers whether the signal went out. When cupsd is not running this stays false, and a
    // later resume() has nothing to do and returns true.
    paused_ = sendToCupsd(SIGSTOP);
    return paused_;
}

bool CupsScheduler::resume()
{
    if (!paused_)
        return true;
    // If SIGCONT cannot be sent, paused_ stays true, so the next resume(), or the one in stop(),
    // tries again.
    paused_ = !sendToCupsd(SIGCONT);
    return !paused_;
}

QString CupsScheduler::setUserOptions(const QByteArray &lines)
{
    // Takes HOME from clientEnvironment(), so the file is the one that the clients started with
    // that environment read.
    const QString dir = clientEnvironment().value(QStringLiteral("HOME")) + QStringLiteral("/.cups");
    const QString path = dir + QStringLiteral("/lpoptions");
    // A file that is not there already counts as removed.
    if (lines.isEmpty())
        return QFile::exists(path) && !QFile::remove(path) ? QStringLiteral("cannot remove ") + path : QString();
    if (!QDir().mkpath(dir) || !writeFile(path, lines))
        return QStringLiteral("cannot write ") + path;
    return {};
}

QString CupsScheduler::errorLog() const
{
    QFile log(dir_.path() + QStringLiteral("/log/error_log"));
    return log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll()) : QString();
}

int CupsScheduler::run(const QString &program, const QStringList &arguments, QString *out)
{
    QProcess process;
    process.setProcessEnvironment(clientEnvironment());
    // The tools give their reasons on standard error. Merged into the output, those reasons reach
    // the texts that the queue methods return.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // This is false for a program that could not be started as well as for one that runs past 30
    // seconds; both give -1.
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished(5000);
        if (out)
            *out = program + QStringLiteral(" did not finish");
        return -1;
    }
    if (out)
        *out = QString::fromLocal8Bit(process.readAll());
    // A crashed program has no meaningful exit code, so it gives -1 and cannot pass for a success.
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

QString CupsScheduler::outputPath(const QString &name) const
{
    return dir_.path() + QStringLiteral("/out/") + name + QStringLiteral(".pdf");
}

void CupsScheduler::clearOutputs()
{
    QDir out(dir_.path() + QStringLiteral("/out"));
    for (const QString &file : out.entryList(QDir::Files))
        out.remove(file);
}

QString CupsScheduler::addQueue(const QString &name)
{
    QString out;
    const int code = run(QStringLiteral("/usr/sbin/lpadmin"),
                         {QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"),
                          QStringLiteral("file://") + outputPath(name), QStringLiteral("-m"),
                          QStringLiteral("lsb/usr/cupsfilters/Generic-PDF_Printer-PDF.ppd")},
                         &out);
    return code == 0 ? QString() : QStringLiteral("lpadmin -p ") + name + QStringLiteral(": ") + out;
}

QString CupsScheduler::removeQueue(const QString &name)
{
    QString out;
    const int code = run(QStringLiteral("/usr/sbin/lpadmin"), {QStringLiteral("-x"), name}, &out);
    return code == 0 ? QString() : QStringLiteral("lpadmin -x ") + name + QStringLiteral(": ") + out;
}

QString CupsScheduler::removeAllQueues()
{
    QString out;
    // A failing lpstat is an error only when it says something other than "No destinations".
    // Silence or that message means there is no queue to remove, and the loop below then finds
    // nothing to do.
    if (run(QStringLiteral("lpstat"), {QStringLiteral("-e")}, &out) != 0 && !out.trimmed().isEmpty() &&
        !out.contains(QStringLiteral("No destinations")))
        return QStringLiteral("lpstat -e: ") + out;
    for (const QString &name : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (name.contains(QLatin1Char(' ')))
            continue; // a message, not a queue
        if (const QString error = removeQueue(name.trimmed()); !error.isEmpty())
            return error;
    }
    return {};
}

QString CupsScheduler::rejectJobs(const QString &name)
{
    QString out;
    const int code = run(QStringLiteral("/usr/sbin/cupsreject"), {name}, &out);
    return code == 0 ? QString() : QStringLiteral("cupsreject ") + name + QStringLiteral(": ") + out;
}

int CupsScheduler::jobCount(QString *error)
{
    QString out;
    if (run(QStringLiteral("lpstat"), {QStringLiteral("-W"), QStringLiteral("all"), QStringLiteral("-o")}, &out) != 0) {
        if (error)
            *error = QStringLiteral("lpstat -W all -o: ") + out;
        return -1;
    }
    // Counts the lines that are not empty, one for each job: two finished jobs and a waiting one
    // give 3. No jobs give 0, which stays apart from the -1 of a failure.
    return int(out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size());
}

QString CupsScheduler::waitForJobs(int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    QString out;
    while (!deadline.hasExpired()) {
        // An empty listing counts only when lpstat succeeded, so a scheduler that cannot be asked
        // is not taken for one without jobs.
        if (run(QStringLiteral("lpstat"), {QStringLiteral("-W"), QStringLiteral("not-completed"), QStringLiteral("-o")},
                &out) == 0 &&
            out.trimmed().isEmpty())
            return {};
        QThread::msleep(100);
    }
    return QStringLiteral("jobs still pending: ") + out + errorLog();
}

QString CupsScheduler::pdfText(const QString &path, QString *error)
{
    // An empty path means that pdfBody() failed and has already put the reason in *error.
    const QByteArray body = pdfBody(path, error);
    if (body.isEmpty())
        return {};
    QProcess pdftotext;
    // The last argument sends the text to standard output. The channels stay separate here, so
    // warnings from pdftotext do not mix with the text of the page.
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                     QString::fromUtf8(body), QStringLiteral("-")});
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0) {
        if (error)
            *error = QStringLiteral("pdftotext failed: ") + QString::fromLocal8Bit(pdftotext.readAllStandardError());
        return {};
    }
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

QList<PdfWord> CupsScheduler::pdfWords(const QString &path, QString *error)
{
    const QByteArray body = pdfBody(path, error);
    if (body.isEmpty())
        return {};
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), QString::fromUtf8(body),
                     QStringLiteral("-")});
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0) {
        if (error)
            *error = QStringLiteral("pdftotext -bbox failed");
        return {};
    }
    const QString html = QString::fromUtf8(pdftotext.readAllStandardOutput());
    // The groups are xMin, yMin, xMax and the text, in the order of the fields of PdfWord after
    // page. yMax must be present but is not captured.
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"[0-9.]+\">([^<]*)</word>"));
    QList<PdfWord> words;
    // Rises at each page tag, before the words that follow it, so pages count from 1 and a word
    // after the second tag gets page 2.
    int page = 0;
    for (const QString &line : html.split(QLatin1Char('\n'))) {
        if (line.contains(QStringLiteral("<page ")))
            ++page;
        const auto match = word.match(line);
        // The text comes from markup, so "A&amp;B" is stored as "A&B".
        if (match.hasMatch())
            words.append({page, match.captured(1).toDouble(), match.captured(2).toDouble(),
                          match.captured(3).toDouble(),
                          match.captured(4).replace(QStringLiteral("&amp;"), QStringLiteral("&"))});
    }
    return words;
}

int CupsScheduler::pdfPages(const QString &path, QString *error)
{
    const QByteArray body = pdfBody(path, error);
    if (body.isEmpty())
        return -1;
    QProcess pdfinfo;
    pdfinfo.start(QStringLiteral("pdfinfo"), {QString::fromUtf8(body)});
    if (!pdfinfo.waitForFinished(30000))
        return -1;
    // A line such as "Pages:   2" gives 2. Output without such a line gives -1, as does a file in
    // which pdfBody() finds no PDF.
    const auto match = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                           .match(QString::fromLatin1(pdfinfo.readAllStandardOutput()));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

} // namespace testing
