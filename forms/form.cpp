#include "form.h"

#include "controls.h"
#include "runtime.h"
#include "twips.h"
#include "window_frame.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBackingStore>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHideEvent>
#include <QMenuBar>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QWindowStateChangeEvent>

namespace forms {

namespace {
double screenDpi()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInch() : kDefaultDpi;
}

// The frame of the last window seen in its normal state: every window gets the same decoration, so a window
// not framed yet can be placed by it before the window manager first shows it.
QMargins g_normalFrame;

constexpr Qt::WindowStates kSizeStates = Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen;
} // namespace

Form::Form(const FormSpec &spec) : spec_(spec)
{
    setObjectName(QString::fromUtf8(spec.name));
    setWindowTitle(QString::fromUtf8(spec.caption));
    auto *surface = new QWidget(this);
    surface->setObjectName(QStringLiteral("client"));
    // The form's font is what controls without a font of their own draw with; the menu bar keeps the system's.
    surface->setFont(fontOf(spec.font, surface->font()));
    setCentralWidget(surface);
    const double dpi = screenDpi();
    built_ = buildControls(surface, spec.controls, dpi);
    if (!spec.menus.empty())
        menus_ = buildMenus(menuBar(), spec.menus);

    // The stored client area is the surface's; the menu bar stands above it, inside the window.
    const int menuHeight = spec.menus.empty() ? 0 : menuBar()->sizeHint().height();
    const QSize client = storedClientSize();
    const QPoint topLeft(twipsToPixels(spec.clientLeft, dpi), twipsToPixels(spec.clientTop, dpi) - menuHeight);
    normalRect_ = QRect(topLeft, QSize(client.width(), client.height() + menuHeight));
    setGeometry(placedOnScreen(normalRect_, g_normalFrame));
    static const bool watching = [] {
        watchWindowFrames([](QWidget *window) {
            if (auto *form = qobject_cast<Form *>(window))
                form->frameChanged();
        });
        return true;
    }();
    (void)watching;
}

QRect Form::placedOnScreen(const QRect &wanted, const QMargins &frame) const
{
    const QScreen *screen = QGuiApplication::screenAt(wanted.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return wanted;
    const QRect area = screen->availableGeometry();
    const QRect outer = wanted.marginsAdded(frame);
    // Each way, the far edge is moved in first and the near one last, so that a window larger than the
    // screen keeps its title bar and its left edge on it.
    int dx = 0, dy = 0;
    if (outer.right() > area.right())
        dx = area.right() - outer.right();
    if (outer.left() + dx < area.left())
        dx = area.left() - outer.left();
    if (outer.bottom() > area.bottom())
        dy = area.bottom() - outer.bottom();
    if (outer.top() + dy < area.top())
        dy = area.top() - outer.top();
    return wanted.translated(dx, dy);
}

bool Form::isNormalOnScreen() const { return isVisible() && !(windowState() & kSizeStates); }

void Form::placeNormalGeometry(const QRect &wanted, const QMargins &frame)
{
    const QRect target = placedOnScreen(wanted, frame);
    if (geometry() != target)
        setGeometry(target);
}

void Form::followGeometry()
{
    if (!isNormalOnScreen())
        return;
    const QMargins frame = windowFrame(this);
    if (frame != lastFrame_) {
        frameChanged();
        return;
    }
    normalRect_ = geometry(); // moved or resized in its normal state: that is where it comes back to
}

void Form::frameChanged()
{
    if (!isNormalOnScreen())
        return;
    // The window manager framed the window, or framed it anew: its title bar must lie on the screen.
    const QMargins frame = windowFrame(this);
    lastFrame_ = frame;
    if (!frame.isNull())
        g_normalFrame = frame;
    placeNormalGeometry(geometry(), frame);
}

void Form::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    const auto oldState = static_cast<QWindowStateChangeEvent *>(event)->oldState();
    if ((oldState & kSizeStates) && isNormalOnScreen()) {
        // Restored: the window manager puts it back where it was when it was last mapped, which after a
        // hide while maximized is the whole screen; the window takes its own normal geometry instead.
        const QMargins frame = windowFrame(this);
        placeNormalGeometry(normalRect_, frame.isNull() ? g_normalFrame : frame);
    }
}

void Form::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    followGeometry();
}

void Form::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    followGeometry();
}

QSize Form::storedClientSize() const
{
    const double dpi = screenDpi();
    return QSize(twipsToPixels(spec_.clientWidth, dpi), twipsToPixels(spec_.clientHeight, dpi));
}

QWidget *Form::controlWidget(const char *name) const
{
    QWidget *widget = built_.byName.value(QString::fromUtf8(name));
    if (!widget)
        throw LayoutError(std::string("the window ") + spec_.name + " has no control " + name);
    return widget;
}

QAction *Form::menuItem(const char *name) const
{
    QAction *action = menus_.value(QString::fromUtf8(name));
    if (!action)
        throw LayoutError(std::string("the window ") + spec_.name + " has no menu item " + name);
    return action;
}

QString Form::text(const char *name) const
{
    auto *control = dynamic_cast<TextControl *>(controlWidget(name));
    if (!control)
        throw LayoutError(std::string("the control ") + name + " has no Text");
    return control->text();
}

void Form::setText(const char *name, const QString &text)
{
    auto *control = dynamic_cast<TextControl *>(controlWidget(name));
    if (!control)
        throw LayoutError(std::string("the control ") + name + " has no Text");
    control->setText(text);
}

int Form::checkValue(const char *name) const { return control<CheckBox>(name)->value(); }
void Form::setCheckValue(const char *name, int value) { control<CheckBox>(name)->setValue(value); }
bool Form::optionValue(const char *name) const { return control<OptionButton>(name)->value(); }

void Form::setFocusTo(const char *name) { controlWidget(name)->setFocus(Qt::OtherFocusReason); }

QWidget *Form::firstFocusControl() const
{
    for (QWidget *widget : built_.tabChain) {
        if (widget->isEnabled() && widget->isVisibleTo(const_cast<Form *>(this)) &&
            (widget->focusPolicy() & Qt::TabFocus))
            return widget;
    }
    return nullptr;
}

void Form::showForm()
{
    // A hidden window comes back in the state it was hidden in. (While it is hidden, the window manager can
    // still report its state: as it stops managing the window it drops the maximized state.)
    if (isHidden() && shown_ && (windowState() & kSizeStates) != hiddenState_)
        setWindowState((windowState() & ~kSizeStates) | hiddenState_);
    // A window shown again in its normal state comes back to its normal geometry. (One that comes back
    // maximized takes it when it is restored: see changeEvent.)
    if (isHidden() && !(windowState() & kSizeStates))
        setGeometry(placedOnScreen(normalRect_, lastFrame_.isNull() ? g_normalFrame : lastFrame_));
    if (!shown_) {
        shown_ = true;
        if (spec_.state == WindowState::Maximized)
            showMaximized();
        else if (spec_.state == WindowState::Minimized)
            showMinimized();
        else
            show();
        if (QWidget *first = firstFocusControl())
            first->setFocus(Qt::OtherFocusReason);
    } else {
        if (isMinimized())
            setWindowState(windowState() & ~Qt::WindowMinimized);
        show();
    }
    raise();
    activateWindow();
    // A platform that keeps a hidden window as its focus window (the offscreen one does) reports no
    // activation when it is shown again; tell the widgets side, so that the focus comes back to it.
    if (QGuiApplication::focusWindow() == windowHandle() && QApplication::activeWindow() != this) {
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        QApplication::setActiveWindow(this);
        QT_WARNING_POP
    }
}

void Form::hideForm() { hide(); }

QString Form::focusedControlName() const
{
    for (QWidget *widget = QApplication::focusWidget(); widget; widget = widget->parentWidget()) {
        if (widget->window() != this)
            return {};
        if (built_.byName.value(widget->objectName()) == widget)
            return widget->objectName();
    }
    return {};
}

void Form::wireWindowCommands(const char *principalButton, const char *salirButton)
{
    if (principalButton) {
        connect(control<QAbstractButton>(principalButton), &QAbstractButton::clicked, this,
                guarded([own = className()] { Runtime::current()->principal(own); }));
    }
    if (salirButton) {
        connect(control<QAbstractButton>(salirButton), &QAbstractButton::clicked, this,
                guarded([] { Runtime::current()->end(); }));
    }
}

void Form::reportHandlerFailure(const QString &window, const char *what) noexcept
{
    qCritical("%s: %s", qUtf8Printable(window), what);
}

void Form::hideEvent(QHideEvent *event)
{
    QMainWindow::hideEvent(event);
    // A hidden window keeps every content in its controls but needs no pixels: its backing store shrinks to
    // nothing and grows back, repainted, when the window is shown again. (A window minimised by the user
    // hides spontaneously and keeps its pixels.)
    if (!event->spontaneous() && isWindow()) {
        hiddenState_ = windowState() & kSizeStates;
        if (QBackingStore *store = backingStore())
            store->resize(QSize(1, 1));
    }
}

void Form::closeEvent(QCloseEvent *event)
{
    // The close box: the start-up window ends the program, as its "Salir" does, so that no process is left
    // with only hidden windows; any other window is hidden with its contents, as its "Principal" does.
    Runtime *runtime = Runtime::current();
    if (runtime && runtime->startupClass() == className()) {
        event->ignore();
        runtime->end();
        return;
    }
    event->accept();
}

} // namespace forms
