// The main menu window and the navigation it carries: its layout, its menu bar, the focus on "Salir",
// the access letters, and every item showing its window through the default instance.

#include "controls.h"
#include "frm_acceso01.h"
#include "gui_helpers.h"
#include "test_main.h"
#include "windows.h"

#include <QFontInfo>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace {

// Builds a fresh runtime with the windows registered and the main menu shown, and lets each test
// keep it as a local object, so nothing is shared between tests or data rows. The tests trigger
// menu actions by name, take the window that results and click its buttons, then look at
// visibility, the active window or the count in ends. Focus and activation settle in the event
// loop, so tests that send keys to the focused button first wait for the menu to be active.
// Looking a window up with existingInstance() shows whether it was made; window() is for one
// already opened.
struct Program {
    Program() : test(QStringLiteral("Frmacceso01"))
    {
        // Registration comes first because show() finds the window by its class name. The pointer
        // is taken last and is the form just shown.
        shell::registerWindows(test.runtime);
        test.runtime.show("Frmacceso01");
        menu = test.runtime.defaultInstance("Frmacceso01");
    }
    // As this asks for the default instance, a window that was not opened would come back as a
    // hidden form and not as null.
    forms::Form *window(const QString &name) { return test.runtime.defaultInstance(name); }
    testing::TestRuntime test;
    forms::Form *menu = nullptr;
};

} // namespace

class TestMainMenu : public QObject {
    Q_OBJECT

private slots:
    void startsMaximizedWithTheFocusOnSalir()
    {
        Program p;
        QVERIFY(QTest::qWaitForWindowActive(p.menu));
        QCOMPARE(p.menu->windowTitle(), QString("Acceso01"));
        QVERIFY(p.menu->windowState() & Qt::WindowMaximized);
        // The focus may arrive just after activation, so it is polled.
        QTRY_COMPARE(p.menu->focusedControlName(), QString("Command1"));
        // No other window may exist at start-up. existingInstance() is used because
        // defaultInstance() would create the very forms the loop looks for.
        for (const char *other : {"FrmSonometro", "FrmTest02", "FrmTest01", "FrmCamino", "FrmSobreN"})
            QVERIFY2(!p.test.runtime.existingInstance(other), other);
    }

    void layoutSpotChecks()
    {
        Program p;
        auto *salir = p.menu->control<QPushButton>("Command1");
        QCOMPARE(salir->text(), QString("&Salir"));
        QCOMPARE(salir->geometry(), QRect(584, 472, 121, 53));
        QCOMPARE(QFontInfo(salir->font()).family(), QString("Liberation Sans"));
        QCOMPARE(salir->font().pointSizeF(), 36.0);
        // The button is not a default button, so Enter depends on it having the focus, as
        // enterOrSpaceOnTheFocusedSalirEnds tests.
        QVERIFY(!salir->isDefault());

        auto *title = p.menu->control<forms::Label>("Label1");
        QCOMPARE(title->text(), QString::fromUtf8("INICIATIVA LEGISLATIVA CONTRA LA CONTAMINACIÓN ACUSTICA "
                                                  "CAUSANTE DE DAÑOS EN LA SALUD PÚBLICA"));
        QCOMPARE(title->geometry(), QRect(24, 224, 697, 233));
        // The matched family is checked, not the requested one, so a substituted font of another
        // width fails here.
        QCOMPARE(QFontInfo(title->font()).family(), QString("Liberation Sans Narrow"));
        QVERIFY(title->font().bold());
        QCOMPARE(title->palette().color(QPalette::Window), QColor(255, 255, 128));
        QCOMPARE(title->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        QVERIFY(title->hasFixedBorder());
        const QImage drawn = title->grab().toImage();
        // Column 0 at row 100 is on the left edge, about halfway down the 233 px label.
        QCOMPARE(drawn.pixelColor(0, 100), QColor(0, 0, 0)); // the border is black, not the text's red
        QVERIFY(title->alignment() & Qt::AlignHCenter);
        QVERIFY(title->wordWrap());

        QWidget *sign = p.menu->control("Image2");
        QCOMPARE(sign->geometry(), QRect(224, 0, 281, 217));
        // Salir is the only control in the tab chain, so Tab has nowhere else to take the focus.
        QCOMPARE(p.menu->tabChain().size(), 1);
        // The window is maximized, so its present size says nothing about the design; the stored
        // size does. Salir ends at (705, 525) and the title at x 721, both inside 755 x 546.
        QCOMPARE(p.menu->storedClientSize(), QSize(755, 546));
    }

    void menuBarHasItsMenusAndItemsInOrder()
    {
        Program p;
        QStringList seen;
        // Each menu becomes one string, such as "&Test: &Ciudadano, &Salud", so a single
        // comparison checks captions, access letters and order together. A top-level action
        // without a menu would break the inner loop.
        for (QAction *top : p.menu->menuBar()->actions()) {
            QStringList items;
            for (QAction *item : top->menu()->actions()) {
                items << item->text();
                // The items have no shortcut keys; from the keyboard they are reached by access
                // letters.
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
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("maximized");
        QTest::newRow("Sonómetro") << "MnuequipoSon" << "FrmSonometro" << QString::fromUtf8("Sonómetro") << true;
        QTest::newRow("Ciudadano") << "MnuTestCiud" << "FrmTest02" << "Test02" << true;
        QTest::newRow("Salud") << "MnuTestSalud" << "FrmTest01" << "Test01" << true;
        QTest::newRow("Legal") << "MnuSolLegal" << "FrmCamino" << "Test02" << true;
        // The about box is the one row that does not open maximized.
        QTest::newRow("Sobre nosotros") << "MnuAyudaSN" << "FrmSobreN" << "Form1" << false;
    }
    void eachItemShowsItsWindow()
    {
        QFETCH(QString, item);
        QFETCH(QString, window);
        QFETCH(QString, caption);
        QFETCH(bool, maximized);
        Program p;
        p.menu->menuItem(item.toUtf8().constData())->trigger();
        // The lookup creates nothing, so a non-null result proves that the menu item made the
        // window.
        forms::Form *shown = p.test.runtime.existingInstance(window);
        QVERIFY(shown);
        QVERIFY(QTest::qWaitForWindowActive(shown));
        QCOMPARE(shown->windowTitle(), caption);
        // The state is a set of flags, so the maximized bit is picked out and turned into a bool
        // for the comparison.
        QCOMPARE(bool(shown->windowState() & Qt::WindowMaximized), maximized);
        QVERIFY(p.menu->isVisible());
        // Picking it again brings the same window to the front.
        p.menu->activateWindow();
        p.menu->menuItem(item.toUtf8().constData())->trigger();
        // The same pointer shows that the second pick did not make another form.
        QCOMPARE(p.test.runtime.existingInstance(window), shown);
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(shown));
    }

    void enterOrSpaceOnTheFocusedSalirEnds_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    void enterOrSpaceOnTheFocusedSalirEnds()
    {
        QFETCH(int, key);
        Program p;
        QVERIFY(QTest::qWaitForWindowActive(p.menu));
        QTRY_COMPARE(p.menu->focusedControlName(), QString("Command1"));
        // focusWidget() is null while no window of the program is active, so both waits above must
        // pass before the key is sent.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QTRY_COMPARE(p.test.ends, 1);
    }

    void altSOpensTheSolucionMenuAndEndsNothing()
    {
        Program p;
        QVERIFY(QTest::qWaitForWindowActive(p.menu));
        QTRY_COMPARE(p.menu->focusedControlName(), QString("Command1"));
        // Alt+S is claimed twice, by the menu "&Solución" and by the button "&Salir". The menu
        // must win, or the key would end the program.
        QTest::keyClick(p.menu, Qt::Key_S, Qt::AltModifier);
        QMenu *solucion = p.menu->menuItem("MnuSol")->menu();
        QTRY_VERIFY(solucion->isVisible());
        // Without this pause the count below could be read before a late click arrives, and the
        // test would pass wrongly.
        QTest::qWait(300); // a mnemonic click would land by now
        QCOMPARE(p.test.ends, 0);
        // Escape goes to the popup itself, since it takes the keyboard while open.
        QTest::keyClick(solucion, Qt::Key_Escape);
        QTRY_VERIFY(!solucion->isVisible());
        QCOMPARE(p.test.ends, 0);
        // The caption keeps its ampersand, so the menu's precedence is not gained by removing the
        // button's access letter.
        QCOMPARE(p.menu->control<QPushButton>("Command1")->text(), QString("&Salir"));
    }

    void principalOnOneWindowHidesOnlyThatOne()
    {
        Program p;
        p.menu->menuItem("MnuequipoSon")->trigger();
        // The menu is brought forward between the picks, as a user would have to do to reach it
        // behind the first window.
        p.menu->activateWindow();
        p.menu->menuItem("MnuTestSalud")->trigger();
        forms::Form *sonometro = p.window("FrmSonometro");
        forms::Form *salud = p.window("FrmTest01");
        QVERIFY(sonometro->isVisible() && salud->isVisible());
        QTest::mouseClick(sonometro->control("CmdPrincipal"), Qt::LeftButton);
        QVERIFY(!sonometro->isVisible());
        QVERIFY(salud->isVisible());
        // The menu becomes active although the other window is still open.
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(p.menu));
    }

    void salirOnEveryWindowEnds_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("button");
        // The button names follow no common scheme across the windows, so each row gives its own.
        QTest::newRow("Sonómetro") << "MnuequipoSon" << "FrmSonometro" << "CmdSalir";
        QTest::newRow("Ciudadano") << "MnuTestCiud" << "FrmTest02" << "CmdSalir02";
        QTest::newRow("Salud") << "MnuTestSalud" << "FrmTest01" << "CmdSalir";
        QTest::newRow("Legal") << "MnuSolLegal" << "FrmCamino" << "CmdSalir";
        QTest::newRow("Sobre nosotros") << "MnuAyudaSN" << "FrmSobreN" << "Command2";
    }
    void salirOnEveryWindowEnds()
    {
        QFETCH(QString, item);
        QFETCH(QString, window);
        QFETCH(QString, button);
        Program p;
        p.menu->menuItem(item.toUtf8().constData())->trigger();
        // The mouse event is sent straight to the button, so this test need not wait for the
        // window to be active.
        QTest::mouseClick(p.window(window)->control(button.toUtf8().constData()), Qt::LeftButton);
        QCOMPARE(p.test.ends, 1);
    }

    void principalOnEveryWindowReturnsToTheMenu_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("button");
        QTest::newRow("Sonómetro") << "MnuequipoSon" << "FrmSonometro" << "CmdPrincipal";
        // Command1 is the way back to the menu in three of these windows, while on the main menu
        // the same name belongs to Salir, so a button's role cannot be read from its name.
        QTest::newRow("Ciudadano") << "MnuTestCiud" << "FrmTest02" << "Command1";
        QTest::newRow("Salud") << "MnuTestSalud" << "FrmTest01" << "Command1";
        QTest::newRow("Legal") << "MnuSolLegal" << "FrmCamino" << "CmdPrincipal";
        QTest::newRow("Sobre nosotros") << "MnuAyudaSN" << "FrmSobreN" << "Command1";
    }
    void principalOnEveryWindowReturnsToTheMenu()
    {
        QFETCH(QString, item);
        QFETCH(QString, window);
        QFETCH(QString, button);
        Program p;
        p.menu->menuItem(item.toUtf8().constData())->trigger();
        forms::Form *shown = p.window(window);
        // The window must be active before the click; otherwise the menu might still be the active
        // window and the check below would pass without any return.
        QVERIFY(QTest::qWaitForWindowActive(shown));
        QTest::mouseClick(shown->control(button.toUtf8().constData()), Qt::LeftButton);
        QVERIFY(!shown->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(p.menu));
        // Going back to the menu hides the window and must leave the end count at zero.
        QCOMPARE(p.test.ends, 0);
    }
};

TOLVEK_GUI_TEST_MAIN(TestMainMenu)
#include "tst_main_menu.moc"
