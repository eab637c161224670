#pragma once

#include "builder.h"
#include "layout.h"

#include <QMainWindow>

#include <array>
#include <cstddef>
#include <exception>
#include <utility>

namespace forms {

class Runtime;

// A window built from its layout table. Its client area is the central widget; the menu bar lies outside it.
// The program makes one instance a window class, its default instance, through the Runtime.
class Form : public QMainWindow {
    Q_OBJECT
public:
    explicit Form(const FormSpec &spec);

    QString className() const { return QString::fromUtf8(spec_.name); }
    QWidget *surface() const { return centralWidget(); }

    // A control by name; a name the window does not have, or a control of another kind, is a LayoutError.
    template <class T = QWidget> T *control(const char *name) const
    {
        T *widget = qobject_cast<T *>(controlWidget(name));
        if (!widget)
            throw LayoutError(std::string("the control ") + name + " of " + spec_.name + " is of another kind");
        return widget;
    }
    // Controls of one kind by their names, in the order of the names.
    template <class T, std::size_t N> std::array<T *, N> controls(const char *const (&names)[N]) const
    {
        std::array<T *, N> widgets{};
        for (std::size_t i = 0; i < N; ++i)
            widgets[i] = control<T>(names[i]);
        return widgets;
    }
    QAction *menuItem(const char *name) const;

    // The Text, Value and SetFocus of the controls.
    QString text(const char *name) const;
    void setText(const char *name, const QString &text);
    int checkValue(const char *name) const;
    void setCheckValue(const char *name, int value);
    bool optionValue(const char *name) const;
    void setFocusTo(const char *name);

    // Show: visible and in front; the first time in the stored window state with the focus on the control
    // of lowest TabIndex that can take it; after a Hide as it was.
    void showForm();
    // Hide: off the screen, every content held.
    void hideForm();

    // The controls that can take the focus, in TabIndex order, and the name of the one that has it.
    const QList<QWidget *> &tabChain() const { return built_.tabChain; }
    QString focusedControlName() const;
    QStringList controlNames() const { return built_.byName.keys(); }

    // Wires the window's "Principal" and "Salir" buttons to the shared window commands.
    void wireWindowCommands(const char *principalButton, const char *salirButton);

    // A handler to connect to a control's signal. Qt cannot unwind an exception through its own frames, so
    // none may leave a slot: one that the handler throws is written to standard error with the window's
    // name, and the click ends there.
    template <class Handler> auto guarded(Handler handler) const
    {
        return [window = className(), handler = std::move(handler)]() noexcept {
            try {
                handler();
            } catch (const std::exception &error) {
                reportHandlerFailure(window, error.what());
            } catch (...) {
                reportHandlerFailure(window, "an exception of an unknown type");
            }
        };
    }

    // The size the client area takes when the window is restored.
    QSize storedClientSize() const;

protected:
    void closeEvent(QCloseEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    QWidget *controlWidget(const char *name) const;

private:
    static void reportHandlerFailure(const QString &window, const char *what) noexcept;
    QWidget *firstFocusControl() const;
    bool isNormalOnScreen() const;
    // Where the window stands in its normal state: `wanted` moved in just enough that the whole frame,
    // title bar included, lies on the screen's available area.
    QRect placedOnScreen(const QRect &wanted, const QMargins &frame) const;
    void placeNormalGeometry(const QRect &wanted, const QMargins &frame);
    void followGeometry();
    void frameChanged();

    const FormSpec &spec_;
    BuiltControls built_;
    QHash<QString, QAction *> menus_;
    bool shown_ = false;
    // The client geometry the window takes in its normal state: the stored one until the user moves or
    // resizes the restored window. A restore by whatever means, and a show after any hide, come back to it.
    QRect normalRect_;
    Qt::WindowStates hiddenState_; // maximized, minimized or full screen when it was last hidden
    QMargins lastFrame_;           // the frame the window manager last drew round the normal window
};

} // namespace forms
