// The program's own start-up, made measurable: the same set-up as main() (application, runtime, every
// window class, the main menu shown), with the exit right after the first paint instead of a user.
//   tolvek_bench_probe startup   leaves after the main menu's first paint
//   tolvek_bench_probe windows   then shows each other window once and prints, one line each,
//                                "show <class> <ms>" and "rss_kb_after <class> <kB>", and last
//                                "rss_kb <resident memory after all six>", all six visible, then
//                                "rss_kb_back <the same once each has gone back with Principal>"

#include "frm_acceso01.h"
#include "runtime.h"
#include "windows.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

namespace {

// Notes every paint of a widget of the watched window: the first one, and the last one so far.
class PaintWatch : public QObject {
public:
    QString window;
    qint64 firstNs = -1;
    qint64 lastNs = -1;
    QElapsedTimer clock;
    std::function<void()> afterFirstPaint; // run once, when the paint pass of the first paint is over

    void watch(const QString &windowClass)
    {
        window = windowClass;
        firstNs = lastNs = -1;
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            const QWidget *top = static_cast<QWidget *>(watched)->window();
            if (top && top->objectName() == window) {
                lastNs = clock.nsecsElapsed();
                if (firstNs < 0) {
                    firstNs = lastNs;
                    if (afterFirstPaint)
                        QTimer::singleShot(0, qApp, std::exchange(afterFirstPaint, nullptr));
                }
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

long residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

constexpr const char *kOtherWindows[] = {"FrmSonometro", "FrmTest02", "FrmTest01", "FrmCamino", "FrmSobreN"};

// Shows one window for the first time and waits until its paint pass has run.
double firstShowMs(forms::Runtime &runtime, PaintWatch &watch, const QString &windowClass)
{
    watch.watch(windowClass);
    const qint64 start = watch.clock.nsecsElapsed();
    runtime.show(windowClass);
    QElapsedTimer deadline;
    deadline.start();
    while (watch.firstNs < 0 && deadline.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    // The children of the window paint in the same pass, after it: take what is pending, then the last paint.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (watch.lastNs < 0)
        return -1;
    return double(watch.lastNs - start) / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    const bool windows = argc > 1 && std::strcmp(argv[1], "windows") == 0;
    QApplication app(argc, argv);
    forms::Runtime runtime(QString::fromUtf8(shell::Frmacceso01::kClassName));
    shell::prepareProgram(app, runtime);

    PaintWatch watch;
    watch.clock.start();
    watch.watch(runtime.startupClass());
    app.installEventFilter(&watch);

    watch.afterFirstPaint = [&] {
        if (windows) {
            for (const char *name : kOtherWindows) {
                const double ms = firstShowMs(runtime, watch, QString::fromUtf8(name));
                std::printf("show %s %.3f\n", name, ms);
                std::printf("rss_kb_after %s %ld\n", name, residentKb());
            }
            std::printf("rss_kb %ld\n", residentKb());
            // Then back to the main menu from each, as a user goes from window to window.
            for (const char *name : kOtherWindows)
                runtime.principal(QString::fromUtf8(name));
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            std::printf("rss_kb_back %ld\n", residentKb());
            std::fflush(stdout);
        }
        // Out at once, without tearing the windows down, as End leaves the program.
        std::fflush(nullptr);
        std::_Exit(EXIT_SUCCESS);
    };
    return runtime.run();
}
