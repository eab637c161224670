#pragma once
// A private X session for one test process: Xvfb on a display number it picks itself (-displayfd), with
// Debian's openbox managing it. Both die with the test, even when the test itself is killed.

#include <QByteArray>
#include <QProcess>
#include <QString>

#include <memory>

namespace testing {

class XSession {
public:
    XSession();
    ~XSession();
    XSession(const XSession &) = delete;
    XSession &operator=(const XSession &) = delete;

    // Empty when the session is up; else what went wrong.
    QString error() const { return error_; }
    // ":N"
    QString display() const { return display_; }

private:
    bool startServer();
    bool startWindowManager();

    std::unique_ptr<QProcess> server_;
    std::unique_ptr<QProcess> windowManager_;
    QString display_;
    QString error_;
};

} // namespace testing
