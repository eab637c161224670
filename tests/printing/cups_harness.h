#pragma once
// A private CUPS scheduler for the printing tests: its own directory, its own socket (CUPS_SERVER), queues
// whose device is a file, on the Generic PDF Printer driver. The machine's own CUPS and /etc/cups are never
// touched. Every wait is bounded; every failure says why.

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace testing {

// A word that pdftotext found on a page, with its box in points.
struct PdfWord {
    int page;
    double xMin, yMin, xMax;
    QString text;
};

class CupsScheduler {
public:
    CupsScheduler();
    ~CupsScheduler();
    CupsScheduler(const CupsScheduler &) = delete;
    CupsScheduler &operator=(const CupsScheduler &) = delete;

    // Starts cupsd and waits until it answers. Returns an empty text, or why it could not.
    QString start();
    void stop();
    bool isRunning() const;

    QString directory() const { return dir_.path(); }
    QString socketPath() const { return dir_.path() + QStringLiteral("/cups.sock"); }
    // The environment of a client of this scheduler (CUPS_SERVER, a HOME of its own).
    QProcessEnvironment clientEnvironment() const;

    // Queues: a file device at outputPath(name). Each returns an empty text, or why it failed.
    QString addQueue(const QString &name);
    QString removeQueue(const QString &name);
    QString removeAllQueues();
    QString rejectJobs(const QString &name);
    QString outputPath(const QString &name) const;
    void clearOutputs();
    // The clients' own lpoptions ($HOME/.cups/lpoptions of clientEnvironment()): instances and the default
    // printer ("Dest q/inst copies=1", "Default q/inst"). lpoptions itself does not write it when run as root.
    // An empty content removes the file. Returns an empty text, or why it failed.
    QString setUserOptions(const QByteArray &lines);

    // The scheduler stopped (SIGSTOP): it keeps its socket and takes connections, but answers nothing until
    // resumed (SIGCONT). stop() resumes it first.
    bool pause();
    bool resume();

    // The number of jobs the scheduler has ever taken (its job history).
    int jobCount(QString *error = nullptr);
    // Waits until no job is pending; returns an empty text, or why not.
    QString waitForJobs(int timeoutMs = 60000);

    // Runs a CUPS client command against this scheduler; returns its exit code, standard output in *out.
    int run(const QString &program, const QStringList &arguments, QString *out = nullptr);

    // The text of a printed file: the PJL before "%PDF" stripped, then pdftotext (-layout keeps blanks).
    static QString pdfText(const QString &path, QString *error = nullptr);
    // The words of a printed file with their positions, in reading order (pdftotext -bbox).
    static QList<PdfWord> pdfWords(const QString &path, QString *error = nullptr);
    static int pdfPages(const QString &path, QString *error = nullptr);
    QString errorLog() const;

private:
    bool sendToCupsd(int signal);

    QTemporaryDir dir_;
    std::unique_ptr<QProcess> cupsd_;
    bool paused_ = false;
};

// The scheduler silent for the life of this guard, and answering again after it whatever way the test ends.
class SilentScheduler {
public:
    explicit SilentScheduler(CupsScheduler &cups) : cups_(cups), paused_(cups.pause()) {}
    ~SilentScheduler() { cups_.resume(); }
    SilentScheduler(const SilentScheduler &) = delete;
    SilentScheduler &operator=(const SilentScheduler &) = delete;
    bool isSilent() const { return paused_; }

private:
    CupsScheduler &cups_;
    bool paused_;
};

} // namespace testing
