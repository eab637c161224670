#pragma once
// What the GUI tests share: a runtime whose End is recorded instead of ending the process, a message box
// recorder, and ways to wait for a modal dialog and answer it.

#include "form.h"
#include "runtime.h"

#include <QApplication>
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

// A runtime for one test: every window class registered, End recorded, message boxes recorded.
class TestRuntime {
public:
    explicit TestRuntime(const QString &startupClass) : runtime(startupClass)
    {
        runtime.setEndHandler([this] { ++ends; });
        runtime.setMessageBoxHandler([this](const QString &prompt, int style, const QString &title) {
            messages.push_back({prompt, style, title});
        });
    }
    forms::Runtime runtime;
    int ends = 0;
    std::vector<ShownMessage> messages;
};

// The widget that has the focus, named as its control (a combo box's inner edit reads as the combo box).
inline QString focusedName(const forms::Form *form) { return form->focusedControlName(); }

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
