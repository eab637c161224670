// The floor the start-up is measured against: the least a Qt Widgets program does to come up the way
// the main menu does (one maximized window, a menu bar, a label), leaving after its first paint.

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {
// Leaves once the label has been painted (the rest of that paint pass ends first), at once and without
// tearing anything down, as the program itself leaves: what is measured is the way up, not the way out.
class FirstPaint : public QObject {
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            QTimer::singleShot(0, qApp, [] {
                std::fflush(nullptr);
                std::_Exit(EXIT_SUCCESS);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool seen_ = false;
};
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("&Archivo"))->addAction(QStringLiteral("&Salir"));
    auto *label = new QLabel(QStringLiteral("Suelo"), &window);
    window.setCentralWidget(label);
    FirstPaint watch;
    label->installEventFilter(&watch);
    window.showMaximized();
    return QApplication::exec();
}
