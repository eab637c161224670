// The legal-initiative window and the about box: their layouts, pictures, first show, a second pick from
// the main menu and resizing, driven as a user would on the offscreen platform.
#include "controls.h"
#include "form.h"
#include "gui_helpers.h"
#include "test_main.h"
#include "windows.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>

using forms::Form;

// Opens FrmCamino and FrmSobreN through main-menu picks and compares what the live widgets report,
// and in places the pixels of a grab, with literal expected values. Qt Test calls init() before
// and cleanup() after each test call, and a data row counts as one call, so a row does not depend
// on what an earlier one did to a window. A function ending in _data fills a table, and its
// namesake without the suffix fetches the columns by name and runs once per row. The rows name
// windows and controls by string, which open() and Form::control() turn into widgets. The shared
// state is rt_, whose runtime also hands out forms without a menu pick.
class TestInfoWindows : public QObject, public testing::WindowFixture {
    Q_OBJECT

    Form *openCamino() { return rt_->pickMenuItem("MnuSolLegal", QStringLiteral("FrmCamino")); }
    // Like openCamino(), this goes through the menu item, so a test also covers the path from the
    // menu to the window. Callers check the result with QVERIFY before using it.
    Form *openSobreN() { return rt_->pickMenuItem("MnuAyudaSN", QStringLiteral("FrmSobreN")); }
    Form *open(const QString &windowClass)
    {
        // Any name other than "FrmCamino" opens FrmSobreN, so rows for a third window would need a
        // branch of their own here.
        return windowClass == QLatin1String("FrmCamino") ? openCamino() : openSobreN();
    }

    static QStringList names(const QList<QWidget *> &widgets)
    {
        // The order of the list is kept, which lets the tab chain be compared with a plain list of
        // names.
        QStringList result;
        for (const QWidget *widget : widgets)
            result.append(widget->objectName());
        return result;
    }

private slots:
    // If this QVERIFY fails, Qt Test skips the test function, so the tests can rely on the main
    // menu Frmacceso01 being up.
    void init() { QVERIFY(showFresh(shell::registerWindows, QStringLiteral("Frmacceso01"))); }
    void cleanup() { dropWindows(); }

    void controlGeometry_data()
    {
        // clang-format off
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QRect>("geometry");
        // Rectangles are x, y, width, height within the parent: this one covers columns 696 to 784
        // and rows 80 to 104.
        QTest::newRow("camino principal") << "FrmCamino" << "CmdPrincipal" << QRect(696, 80, 89, 25);
        QTest::newRow("camino salir") << "FrmCamino" << "CmdSalir" << QRect(696, 48, 73, 25);
        QTest::newRow("camino flowchart") << "FrmCamino" << "Image1" << QRect(8, 96, 769, 409);
        QTest::newRow("camino title") << "FrmCamino" << "Label1" << QRect(88, 8, 599, 48);
        QTest::newRow("sobren salir") << "FrmSobreN" << "Command2" << QRect(232, 144, 49, 25);
        QTest::newRow("sobren principal") << "FrmSobreN" << "Command1" << QRect(224, 112, 65, 25);
        QTest::newRow("sobren emblem") << "FrmSobreN" << "Image1" << QRect(8, 16, 121, 65);
        QTest::newRow("sobren version") << "FrmSobreN" << "Label3" << QRect(160, 80, 89, 17);
        QTest::newRow("sobren name") << "FrmSobreN" << "Label1" << QRect(136, 16, 185, 65);
        // clang-format on
    }
    void controlGeometry()
    {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(QRect, geometry);
        Form *form = open(window);
        QVERIFY(form);
        // control() takes a C string, hence the Latin-1 conversion; the temporary byte array lives
        // until the end of the full expression, so its pointer stays valid during the call.
        QCOMPARE(form->control(control.toLatin1().constData())->geometry(), geometry);
    }

    void captionsAndFonts_data()
    {
        // clang-format off
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<double>("points");
        QTest::addColumn<bool>("bold");
        // The expected text keeps the "&", because a button's text() returns the mnemonic marker
        // too. The sizes are written 12.0, not 12, since Qt Test demands that a value have exactly
        // its column's type.
        QTest::newRow("camino principal") << "FrmCamino" << "CmdPrincipal" << "&Principal" << 12.0 << false;
        QTest::newRow("camino salir") << "FrmCamino" << "CmdSalir" << "&Salir" << 12.0 << false;
        QTest::newRow("camino title")
            << "FrmCamino" << "Label1"
            << QString::fromUtf8("INICIATIVA LEGISLATIVA CONTRA LA CONTAMINACIÓN ACÚSTICA CAUSAL DE DAÑO A LA SALUD PÚBLICA")
            << 12.0 << true;
        QTest::newRow("sobren salir") << "FrmSobreN" << "Command2" << "&Salir" << 8.25 << false;
        QTest::newRow("sobren principal") << "FrmSobreN" << "Command1" << "&Principal" << 8.25 << false;
        QTest::newRow("sobren version") << "FrmSobreN" << "Label3" << QString::fromUtf8("Versión: 1.2") << 8.25 << false;
        QTest::newRow("sobren name") << "FrmSobreN" << "Label1" << QString::fromUtf8("PROGRAMA CONTAMINACIÓN ACÚSTICA")
                                     << 12.0 << true;
        // clang-format on
    }
    void captionsAndFonts()
    {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(QString, caption);
        QFETCH(double, points);
        QFETCH(bool, bold);
        Form *form = open(window);
        QVERIFY(form);
        QWidget *widget = form->control(control.toLatin1().constData());
        // Buttons and labels have no common text() in QWidget, so the caption is read through the
        // concrete type. Whatever is not a push button is taken to be a label; a row for another
        // kind of control needs its own branch.
        if (auto *button = qobject_cast<QPushButton *>(widget))
            QCOMPARE(button->text(), caption);
        else
            QCOMPARE(qobject_cast<QLabel *>(widget)->text(), caption);
        // QFontInfo tells which family was really matched, while QFont would only repeat the one
        // asked for. A missing font that gets replaced is therefore noticed here.
        QCOMPARE(QFontInfo(widget->font()).family(), QStringLiteral("Liberation Sans"));
        // pointSizeF() is -1 for a font sized in pixels, so this also requires the size to be set
        // in points.
        QCOMPARE(widget->font().pointSizeF(), points);
        QCOMPARE(widget->font().bold(), bold);
    }

    void titlesAreCentredAndWrapInsideTheirLabels_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("camino") << "FrmCamino";
        QTest::newRow("sobren") << "FrmSobreN";
    }
    void titlesAreCentredAndWrapInsideTheirLabels()
    {
        QFETCH(QString, window);
        Form *form = open(window);
        QVERIFY(form);
        auto *label = form->control<QLabel>("Label1");
        // alignment() combines horizontal and vertical flags, so the one bit is tested instead of
        // comparing the whole value.
        QVERIFY(label->alignment() & Qt::AlignHCenter);
        // This comes before the height check because heightForWidth() gives a meaningful height
        // only for a wrapping label; otherwise it can return -1, which would pass the comparison
        // below.
        QVERIFY(label->wordWrap());
        // Wrapped, every line of the title stands inside the label.
        QVERIFY2(label->heightForWidth(label->width()) <= label->height(),
                 qPrintable(QStringLiteral("needs %1 px").arg(label->heightForWidth(label->width()))));
    }

    void caminoTitleColours()
    {
        Form *form = openCamino();
        QVERIFY(form);
        auto *label = form->control<QLabel>("Label1");
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        // The expected colour is taken from the application palette, so the test follows the
        // palette in use and not a fixed grey.
        QCOMPARE(label->palette().color(QPalette::Window), QApplication::palette().color(QPalette::Midlight));
        // Without this flag a child label does not fill itself with its Window colour, and the
        // palette entry alone would change nothing on screen.
        QVERIFY(label->autoFillBackground());
        // The grabbed label shows its 3D-light background in a corner, where no text stands.
        const QImage shot = label->grab().toImage();
        // rgb() reduces both colours to 8 bits a channel with opaque alpha, so only the visible
        // red, green and blue are compared.
        QCOMPARE(shot.pixelColor(1, 1).rgb(), QApplication::palette().color(QPalette::Midlight).rgb());
    }

    void versionLabelIsLeftAligned()
    {
        Form *form = openSobreN();
        QVERIFY(form);
        QVERIFY(form->control<QLabel>("Label3")->alignment() & Qt::AlignLeft);
    }

    void ruleRunsPastTheClientWidth()
    {
        Form *form = openSobreN();
        QVERIFY(form);
        auto *line = form->control<forms::LineControl>("Line1");
        QCOMPARE(line->from(), QPoint(0, 104));
        QCOMPARE(line->to(), QPoint(328, 104));
        QCOMPARE(line->color(), QColor(Qt::black));
        // A width of 326 means columns 0 to 325, so a line ending at 328 is cut off by the
        // surface's edge. The pixel checks below depend on this width: 325 is the last column.
        QCOMPARE(form->surface()->width(), 326);
        // The rule is drawn right up to the client area's right edge, in black.
        const QImage shot = form->surface()->grab().toImage();
        QCOMPARE(shot.pixelColor(0, 104), QColor(Qt::black));
        QCOMPARE(shot.pixelColor(325, 104), QColor(Qt::black));
        // Two rows below the line the same column must not be black, which rules out a black edge
        // or area passing for the line.
        QVERIFY(shot.pixelColor(325, 106) != QColor(Qt::black));
    }

    void windowsAtFirstShow_data()
    {
        // clang-format off
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("maximized");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QStringList>("tabOrder");
        // The focus column names the first entry of the tab order; the Tab steps in the test start
        // from there.
        QTest::newRow("camino") << "FrmCamino" << "Test02" << true << "CmdSalir"
                                << QStringList{"CmdSalir", "CmdPrincipal"};
        QTest::newRow("sobren") << "FrmSobreN" << "Form1" << false << "Command1"
                                << QStringList{"Command1", "Command2"};
        // clang-format on
    }
    void windowsAtFirstShow()
    {
        QFETCH(QString, window);
        QFETCH(QString, caption);
        QFETCH(bool, maximized);
        QFETCH(QString, focus);
        QFETCH(QStringList, tabOrder);
        Form *form = open(window);
        QVERIFY(form);
        QCOMPARE(form->windowTitle(), caption);
        QCOMPARE(form->isMaximized(), maximized);
        QCOMPARE(form->isMinimized(), false);
        QCOMPARE(form->focusedControlName(), focus);
        // Compared before any key is sent, so a wrong chain is reported as a list and not as a
        // puzzling focus change.
        QCOMPARE(names(form->tabChain()), tabOrder);
        // Tab walks the buttons in that order and comes round again.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(form->focusedControlName(), tabOrder.at(1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // The order has two entries, so the second Tab must wrap: for FrmCamino, CmdSalir, then
        // CmdPrincipal, then CmdSalir again.
        QCOMPARE(form->focusedControlName(), tabOrder.at(0));
        QVERIFY(form->menuBar()->actions().isEmpty());
    }

    void aboutBoxOpensAtItsStoredPlaceAndSize()
    {
        Form *form = openSobreN();
        QVERIFY(form);
        // geometry() leaves out the window frame, so (17, 43) is the top left of the client area
        // and 326 x 225 its size.
        QCOMPARE(form->geometry(), QRect(17, 43, 326, 225));
    }

    void buttonsAreDrawnAbovePictureAndLabels_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<QString>("topmost");
        // Where "Principal" reaches down over the flowchart's top right corner.
        QTest::newRow("camino principal over flowchart") << "FrmCamino" << QPoint(720, 100) << "CmdPrincipal";
        // A point well away from the buttons, showing that the picture itself is found where
        // nothing covers it.
        QTest::newRow("camino flowchart") << "FrmCamino" << QPoint(400, 300) << "Image1";
        QTest::newRow("sobren principal") << "FrmSobreN" << QPoint(230, 120) << "Command1";
    }
    void buttonsAreDrawnAbovePictureAndLabels()
    {
        QFETCH(QString, window);
        QFETCH(QPoint, point);
        QFETCH(QString, topmost);
        Form *form = open(window);
        QVERIFY(form);
        // childAt() returns the deepest visible child at the point, which may be a widget nested
        // inside a control. The loop below climbs until it reaches a direct child of the surface,
        // whose object name is the control's name.
        QWidget *hit = form->surface()->childAt(point);
        QVERIFY(hit);
        while (hit->parentWidget() != form->surface())
            hit = hit->parentWidget();
        QCOMPARE(hit->objectName(), topmost);
    }

    void pictures_data()
    {
        // clang-format off
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("ownSize");
        // This is the size of the picture file, not of the control: 3527 x 1805 is shown in a
        // control of 769 x 409.
        QTest::newRow("flowchart") << "FrmCamino" << ":/shell/flowchart.gif" << QSize(3527, 1805);
        QTest::newRow("emblem") << "FrmSobreN" << ":/shell/emblem.gif" << QSize(346, 201);
        // clang-format on
    }
    void pictures()
    {
        QFETCH(QString, window);
        QFETCH(QString, path);
        QFETCH(QSize, ownSize);
        Form *form = open(window);
        QVERIFY(form);
        auto *image = form->control<forms::ImageBox>("Image1");
        QCOMPARE(image->picturePath(), path);
        QVERIFY(image->stretch());
        QVERIFY(!image->hasBorder());
        // Must stay the file's own size although the picture is stretched.
        QCOMPARE(image->pictureSize(), ownSize);
        // Its top left corner is transparent: the window's background shows through.
        const QImage shot = form->surface()->grab().toImage();
        // For FrmCamino this is (8, 96) + (1, 1) = (9, 97), in the coordinates of the grabbed
        // surface.
        const QPoint corner = image->geometry().topLeft() + QPoint(1, 1);
        QCOMPARE(shot.pixelColor(corner), form->surface()->palette().color(QPalette::Window));
    }

    void flowchartIsStretchedToItsControl()
    {
        Form *form = openCamino();
        QVERIFY(form);
        const QImage shot = form->surface()->grab().toImage();
        // The "ES VIABLE?" diamond lies at (1700, 800) of the picture's own 3527 x 1805 pixels; stretched to
        // 769 x 409 it lands at (370, 181) of the control, which stands at (8, 96).
        const QColor diamond = shot.pixelColor(8 + 370, 96 + 181);
        // The bounds accept a range of yellows, since smooth scaling can blend neighbouring
        // pixels; an exact colour would be brittle.
        QVERIFY2(diamond.red() > 230 && diamond.green() > 200 && diamond.blue() < 90, qPrintable(diamond.name()));
        // The right half's omega connector, (2230, 200) in the picture, is red: (486, 45) in the control.
        const QColor omega = shot.pixelColor(8 + 486 - 12, 96 + 45);
        // The sample lies 12 pixels left of the computed point, at (482, 141) on the surface.
        QVERIFY2(omega.red() > 180 && omega.green() < 40 && omega.blue() < 40, qPrintable(omega.name()));
    }

    void flowchartIsDecodedOnlyWhenFirstPainted()
    {
        // Fetched from the runtime and not through the menu, so the image can be examined before
        // the window is shown and painted.
        Form *form = rt_->runtime.defaultInstance(QStringLiteral("FrmCamino"));
        QVERIFY(!form->control<forms::ImageBox>("Image1")->isDecoded());
        form = openCamino();
        QVERIFY(form);
        // Painting happens once events are processed, so the state is polled instead of being read
        // straight after the pick.
        QTRY_VERIFY(form->control<forms::ImageBox>("Image1")->isDecoded());
    }

    // The build scales the flowchart to Image1 beforehand; the copy must match the size the control really
    // has, at each device pixel ratio the build prepares, and be the very scaling the control would make.
    void flowchartHasACopyScaledToItsControl_data()
    {
        // The ratio merely multiplies the target size in the test; the screen's own ratio is not
        // changed. The rows write qreal(1) because a plain 1 would be an int and not match the
        // column.
        QTest::addColumn<qreal>("dpr");
        QTest::newRow("device pixel ratio 1") << qreal(1);
        QTest::newRow("device pixel ratio 2") << qreal(2);
    }
    void flowchartHasACopyScaledToItsControl()
    {
        QFETCH(qreal, dpr);
        Form *form = openCamino();
        QVERIFY(form);
        auto *image = form->control<forms::ImageBox>("Image1");
        QVERIFY(!image->hasBorder()); // the picture fills the whole control
        // With a control of 769 x 409, ratio 1 gives 769 x 409 and ratio 2 gives 1538 x 818. A
        // change to Image1's geometry therefore changes the copy's expected name as well.
        const QSize target = image->size() * dpr;
        const QString copyPath =
            QStringLiteral(":/shell/flowchart.gif@%1x%2.png").arg(target.width()).arg(target.height());
        QVERIFY2(QFile::exists(copyPath), qPrintable(copyPath));
        const QImage copy(copyPath);
        // An image that fails to load has size 0 x 0, so it is caught here before the pixels are
        // compared.
        QCOMPARE(copy.size(), target);
        const QImage scaled = QImage(QStringLiteral(":/shell/flowchart.gif"))
                                  .scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // QImage treats images of different formats as unequal, so both are brought to one format
        // first. After that the match must be exact, pixel for pixel.
        QVERIFY(copy.convertToFormat(QImage::Format_ARGB32) == scaled.convertToFormat(QImage::Format_ARGB32));
    }

    void pickingAgainOnlyBringsTheWindowToTheFront_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("maximized");
        QTest::addColumn<QString>("focusAfterTab");
        // The expected focus is the second button in the tab order, not the one focused at first
        // show, so a window that was set up anew would be told apart from one merely raised.
        QTest::newRow("camino") << "FrmCamino" << true << "CmdPrincipal";
        QTest::newRow("sobren") << "FrmSobreN" << false << "Command2";
    }
    void pickingAgainOnlyBringsTheWindowToTheFront()
    {
        QFETCH(QString, window);
        QFETCH(bool, maximized);
        QFETCH(QString, focusAfterTab);
        Form *form = open(window);
        QVERIFY(form);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(form->focusedControlName(), focusAfterTab);
        // Taken before the menu comes forward, to prove later that the second pick neither moved
        // nor resized the window.
        const QRect place = form->geometry();

        Form *menu = rt_->runtime.existingInstance(QStringLiteral("Frmacceso01"));
        menu->activateWindow();
        menu->raise();
        // Activation is asynchronous. Without waiting, the form might still be the active window,
        // and the check after the second pick would prove nothing.
        QVERIFY(QTest::qWaitForWindowActive(menu));

        // Compares pointers: the second pick must return the very same form.
        QCOMPARE(open(window), form);
        QCOMPARE(QApplication::activeWindow(), form);
        QVERIFY(menu->isVisible());
        QCOMPARE(form->isMaximized(), maximized);
        QCOMPARE(form->geometry(), place);
        QCOMPARE(form->focusedControlName(), focusAfterTab);
        int windowsOfClass = 0;
        // topLevelWidgets() includes hidden windows, so a second instance that was created but not
        // shown is counted too.
        for (QWidget *top : QApplication::topLevelWidgets())
            windowsOfClass += top->objectName() == window ? 1 : 0;
        QCOMPARE(windowsOfClass, 1);
        QCOMPARE(rt_->ends, 0);
    }

    void resizingMovesNothing_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QSize>("size");
        // Smaller than the positions of the controls: CmdSalir starts at column 696, so it ends up
        // wholly outside a window 300 wide and must still keep its place.
        QTest::newRow("camino small") << "FrmCamino" << QSize(300, 200);
        QTest::newRow("camino large") << "FrmCamino" << QSize(1100, 800);
        QTest::newRow("sobren small") << "FrmSobreN" << QSize(150, 90);
        QTest::newRow("sobren large") << "FrmSobreN" << QSize(700, 500);
    }
    void resizingMovesNothing()
    {
        QFETCH(QString, window);
        QFETCH(QSize, size);
        Form *form = open(window);
        QVERIFY(form);
        // Keyed by control name, so the state after the resize is compared control by control,
        // whatever order the names come in.
        QHash<QString, QRect> before;
        QHash<QString, QFont> fonts;
        for (const QString &name : form->controlNames()) {
            before.insert(name, form->control(name.toLatin1().constData())->geometry());
            fonts.insert(name, form->control(name.toLatin1().constData())->font());
        }
        // FrmCamino opens maximized, so it is returned to the normal state before being given a
        // size of its own.
        form->showNormal();
        form->resize(size);
        // The window system may apply the size later, so it is polled; comparing controls earlier
        // could pass before any resize had taken place.
        QTRY_COMPARE(form->size(), size);
        // The surface fills the whole form, so the resize has really reached the parent of the
        // controls.
        QCOMPARE(form->surface()->size(), size);
        for (const QString &name : form->controlNames()) {
            QCOMPARE(form->control(name.toLatin1().constData())->geometry(), before.value(name));
            QCOMPARE(form->control(name.toLatin1().constData())->font(), fonts.value(name));
        }
    }
};

TOLVEK_GUI_TEST_MAIN(TestInfoWindows)
#include "tst_info_windows.moc"
