#pragma once
// What the GUI tests share: a runtime whose End is recorded instead of ending the process, a message box
// recorder, the fixture that shows the window under test, the user's gestures on a window's controls (a
// click, a tick, typing, a pick from a list), and a way to wait for a modal dialog and answer it.

#include "form.h"
#include "runtime.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QString>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace testing {

struct ShownMessage {
    QString prompt;
    int style;
    QString title;
};

// A runtime for one test: End recorded, message boxes recorded; the window classes are the test's to register.
class TestRuntime {
public:
    explicit TestRuntime(const QString &startupClass) : runtime(startupClass)
    {
        runtime.setEndHandler([this] { ++ends; });
        runtime.setMessageBoxHandler([this](const QString &prompt, int style, const QString &title) {
            messages.push_back({prompt, style, title});
        });
    }

    // Shows a window class's default instance, as a menu pick does, and waits until it is the active window;
    // nullptr if it never becomes active.
    forms::Form *showWindow(const QString &windowClass)
    {
        runtime.show(windowClass);
        forms::Form *form = runtime.existingInstance(windowClass);
        return form && QTest::qWaitForWindowActive(form) ? form : nullptr;
    }

    // Picks a menu item of the start-up window (shown first if it is not on the screen) and waits until the
    // window of the class it shows is active; nullptr if it never becomes active.
    forms::Form *pickMenuItem(const char *item, const QString &windowClass)
    {
        forms::Form *menu = runtime.defaultInstance(runtime.startupClass());
        if (!menu->isVisible())
            runtime.show(runtime.startupClass());
        menu->menuItem(item)->trigger();
        forms::Form *form = runtime.existingInstance(windowClass);
        return form && QTest::qWaitForWindowActive(form) ? form : nullptr;
    }

    forms::Runtime runtime;
    int ends = 0;
    std::vector<ShownMessage> messages;
};

// The widget that has the focus, named as its control (a combo box's inner edit reads as the combo box).
inline QString focusedName(const forms::Form *form) { return form->focusedControlName(); }

// Types a text key by key as a keyboard of any layout would: a character outside ASCII comes as a key
// event that carries it (a character beyond the basic plane as its surrogate pair, in one event).
// QTest::keyClicks cannot serve: it passes each character through toLatin1(), so that one beyond Latin-1
// arrives as no text at all.
inline void typeText(QWidget *target, const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.unicode() < 0x80 && c.unicode() >= 0x20) {
            QTest::keyClick(target, char(c.unicode()));
            continue;
        }
        QString character(c);
        if (c.isHighSurrogate() && i + 1 < text.size())
            character += text.at(++i);
        QTest::sendKeyEvent(QTest::Press, target, Qt::Key_unknown, character, Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, target, Qt::Key_unknown, character, Qt::NoModifier);
    }
}

// A left click in the middle of a window's control: a button, a picture.
inline void click(const forms::Form *form, const char *control)
{
    QTest::mouseClick(form->control(control), Qt::LeftButton);
}

// A left click on the mark of a check box or an option button, where a user aims: a check box changes,
// an option button is chosen.
inline void tick(const forms::Form *form, const char *button)
{
    auto *mark = form->control<QAbstractButton>(button);
    auto *box = qobject_cast<QCheckBox *>(mark);
    const Qt::CheckState before = box ? box->checkState() : Qt::Unchecked;
    QTest::mouseClick(mark, Qt::LeftButton, {}, QPoint(6, mark->height() / 2));
    if (box)
        QVERIFY2(box->checkState() != before, button);
    else
        QVERIFY2(mark->isChecked(), button);
}

// Types over a text box or a combo box as a user does: a click into it, Ctrl+A, Delete, then the text.
inline void type(const forms::Form *form, const char *box, const QString &text)
{
    QWidget *edit = form->control(box);
    if (auto *combo = qobject_cast<QComboBox *>(edit))
        edit = combo->lineEdit();
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    typeText(edit, text);
}

// Picks an item of a combo box's list with the mouse: the list opened, the item's line clicked.
inline void pick(const forms::Form *form, const char *combo, const QString &item)
{
    auto *box = form->control<QComboBox>(combo);
    box->showPopup();
    QAbstractItemView *view = box->view();
    QTRY_VERIFY(view->isVisible());
    const QModelIndexList found =
        view->model()->match(view->model()->index(0, 0), Qt::DisplayRole, item, 1, Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    view->scrollTo(found.first());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(found.first()).center());
    QTRY_VERIFY(!view->isVisible());
}

// A stand-in for the main menu window, for the tests of a window that link no shell: "&Principal" has a
// window to go back to.
// clang-format off
inline constexpr forms::ControlSpec kMenuStandInControls[] = {
    {.kind = forms::Kind::CommandButton, .name = "Command1", .caption = "&Salir",
     .left = 120, .top = 120, .width = 1215, .height = 375, .tabIndex = 0},
};
// clang-format on
// clang-format off
inline constexpr forms::FormSpec kMenuStandIn = {
    .name = "Frmacceso01", .caption = "Menu", .clientWidth = 3000, .clientHeight = 2000,
    .controls = kMenuStandInControls,
};
// clang-format on
inline void registerMenuStandIn(forms::Runtime &runtime)
{
    runtime.registerClass(QString::fromUtf8(kMenuStandIn.name), [] { return new forms::Form(kMenuStandIn); });
}

// The fixture of a window's tests: each test function starts with a fresh runtime (End and message boxes
// recorded), its window classes registered, and the window under test shown and active; the test drives
// that window's controls by name.
class WindowFixture {
protected:
    // From init(): false when the window never became the active window.
    bool showFresh(const std::function<void(forms::Runtime &)> &registerClasses, const QString &windowClass)
    {
        rt_ = std::make_unique<TestRuntime>(QStringLiteral("Frmacceso01"));
        registerClasses(rt_->runtime);
        form_ = rt_->showWindow(windowClass);
        return form_ != nullptr;
    }
    // From cleanup(): the windows go with their runtime.
    void dropWindows()
    {
        form_ = nullptr;
        rt_.reset();
    }

    void click(const char *control) const { testing::click(form_, control); }
    void tick(const char *button) const { testing::tick(form_, button); }
    void type(const char *box, const QString &text) const { testing::type(form_, box, text); }
    void pick(const char *combo, const QString &item) const { testing::pick(form_, combo, item); }
    QString text(const char *control) const { return form_->text(control); }

    std::unique_ptr<TestRuntime> rt_;
    forms::Form *form_ = nullptr;
};

// Runs `answer` on the next modal widget that appears, from a zero-delay timer, while `action` blocks in it.
inline void answerNextModal(const std::function<void(QWidget *)> &answer)
{
    auto *timer = new QTimer;
    timer->setInterval(0);
    timer->setSingleShot(false);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, answer] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            answer(modal);
        }
    });
    timer->start();
}

} // namespace testing
