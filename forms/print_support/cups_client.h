#pragma once
// Questions to the CUPS scheduler that are answered within a bound or fail. A scheduler that is running but
// silent (stopped, overloaded, a network server that hangs) would otherwise hold the window's thread for as
// long as CUPS's own timeouts, a minute a question. Qt's print support asks on CUPS's default connection,
// whose timeouts cannot be shortened, so its calls are reached only once the scheduler has just answered here.

#include "printer.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QString>
#include <QStringList>

typedef struct _http_s http_t;

namespace forms {

// How long one question to the scheduler may take before it counts as a failure.
inline constexpr int kCupsAnswerMs = 2000;

// A destination as Qt names it ("queue" or "queue/instance"), taken apart for CUPS's lookups.
struct CupsDestName {
    QByteArray destination;
    QByteArray instance; // empty for the queue itself
    static CupsDestName parse(const QString &qtName);
    const char *instanceOrNull() const { return instance.isEmpty() ? nullptr : instance.constData(); }
};

// One connection to the scheduler, each of its questions bounded by kCupsAnswerMs. Every question throws
// PrintError when the scheduler cannot be reached or does not answer in time.
class CupsClient {
public:
    CupsClient();
    ~CupsClient();
    CupsClient(const CupsClient &) = delete;
    CupsClient &operator=(const CupsClient &) = delete;

    // Whether a scheduler took the connection: false on a machine where none runs.
    bool connected() const { return http_ != nullptr; }
    // Fails unless the scheduler answers a request now.
    void requireAnswer();
    // The destinations (instances included), named as Qt names them; the default one in *defaultName.
    QStringList destinations(QString *defaultName = nullptr);
    // Fails unless the destination exists and accepts jobs.
    void requireAccepting(const QString &qtName);

    // Whether the scheduler answers within the bound; never throws.
    static bool answers();

private:
    void startQuestion();
    void requireInTime(const char *what) const;

    http_t *http_ = nullptr;
    QDeadlineTimer deadline_;
};

} // namespace forms
