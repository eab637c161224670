#include "form.h"

#include "controls.h"
#include "runtime.h"
#include "twips.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBackingStore>
#include <QCloseEvent>
#include <QHideEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>

namespace forms {

namespace {
double screenDpi()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInch() : kDefaultDpi;
}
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

    const int menuHeight = spec.menus.empty() ? 0 : menuBar()->sizeHint().height();
    const QSize client = storedClientSize();
    QPoint topLeft(twipsToPixels(spec.clientLeft, dpi), twipsToPixels(spec.clientTop, dpi) - menuHeight);
    topLeft.setX(std::max(0, topLeft.x()));
    topLeft.setY(std::max(0, topLeft.y()));
    setGeometry(QRect(topLeft, QSize(client.width(), client.height() + menuHeight)));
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
