/*
 * Keeps one window for each registered class name and takes the process from the first window to
 * its end. run() shows the start-up window and enters the event loop; end() runs the closing steps
 * once, then calls the end handler or exits. A termination signal crosses a socket pair from its
 * handler to a notifier, so that end() runs in the event loop and not inside the handler. The
 * signals are to be held before they are caught, since catching them also releases them.
 */
#include "runtime.h"

#include "form.h"
#include "wmf_painter.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QSocketNotifier>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
#include <exception>

#ifdef Q_OS_UNIX
#include "termination_signals.h"

#include <csignal>
#include <fcntl.h>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace forms {

namespace {
Runtime *g_current = nullptr;

#ifdef Q_OS_UNIX
// Index 0 is read by the notifier, index 1 written by the signal handler. -1 means not made yet;
// once made, the pair serves every later Runtime of the process.
int g_signalPipe[2] = {-1, -1};

void onTerminationSignal(int)
{
    // A signal handler may make only async-signal-safe calls, and write() is one. A full socket
    // loses nothing: unread bytes already keep the notifier active.
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(g_signalPipe[1], &byte, 1);
}
#endif
} // namespace

void holdTerminationSignals()
{
#ifdef Q_OS_UNIX
    const sigset_t held = terminationSignals();
    pthread_sigmask(SIG_BLOCK, &held, nullptr);
#endif
}

Runtime::Runtime(QString startupClass) : startupClass_(std::move(startupClass)) { g_current = this; }

Runtime::~Runtime()
{
    // Only a test takes the windows away this way; the program itself leaves by End.
    instances_.clear();
    // A newer Runtime may have taken the slot, and it must stay reachable.
    if (g_current == this)
        g_current = nullptr;
}

Runtime *Runtime::current() { return g_current; }

void Runtime::registerClass(const QString &name, Factory factory) { factories_.insert(name, std::move(factory)); }

Form *Runtime::defaultInstance(const QString &name)
{
    if (const auto it = instances_.constFind(name); it != instances_.constEnd())
        return it->get();
    const auto factory = factories_.constFind(name);
    if (factory == factories_.constEnd())
        return nullptr;
    // The runtime takes ownership of what the factory returns. The entry is made only afterwards,
    // so a factory must not ask for its own class name: the lookup would miss and call it again.
    std::shared_ptr<Form> form((*factory)());
    instances_.insert(name, form);
    return form.get();
}

Form &Runtime::knownInstance(const QString &name)
{
    Form *form = defaultInstance(name);
    if (!form)
        throw LayoutError("the runtime knows no window class " + name.toStdString());
    return *form;
}

void Runtime::show(const QString &name) { knownInstance(name).showForm(); }

void Runtime::hide(const QString &name) { knownInstance(name).hideForm(); }

void Runtime::principal(const QString &ownClass)
{
    // An unknown class throws here, before the start-up window appears. If ownClass is the
    // start-up class itself, this order leaves it visible.
    hide(ownClass);
    show(startupClass_);
}

void Runtime::runClosingSteps()
{
    // Taking the list out first lets a step add another without disturbing the loop, and makes a
    // second call, such as aboutToQuit after End, find nothing to repeat.
    auto steps = std::move(closingSteps_);
    closingSteps_.clear();
    // A step that fails keeps neither the other steps nor the end from running.
    for (auto &step : steps) {
        try {
            step();
        } catch (const std::exception &error) {
            qCritical("a closing step failed: %s", error.what());
        }
    }
}

void Runtime::end()
{
    if (ended_)
        return;
    // Marked before the steps run, so an End requested from within one of them returns at once.
    ended_ = true;
    runClosingSteps();
    if (endHandler_) {
        endHandler_();
        return;
    }
    // _Exit runs no destructors or atexit handlers and need not flush stdio, so buffered output is
    // written out first.
    std::fflush(nullptr);
    std::_Exit(EXIT_SUCCESS);
}

void Runtime::messageBox(const QString &prompt, int style, const QString &title)
{
    // Settled before the handler is chosen, so a handler receives the same title the real box
    // would show.
    const QString shownTitle = title.isEmpty() ? QApplication::applicationName() : title;
    if (messageBoxHandler_)
        messageBoxHandler_(prompt, style, shownTitle);
    else
        showMessageBox(prompt, style, shownTitle);
}

void showMessageBox(const QString &prompt, int style, const QString &title)
{
    QMessageBox box(style == kMsgExclamation ? QMessageBox::Warning : QMessageBox::NoIcon, title, prompt,
                    QMessageBox::Ok, QApplication::activeWindow());
    box.setObjectName(QStringLiteral("MessageBox"));
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

int Runtime::run()
{
    show(startupClass_);
    // The session ending by the platform's own means still hands over what the closing steps hold.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { runClosingSteps(); });
    return QApplication::exec();
}

void Runtime::catchTerminationSignals()
{
#ifdef Q_OS_UNIX
    if (g_signalPipe[0] < 0) {
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signalPipe) != 0)
            return;
        ::fcntl(g_signalPipe[1], F_SETFL, O_NONBLOCK);
    }
    auto *notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this] {
        char byte;
        // One byte a turn is enough: the notifier fires again while more wait, and a repeated
        // end() returns at its first check.
        [[maybe_unused]] const auto got = ::read(g_signalPipe[0], &byte, 1);
        end();
    });
    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signal, &action, nullptr);
    // A signal held back since the start comes now, to the handler: its End waits for the event loop.
    const sigset_t held = terminationSignals();
    // Unblocking comes last: before sigaction() a held signal would take its default action and
    // kill the process without the closing steps.
    pthread_sigmask(SIG_UNBLOCK, &held, nullptr);
#endif
}

void setupApplication(QApplication &app)
{
    QApplication::setApplicationName(QStringLiteral("Tolvek"));
    QApplication::setOrganizationName(QStringLiteral("Zurpel"));
    QApplication::setApplicationVersion(QStringLiteral("1.00"));
    QApplication::setQuitOnLastWindowClosed(false);
    QGuiApplication::setDesktopFileName(QStringLiteral("tolvek"));

    // Qt's own texts (standard buttons, the print dialog) in Spanish.
    auto *translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::Spanish), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
    // A QLocale built without arguments is Spanish from here on: 1.5 formatted through it reads
    // 1,5.
    QLocale::setDefault(QLocale(QLocale::Spanish));

    QIcon icon;
    icon.addFile(QStringLiteral(":/icons/tolvek-16.png"), QSize(16, 16));
    icon.addFile(QStringLiteral(":/icons/tolvek-32.png"), QSize(32, 32));
    QApplication::setWindowIcon(icon);

    // The picture formats beyond Qt's own: the zone-limit table is a metafile.
    wmf::registerImageRenderer();
}

} // namespace forms
