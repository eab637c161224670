// The main menu window and the navigation it carries: its layout, its menu bar, the focus on "Salir",
// the access letters, every item showing its window through the default instance, and the two window
// commands of every window.

#include "controls.h"
#include "frm_acceso01.h"
#include "gui_helpers.h"
#include "test_main.h"
#include "windows.h"

#include <QAbstractButton>
#include <QAction>
#include <QFontInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace {

using forms::Form;

constexpr const char *kWindowClasses[] = {"Frmacceso01", "FrmSonometro", "FrmTest02",
                                          "FrmTest01",   "FrmCamino",    "FrmSobreN"};

// What a window holds in its boxes, ticks and options, one line a control.
QStringList contentsOf(const Form *form)
{
    QStringList contents;
    for (const QString &name : form->controlNames()) {
        QWidget *control = form->control(name.toUtf8().constData());
        if (qobject_cast<forms::LineTextBox *>(control) || qobject_cast<forms::MultiLineTextBox *>(control) ||
            qobject_cast<forms::ComboBox *>(control))
            contents << name + " = " + form->text(name.toUtf8().constData());
        else if (auto *box = qobject_cast<forms::CheckBox *>(control))
            contents << name + " = " + QString::number(box->value());
        else if (auto *option = qobject_cast<forms::OptionButton *>(control))
            contents << name + " = " + (option->value() ? "True" : "False");
    }
    contents.sort();
    return contents;
}

// Gives a window contents other than its first ones, as a user and the window's own verdicts would: every
// check box ticked, every option button clicked (the last of a group stays chosen), then a text typed into
// every text and combo box, so that the focus ends in a box that holds text; a locked verdict box is
// written as the window writes its verdict.
void fill(Form *form)
{
    QStringList names = form->controlNames();
    names.sort();
    for (const QString &name : names) {
        const QByteArray key = name.toUtf8();
        QWidget *control = form->control(key.constData());
        if (qobject_cast<forms::CheckBox *>(control) || qobject_cast<forms::OptionButton *>(control))
            testing::tick(form, key.constData());
    }
    for (const QString &name : names) {
        const QByteArray key = name.toUtf8();
        QWidget *control = form->control(key.constData());
        auto *verdict = qobject_cast<forms::MultiLineTextBox *>(control);
        if (verdict && verdict->isLocked()) {
            form->setText(key.constData(), QString::fromUtf8("Ud. recibe una calificación de\r\nREGULAR!\r\n"));
        } else if (verdict || qobject_cast<forms::LineTextBox *>(control) || qobject_cast<forms::ComboBox *>(control)) {
            const QString typed = QString::fromUtf8("ruido ñ 55,5 ") + name;
            testing::type(form, key.constData(), typed);
            QCOMPARE(form->text(key.constData()), typed);
        }
    }
}

} // namespace

class TestMainMenu : public QObject, public testing::WindowFixture {
    Q_OBJECT

private slots:
    void init() { QVERIFY(showFresh(shell::registerWindows, "Frmacceso01")); }
    void cleanup() { dropWindows(); }

    void startsMaximizedWithTheFocusOnSalir()
    {
        QVERIFY(QTest::qWaitForWindowActive(form_));
        QCOMPARE(form_->windowTitle(), QString("Acceso01"));
        QVERIFY(form_->windowState() & Qt::WindowMaximized);
        QTRY_COMPARE(form_->focusedControlName(), QString("Command1"));
        for (const char *other : {"FrmSonometro", "FrmTest02", "FrmTest01", "FrmCamino", "FrmSobreN"})
            QVERIFY2(!rt_->runtime.existingInstance(other), other);
    }

    void layoutSpotChecks()
    {
        auto *salir = form_->control<QPushButton>("Command1");
        QCOMPARE(salir->text(), QString("&Salir"));
        QCOMPARE(salir->geometry(), QRect(584, 472, 121, 53));
        QCOMPARE(QFontInfo(salir->font()).family(), QString("Liberation Sans"));
        QCOMPARE(salir->font().pointSizeF(), 36.0);
        QVERIFY(!salir->isDefault());

        auto *title = form_->control<forms::Label>("Label1");
        QCOMPARE(title->text(), QString::fromUtf8("INICIATIVA LEGISLATIVA CONTRA LA CONTAMINACIÓN ACUSTICA "
                                                  "CAUSANTE DE DAÑOS EN LA SALUD PÚBLICA"));
        QCOMPARE(title->geometry(), QRect(24, 224, 697, 233));
        QCOMPARE(QFontInfo(title->font()).family(), QString("Liberation Sans Narrow"));
        QVERIFY(title->font().bold());
        QCOMPARE(title->palette().color(QPalette::Window), QColor(255, 255, 128));
        QCOMPARE(title->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        QVERIFY(title->hasFixedBorder());
        const QImage drawn = title->grab().toImage();
        QCOMPARE(drawn.pixelColor(0, 100), QColor(0, 0, 0)); // the border is black, not the text's red
        QVERIFY(title->alignment() & Qt::AlignHCenter);
        QVERIFY(title->wordWrap());

        QWidget *sign = form_->control("Image2");
        QCOMPARE(sign->geometry(), QRect(224, 0, 281, 217));
        QCOMPARE(form_->tabChain().size(), 1);
        QCOMPARE(form_->storedClientSize(), QSize(755, 546));
    }

    void menuBarHasItsMenusAndItemsInOrder()
    {
        QStringList seen;
        for (QAction *top : form_->menuBar()->actions()) {
            QStringList items;
            for (QAction *item : top->menu()->actions()) {
                items << item->text();
                QVERIFY(item->shortcut().isEmpty());
                QVERIFY(!item->isCheckable());
                QVERIFY(!item->isSeparator());
                QVERIFY(item->isEnabled());
            }
            seen << top->text() + ": " + items.join(", ");
        }
        QCOMPARE(seen, QStringList({QString::fromUtf8("&Equipo: Sonómetro"), "&Test: &Ciudadano, &Salud",
                                    QString::fromUtf8("&Solución: &Legal"), "&Ayuda: S&obre nosotros"}));
    }

    void eachItemShowsItsWindow_data()
    {
        // clang-format off
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("maximized");
        QTest::newRow("Sonómetro") << "MnuequipoSon" << "FrmSonometro" << QString::fromUtf8("Sonómetro") << true;
        QTest::newRow("Ciudadano") << "MnuTestCiud" << "FrmTest02" << "Test02" << true;
        QTest::newRow("Salud") << "MnuTestSalud" << "FrmTest01" << "Test01" << true;
        QTest::newRow("Legal") << "MnuSolLegal" << "FrmCamino" << "Test02" << true;
        QTest::newRow("Sobre nosotros") << "MnuAyudaSN" << "FrmSobreN" << "Form1" << false;
        // clang-format on
    }
    void eachItemShowsItsWindow()
    {
        QFETCH(QString, item);
        QFETCH(QString, window);
        QFETCH(QString, caption);
        QFETCH(bool, maximized);
        form_->menuItem(item.toUtf8().constData())->trigger();
        forms::Form *shown = rt_->runtime.existingInstance(window);
        QVERIFY(shown);
        QVERIFY(QTest::qWaitForWindowActive(shown));
        QCOMPARE(shown->windowTitle(), caption);
        QCOMPARE(bool(shown->windowState() & Qt::WindowMaximized), maximized);
        QVERIFY(form_->isVisible());
        // Picking it again brings the same window to the front.
        form_->activateWindow();
        form_->menuItem(item.toUtf8().constData())->trigger();
        QCOMPARE(rt_->runtime.existingInstance(window), shown);
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(shown));
    }

    void altSOpensTheSolucionMenuAndEndsNothing()
    {
        QVERIFY(QTest::qWaitForWindowActive(form_));
        QTRY_COMPARE(form_->focusedControlName(), QString("Command1"));
        QTest::keyClick(form_, Qt::Key_S, Qt::AltModifier);
        QMenu *solucion = form_->menuItem("MnuSol")->menu();
        QTRY_VERIFY(solucion->isVisible());
        QTest::qWait(300); // a mnemonic click would land by now
        QCOMPARE(rt_->ends, 0);
        QTest::keyClick(solucion, Qt::Key_Escape);
        QTRY_VERIFY(!solucion->isVisible());
        QCOMPARE(rt_->ends, 0);
        QCOMPARE(form_->control<QPushButton>("Command1")->text(), QString("&Salir"));
    }

    // The two window commands of every window, by each way a user has to them: a click, the access letter
    // from the focused box, Enter or Space on a button that has the first focus. Before the command every
    // other window has been shown and one of them hidden again, and the window's boxes, ticks and options
    // hold contents. "&Principal" hides its own window alone, with its contents, and brings the main menu
    // to the front; "&Salir" ends at once: End recorded, the closing steps run, no window hidden or shown.
    void windowCommands_data()
    {
        // clang-format off
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("item"); // the menu item that shows it
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("way");

        QTest::newRow("main menu: Salir clicked") << "Frmacceso01" << "" << "Command1" << "Salir" << "click";
        QTest::newRow("main menu: Enter on the first focus, Salir") << "Frmacceso01" << "" << "Command1" << "Salir"
                                                                    << "Enter";
        QTest::newRow("main menu: Space on the first focus, Salir") << "Frmacceso01" << "" << "Command1" << "Salir"
                                                                    << "Space";
        const struct {
            const char *row, *window, *item, *principal, *salir;
        } windows[] = {
            {"Sonómetro", "FrmSonometro", "MnuequipoSon", "CmdPrincipal", "CmdSalir"},
            {"Ciudadano", "FrmTest02", "MnuTestCiud", "Command1", "CmdSalir02"},
            {"Salud", "FrmTest01", "MnuTestSalud", "Command1", "CmdSalir"},
            {"Legal", "FrmCamino", "MnuSolLegal", "CmdPrincipal", "CmdSalir"},
            {"Sobre nosotros", "FrmSobreN", "MnuAyudaSN", "Command1", "Command2"},
        };
        for (const auto &w : windows) {
            for (const char *way : {"click", "Alt"}) {
                QTest::addRow("%s: Principal, %s", w.row, way) << w.window << w.item << w.principal << "Principal"
                                                               << way;
                QTest::addRow("%s: Salir, %s", w.row, way) << w.window << w.item << w.salir << "Salir" << way;
            }
        }
        QTest::newRow("Legal: Enter on the first focus, Salir") << "FrmCamino" << "MnuSolLegal" << "CmdSalir"
                                                                << "Salir" << "Enter";
        QTest::newRow("Sobre nosotros: Space on the first focus, Principal")
            << "FrmSobreN" << "MnuAyudaSN" << "Command1" << "Principal" << "Space";
        // clang-format on
    }
    void windowCommands()
    {
        QFETCH(QString, window);
        QFETCH(QString, item);
        QFETCH(QString, button);
        QFETCH(QString, command);
        QFETCH(QString, way);
        QStringList closing;
        rt_->runtime.addClosingStep([&closing] { closing << "closing step"; });

        // Every other window on the screen, the first of them hidden again; then this one, as the user
        // brings it to the front.
        QStringList others;
        for (const char *name : kWindowClasses)
            if (name != window && name != QLatin1String("Frmacceso01"))
                others << name;
        for (const QString &other : others)
            QVERIFY(rt_->showWindow(other));
        rt_->runtime.hide(others.first());
        Form *shown = item.isEmpty() ? rt_->showWindow(window) : rt_->pickMenuItem(item.toUtf8().constData(), window);
        QVERIFY(shown);
        fill(shown);
        if (QTest::currentTestFailed())
            return;
        const QStringList contents = contentsOf(shown);
        QHash<QString, bool> visible;
        for (const char *name : kWindowClasses)
            visible.insert(name, rt_->runtime.defaultInstance(name)->isVisible());

        auto *target = shown->control<QAbstractButton>(button.toUtf8().constData());
        QCOMPARE(target->text(), "&" + command);
        if (way == "click") {
            QTest::mouseClick(target, Qt::LeftButton);
        } else if (way == "Alt") {
            QVERIFY(QApplication::focusWidget());
            QCOMPARE(QApplication::focusWidget()->window(), shown);
            QTest::keyClick(QApplication::focusWidget(), command == "Salir" ? Qt::Key_S : Qt::Key_P, Qt::AltModifier);
        } else {
            QCOMPARE(shown->focusedControlName(), button);
            QTest::keyClick(QApplication::focusWidget(), way == "Enter" ? Qt::Key_Return : Qt::Key_Space);
        }

        // An access letter clicks its button about 100 ms later; the other ways act at once.
        if (command == "Salir") {
            if (way == "Alt")
                QTRY_COMPARE(rt_->ends, 1);
            QCOMPARE(rt_->ends, 1);
            QVERIFY(rt_->runtime.hasEnded());
            QCOMPARE(closing, QStringList({"closing step"}));
            for (const char *name : kWindowClasses)
                QVERIFY2(rt_->runtime.existingInstance(name)->isVisible() == visible.value(name), name);
            QCOMPARE(contentsOf(shown), contents);
            return;
        }
        if (way == "Alt")
            QTRY_VERIFY(!shown->isVisible());
        QVERIFY(!shown->isVisible());
        visible.insert(window, false);
        for (const char *name : kWindowClasses)
            QVERIFY2(rt_->runtime.existingInstance(name)->isVisible() == visible.value(name), name);
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(form_));
        QCOMPARE(rt_->ends, 0);
        QVERIFY(!rt_->runtime.hasEnded());
        QVERIFY(closing.isEmpty());
        QCOMPARE(contentsOf(shown), contents);
        // Picked again, the same window comes back as it was.
        QCOMPARE(rt_->pickMenuItem(item.toUtf8().constData(), window), shown);
        QCOMPARE(rt_->runtime.existingInstance(window), shown);
        QCOMPARE(contentsOf(shown), contents);
        QCOMPARE(rt_->ends, 0);
    }
};

TOLVEK_GUI_TEST_MAIN(TestMainMenu)
#include "tst_main_menu.moc"
