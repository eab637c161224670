/*
 * Puts questions to the CUPS scheduler over a connection of its own. Each question restarts one
 * shared deadline, which the wait callback reads while CUPS blocks and which is checked again once
 * the call returns. Listing the printers and checking one of them both send a small request first,
 * so a silent scheduler fails there. Failures leave as PrintError, except from answers(), which
 * turns them into false.
 */
#include "cups_client.h"

#include <cups/cups.h>

#include <string>

namespace forms {

namespace {
// CUPS asks again each time a short wait ends; the question's own deadline says when to give up.
int keepWaiting(http_t *, void *deadline) { return static_cast<QDeadlineTimer *>(deadline)->hasExpired() ? 0 : 1; }

QString qtName(const cups_dest_t &dest)
{
    QString name = QString::fromLocal8Bit(dest.name);
    if (dest.instance)
        name += QLatin1Char('/') + QString::fromLocal8Bit(dest.instance);
    return name;
}
} // namespace

// Splits at the first slash only: "office/duplex/a" gives "office" and "duplex/a". Without a slash
// the instance stays empty, which instanceOrNull() hands to CUPS as null.
CupsDestName CupsDestName::parse(const QString &qtName)
{
    const qsizetype slash = qtName.indexOf(QLatin1Char('/'));
    if (slash < 0)
        return {qtName.toLocal8Bit(), {}};
    return {qtName.left(slash).toLocal8Bit(), qtName.mid(slash + 1).toLocal8Bit()};
}

CupsClient::CupsClient() : deadline_(kCupsAnswerMs)
{
    http_ = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, kCupsAnswerMs, nullptr);
    // CUPS keeps the address of deadline_, so the client must not move while the connection is
    // open.
    if (http_)
        httpSetTimeout(http_, 0.25, keepWaiting, &deadline_);
}

CupsClient::~CupsClient()
{
    if (http_)
        httpClose(http_);
}

void CupsClient::startQuestion()
{
    if (!http_)
        throw PrintError(std::string("the print scheduler cannot be reached at ") + cupsServer());
    deadline_.setRemainingTime(kCupsAnswerMs);
}

void CupsClient::requireInTime(const char *what) const
{
    if (deadline_.hasExpired())
        throw PrintError(std::string("the print scheduler did not answer ") + what + " within " +
                         std::to_string(kCupsAnswerMs) + " ms");
}

void CupsClient::requireAnswer()
{
    startQuestion();
    ipp_t *response = cupsDoRequest(http_, ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/");
    // Any response counts, even one carrying an IPP error status; only null means no answer.
    const bool answered = response != nullptr;
    ippDelete(response);
    requireInTime("a request");
    if (!answered)
        throw PrintError(std::string("the print scheduler does not answer: ") + cupsLastErrorString());
}

QStringList CupsClient::destinations(QString *defaultName)
{
    requireAnswer();
    startQuestion();
    cups_dest_t *dests = nullptr;
    const int count = cupsGetDests2(http_, &dests);
    QStringList names;
    for (int i = 0; i < count; ++i) {
        names << qtName(dests[i]);
        if (defaultName && dests[i].is_default)
            *defaultName = names.last();
    }
    // Freed before the deadline check, which may throw and would otherwise leak the list.
    cupsFreeDests(count, dests);
    requireInTime("the list of printers");
    return names;
}

void CupsClient::requireAccepting(const QString &qtName)
{
    const CupsDestName name = CupsDestName::parse(qtName);
    if (name.destination.isEmpty())
        throw PrintError("no printer is chosen");
    // A lookup that finds nothing falls back on CUPS's default connection, which a silent scheduler would
    // hold for a minute: the scheduler must have just answered here.
    requireAnswer();
    startQuestion();
    cups_dest_t *dest = cupsGetNamedDest(http_, name.destination.constData(), name.instanceOrNull());
    requireInTime("the printer's state");
    if (!dest)
        throw PrintError("the printer " + qtName.toStdString() + " cannot be reached");
    const char *accepting = cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    // A printer that does not report the option counts as accepting. The result is kept as a bool
    // because the option's text is freed with dest.
    const bool refuses = accepting && std::string_view(accepting) == "false";
    cupsFreeDests(1, dest);
    if (refuses)
        throw PrintError("the printer " + qtName.toStdString() + " does not accept jobs");
}

// Connecting and asking each have their own 2000 ms, so a false can take about four seconds.
bool CupsClient::answers()
{
    try {
        CupsClient client;
        client.requireAnswer();
        return true;
    } catch (const PrintError &) {
        return false;
    }
}

} // namespace forms
