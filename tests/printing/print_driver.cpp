// A driver of the real program for the end-to-end printing tests: the program's own windows, runtime and
// printer service, with the user's clicks given as steps on the command line.
//
//   verdict01=TEXT / verdict02=TEXT   put TEXT (\r\n for CR LF) in the verdict box of FrmTest01 / FrmTest02
//   choose=NAME / cancel              how to answer the next printer dialog
//   print01 / print02                 show the window and click its "&Imprime"
//   salir01 / salir02 / salirmenu     click "&Salir" on FrmTest01 / FrmTest02 / the main menu
//   closebox                          close the main menu window by its close box
//   hold                              print HOLD and go on with the next step once a line comes on stdin
//   wait                              print READY and wait (for a signal)
// Message boxes and printer dialogs are written to standard output as MESSAGE and DIALOG lines.

#include "frm_acceso01.h"
#include "gui_helpers.h"
#include "runtime.h"
#include "windows.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {
void say(const QString &line)
{
    std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
    std::fflush(stdout);
}

void answerDialog(const QString &printer)
{
    testing::answerNextModal([printer](QWidget *modal) {
        say(QStringLiteral("DIALOG ") + modal->windowTitle());
        auto *buttons = modal->findChild<QDialogButtonBox *>();
        if (printer.isEmpty() || !buttons) {
            if (buttons)
                QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
            else
                modal->close();
            return;
        }
        for (QComboBox *box : modal->findChildren<QComboBox *>())
            if (const int index = box->findText(printer); index >= 0)
                box->setCurrentIndex(index);
        QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
}

void click(forms::Runtime &runtime, const char *window, const char *button)
{
    runtime.show(QString::fromLatin1(window));
    testing::click(runtime.defaultInstance(QString::fromLatin1(window)), button);
}

void runSteps(forms::Runtime &runtime, const QStringList &steps)
{
    for (const QString &step : steps) {
        if (step.startsWith(QStringLiteral("verdict01=")) || step.startsWith(QStringLiteral("verdict02="))) {
            const bool first = step.startsWith(QStringLiteral("verdict01="));
            QString text = step.mid(10);
            text.replace(QStringLiteral("\\r\\n"), QStringLiteral("\r\n"));
            forms::Form *form = runtime.defaultInstance(QString::fromLatin1(first ? "FrmTest01" : "FrmTest02"));
            form->setText(first ? "TxtResultado02" : "TxtResultado", text);
        } else if (step.startsWith(QStringLiteral("choose="))) {
            answerDialog(step.mid(7));
        } else if (step == QStringLiteral("cancel")) {
            answerDialog(QString());
        } else if (step == QStringLiteral("print01")) {
            click(runtime, "FrmTest01", "CmdImp01");
            say(QStringLiteral("BOX ") + runtime.defaultInstance(QStringLiteral("FrmTest01"))->text("TxtResultado02"));
        } else if (step == QStringLiteral("print02")) {
            click(runtime, "FrmTest02", "CmdImprime01");
            say(QStringLiteral("BOX ") + runtime.defaultInstance(QStringLiteral("FrmTest02"))->text("TxtResultado"));
        } else if (step == QStringLiteral("salir01")) {
            click(runtime, "FrmTest01", "CmdSalir");
        } else if (step == QStringLiteral("salir02")) {
            click(runtime, "FrmTest02", "CmdSalir02");
        } else if (step == QStringLiteral("salirmenu")) {
            click(runtime, "Frmacceso01", "Command1");
        } else if (step == QStringLiteral("closebox")) {
            runtime.defaultInstance(QStringLiteral("Frmacceso01"))->close();
        } else if (step == QStringLiteral("hold")) {
            say(QStringLiteral("HOLD"));
            char line[16];
            if (!std::fgets(line, sizeof line, stdin))
                std::_Exit(5);
        } else if (step == QStringLiteral("wait")) {
            say(QStringLiteral("READY"));
            return;
        } else {
            say(QStringLiteral("UNKNOWN STEP ") + step);
            std::_Exit(3);
        }
    }
    say(QStringLiteral("STEPS DONE WITHOUT AN END"));
    std::_Exit(4);
}
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    forms::Runtime runtime(QString::fromUtf8(shell::Frmacceso01::kClassName));
    shell::prepareProgram(app, runtime);
    runtime.setMessageBoxHandler([](const QString &prompt, int style, const QString &title) {
        say(QStringLiteral("MESSAGE %1|%2|%3").arg(prompt).arg(style).arg(title));
    });
    const QStringList steps = QCoreApplication::arguments().mid(1);
    QTimer::singleShot(0, &runtime, [&runtime, steps] { runSteps(runtime, steps); });
    return runtime.run();
}
