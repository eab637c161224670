// The health-effects test window, driven through its real widgets on the offscreen platform.
#include "controls.h"
#include "frm_test01.h"
#include "gui_helpers.h"
#include "test_main.h"

#include <QApplication>
#include <QFontInfo>
#include <QScrollBar>
#include <QTest>

#include <cstdlib>
#include <memory>

using questionnaires::FrmTest01;

namespace {

// The whole verdict when no answer scores symptom points and no box is ticked: the symptom part is
// left out and the awareness part stands alone. Other tests append it to a symptom part, which
// comes first in the text. Comparisons are exact, so the blank before the first CR LF belongs to
// the expected text.
const QString kPesimoOnly = QStringLiteral("Ud. es una persona que NO esta enterado/a de los \r\n"
                                           "problemas de salud.\r\n"
                                           "Ud. recibe una calificación de PESIMO!\r\n");

// The fifteen boxes whose ticks make up the awareness count, in name order, which is not the tab
// order. The loops rely on the list being complete: a missing name would go unchecked after a
// reset and would leave twoClicksGiveOneVerdict one tick short of LO MEJOR.
const char *const kHarms[] = {"Chk01", "Chk02", "Chk03", "Chk04", "Chk05", "Chk06", "Chk07", "Chk08",
                              "Chk09", "Chk10", "Chk11", "Chk12", "Chk13", "Chk14", "Chk15"};

} // namespace

// QObject has to stay the first base, because moc requires that of a class with several bases.
// QtTest runs the private slots in declaration order, treats init and cleanup as hooks around
// them, and uses a slot ending in _data to supply rows to the slot of the same name.
class TestFrmTest01 : public QObject, public testing::WindowFixture {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void firstShow();
    void layoutSpotChecks();
    void pictureBeneathTheControls();
    void frameCoversThePhotographsLeftStrip_data();
    void frameCoversThePhotographsLeftStrip();
    void restoredClientArea();
    void tabOrder();
    void resultadoAfterNuevo();
    void nuevoClearsEverything();
    void changesWaitForTheNextClick();
    void twoClicksGiveOneVerdict();
    void hideAndShowKeepsEverything();
    void greyBoxIsNotTicked();
    void typedAnswers_data();
    void typedAnswers();
    void pickedAnswers();
    void workedExampleThroughTheWindow();
};

// QtTest calls this before a test function and again for each data row, and the tests count on the
// starting state that firstShow describes. If the check fails, the test function is skipped, so it
// does not run without its window.
void TestFrmTest01::init()
{
    QVERIFY(showFresh(
        [](forms::Runtime &runtime) {
            testing::registerMenuStandIn(runtime);
            // The name registered here has to be the one passed as the last argument of showFresh,
            // hence the shared constant.
            runtime.registerClass(FrmTest01::kClassName, [] { return new FrmTest01; });
        },
        FrmTest01::kClassName));
}

// Runs after a test function even when one of its checks failed, since a failed check merely
// returns early from that function.
void TestFrmTest01::cleanup() { dropWindows(); }

void TestFrmTest01::firstShow()
{
    QVERIFY(form_->isMaximized());
    QCOMPARE(form_->windowTitle(), QStringLiteral("Test01"));
    // The prompt is not among the list items compared further down; it is only the text of the
    // box. It counts 0 points, so an unanswered question adds nothing to the symptoms.
    QCOMPARE(form_->text("Cboescucha"), QStringLiteral("Seleccione"));
    QCOMPARE(form_->text("Cboafectada"), QStringLiteral("Seleccione"));
    QCOMPARE(form_->text("CboMal"), QStringLiteral("Seleccione"));
    for (const char *harm : kHarms)
        QCOMPARE(form_->checkValue(harm), 0);
    QCOMPARE(form_->text("TxtResultado02"), QString());
    QCOMPARE(form_->focusedControlName(), QStringLiteral("Cboescucha"));

    // Order matters in this comparison. The points fall down this list from 4 to 0, while in the
    // frequency list they rise from 0 for Nunca to 5 for Siempre. Row number and points therefore
    // differ here: "3 días" stands at index 1 and is worth 3.
    QCOMPARE(form_->control<forms::ComboBox>("Cboescucha")->listItems(),
             QStringList({"Más de 4 días", "3 días", "2 días", "1 día", "Ningún día"}));
    const QStringList frequency = {"Nunca", "Rara vez", "Ocasionalmente", "Frecuentemente", "Muy seguido", "Siempre"};
    QCOMPARE(form_->control<forms::ComboBox>("Cboafectada")->listItems(), frequency);
    QCOMPARE(form_->control<forms::ComboBox>("CboMal")->listItems(), frequency);
}

void TestFrmTest01::layoutSpotChecks()
{
    // 15 twips a pixel at 96 dpi; a control in a frame is placed from the frame's corner.
    QWidget *combo = form_->control<QComboBox>("Cboescucha");
    // The parent is checked along with the geometry because the rectangle is relative to it: the
    // same numbers in another frame would be another place in the window. The left edge of 8
    // pixels corresponds to 120 twips.
    QCOMPARE(combo->parentWidget()->objectName(), QStringLiteral("Frame6"));
    QCOMPARE(combo->geometry(), QRect(8, 112, 177, 30));
    QCOMPARE(form_->control<QComboBox>("CboMal")->parentWidget()->objectName(), QStringLiteral("Frame9"));
    QCOMPARE(form_->control<QComboBox>("Cboafectada")->parentWidget()->objectName(), QStringLiteral("Frame8"));
    QCOMPARE(form_->control<QWidget>("Frame1")->geometry(), QRect(488, 40, 297, 505));
    QCOMPARE(form_->control<QCheckBox>("Chk13")->parentWidget()->objectName(), QStringLiteral("Frame1"));
    QCOMPARE(form_->control<QCheckBox>("Chk13")->geometry(), QRect(8, 416, 265, 17));
    QCOMPARE(form_->control<QWidget>("TxtResultado02")->geometry(), QRect(232, 264, 249, 113));
    QCOMPARE(form_->control<QPushButton>("CmdResultado02")->text(), QStringLiteral("&Resultado"));
    QCOMPARE(form_->control<QPushButton>("CmdImp01")->text(), QStringLiteral("&Imprime"));
    QCOMPARE(form_->control<QPushButton>("CmdNuevo")->geometry(), QRect(240, 504, 73, 25));
    QCOMPARE(form_->control<QWidget>("Frame6")->property("title").toString(), QString());

    // QFontInfo reports the family that was actually resolved, not the one requested, so the
    // family checks need a machine where Liberation Sans is found. The point sizes are read from
    // the QFont itself and are the requested ones.
    const QFont check = form_->control<QCheckBox>("Chk07")->font();
    QCOMPARE(QFontInfo(check).family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(check.pointSizeF(), 12.75);
    QVERIFY(check.bold());
    // The fractional sizes are whole pixels at 96 dpi: 14.25 points make 19 pixels, 12.75 make 17
    // and 15.75 make 21. Rounding them to whole points would change the text size.
    QCOMPARE(form_->control<QWidget>("Label9")->font().pointSizeF(), 14.25);
    QVERIFY(!form_->control<QWidget>("Label9")->font().bold());
    QCOMPARE(form_->control<QWidget>("Label3")->font().pointSizeF(), 15.75);
    QCOMPARE(QFontInfo(form_->control<QWidget>("Label2")->font()).family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(form_->control<QWidget>("Label2")->font().pointSizeF(), 24.0);
    QCOMPARE(form_->control<QPushButton>("CmdSalir")->font().pointSizeF(), 13.5);

    auto *title = form_->control<QLabel>("Label2");
    QCOMPARE(title->text(), QStringLiteral("TEST DE LOS EFECTOS EN LA SALUD"));
    QCOMPARE(title->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    // Only the horizontal flag is tested, so the vertical alignment may change without failing
    // here.
    QVERIFY(title->alignment() & Qt::AlignHCenter);
    QCOMPARE(form_->control<QLabel>("Label1")->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    auto *rating = form_->control<QLabel>("Label3");
    QVERIFY(rating->autoFillBackground());
    // The expected colour is read from the application palette at run time, so the check follows
    // the platform's tooltip colour and does not depend on a fixed value.
    QCOMPARE(rating->palette().color(QPalette::Window), QApplication::palette().color(QPalette::ToolTipBase));

    auto *verdict = form_->control<forms::MultiLineTextBox>("TxtResultado02");
    // Locked means the user cannot edit the verdict, yet the box still takes the focus, as
    // tabOrder shows.
    QVERIFY(verdict->isLocked());
    QCOMPARE(verdict->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(verdict->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // Wrapping at the widget's width goes with the missing horizontal bar: without it, a line
    // wider than the box could not be read in full.
    QCOMPARE(verdict->lineWrapMode(), QPlainTextEdit::WidgetWidth);

    // This control has a place on the form but is not shown, which is why restoredClientArea has
    // to pass over it.
    QWidget *dialog = form_->control<forms::CommonDialog>("CommonDialog1");
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->pos(), QPoint(96, 472));
}

void TestFrmTest01::pictureBeneathTheControls()
{
    auto *picture = form_->control<forms::ImageBox>("Image2");
    QVERIFY(picture->stretch());
    // Stretching does not keep the proportions: 140 by 160 pixels become 289 by 313, a factor of
    // about 2.06 across and 1.96 down.
    QCOMPARE(picture->geometry(), QRect(200, 224, 289, 313));
    QCOMPARE(picture->pictureSize(), QSize(140, 160));
    // A picture that accepted the focus could add a stop to the walk in tabOrder.
    QCOMPARE(picture->focusPolicy(), Qt::NoFocus);

    // Children later in the list are drawn above earlier ones.
    const QObjectList order = form_->surface()->children();
    // indexOf gives -1 for a widget that is not a direct child of the surface. A control from the
    // list below that was moved into a frame would thus fail the comparison as well, not just one
    // stacked too low.
    const qsizetype image = order.indexOf(picture);
    for (const char *above : {"Label3", "TxtResultado02", "CmdResultado02", "CmdImp01", "CmdNuevo", "Command1",
                              "CmdSalir", "Frame9", "Frame6", "Frame1"})
        QVERIFY2(order.indexOf(form_->control<QWidget>(above)) > image, above);

    // The label paints its own background over the photograph.
    form_->grab();
    QWidget *label = form_->control<QWidget>("Label3");
    // Grabbing the surface, and not the label, gives the composed picture with whatever lies
    // beneath. Were the label transparent, the sampled pixel near its lower right corner would
    // show the photograph and not the tooltip colour.
    const QImage shot = form_->surface()->grab(label->geometry()).toImage();
    QCOMPARE(shot.pixelColor(shot.width() - 2, shot.height() - 2),
             QApplication::palette().color(QPalette::ToolTipBase));
}

void TestFrmTest01::frameCoversThePhotographsLeftStrip_data()
{
    // Points of the client area, in pixels, where the photograph (x 200 to 488, y 224 to 536) lies beneath
    // Frame9 (x 8 to 224, y 232 to 424) and no control of the frame stands.
    QTest::addColumn<QPoint>("point");
    // The x values of the rows stay between 200 and 224, the strip where photograph and frame
    // overlap. Moving a control of Frame9 onto one of these points would make the sample hit that
    // control and no longer the bare panel.
    QTest::newRow("between the question and its combo box") << QPoint(212, 368);
    QTest::newRow("below the combo box") << QPoint(205, 410);
    QTest::newRow("beside the question, near the top") << QPoint(220, 240);
}

// Compares the composed window with the frame drawn by itself, then samples the photograph at the
// same height. The second sample shows that the photograph is really drawn there, without which
// the first comparison would prove little.
void TestFrmTest01::frameCoversThePhotographsLeftStrip()
{
    QFETCH(QPoint, point);
    const QImage shot = form_->surface()->grab().toImage();
    // What the window shows there is the frame's own panel, as the frame alone draws it (the style tints
    // a group box's inside a shade off the window's grey) ...
    QWidget *frame = form_->control<QWidget>("Frame9");
    const QImage alone = frame->grab().toImage();
    // The point is in surface coordinates, so the frame's position is taken off to find the same
    // pixel in the frame's own image: with the frame at (8, 232), point (212, 368) becomes (204,
    // 136).
    QCOMPARE(shot.pixelColor(point), alone.pixelColor(point - frame->pos()));
    const QColor windowColor = form_->surface()->palette().color(QPalette::Window);
    // Lightness runs from 0 to 255. The allowance of 8 covers the style's tint, and it is well
    // apart from the gap of more than 40 that the photograph has to show below.
    QVERIFY2(std::abs(shot.pixelColor(point).lightness() - windowColor.lightness()) <= 8,
             qPrintable(shot.pixelColor(point).name()));
    // ... while just right of the frame the photograph shows, much darker than the window.
    const QColor photo = shot.pixelColor(QPoint(228, point.y())); // left of the verdict box
    QVERIFY2(photo.lightness() < windowColor.lightness() - 40, qPrintable(photo.name()));
}

// Leaves the maximized state and checks that no visible control is cut off at the window's normal
// size.
void TestFrmTest01::restoredClientArea()
{
    form_->showNormal();
    // The new size may arrive only after events have been processed, so the check is retried until
    // it holds or times out. The rectangle read next depends on that size.
    QTRY_COMPARE(form_->surface()->size(), QSize(792, 555));
    const QRect client = form_->surface()->rect();
    for (const QString &name : form_->controlNames()) {
        QWidget *widget = form_->control<QWidget>(name.toUtf8().constData());
        if (!widget->isVisibleTo(form_))
            continue; // the printer-choice control, never shown
        // Qt clips a child to its parent, so a control reaching past its frame would be cut off
        // even with room left in the window.
        const QRect inside = widget->parentWidget()->rect();
        QVERIFY2(inside.contains(widget->geometry()), qPrintable(name));
        // geometry() is relative to the parent; controls inside frames have to be mapped to the
        // surface before they can be compared with the client area.
        const QRect onSurface(widget->mapTo(form_->surface(), QPoint(0, 0)), widget->size());
        QVERIFY2(client.contains(onSurface), qPrintable(name));
    }
}

void TestFrmTest01::tabOrder()
{
    // The walk starts on Cboescucha, so the list begins with the stop after it and ends when the
    // focus returns there. Its 24 entries make one full round, which also shows that no stop traps
    // the Tab key, the multi-line verdict box included.
    const QStringList expected = {
        "Cboafectada", "CboMal",         "Chk01",          "Chk02",    "Chk03",    "Chk04",    "Chk05",    "Chk06",
        "Chk07",       "Chk08",          "Chk09",          "Chk10",    "Chk11",    "Chk12",    "Chk14",    "Chk15",
        "Chk13",       "TxtResultado02", "CmdResultado02", "CmdNuevo", "CmdSalir", "Command1", "CmdImp01", "Cboescucha",
    };
    QCOMPARE(form_->focusedControlName(), QStringLiteral("Cboescucha"));
    QStringList walked;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        // The key goes to whichever widget has the focus at that moment, so each step starts where
        // the previous one ended.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walked << form_->focusedControlName();
    }
    QCOMPARE(walked, expected);
}

// A click on Nuevo must reset what the scoring reads, not just the display. Before it, 3 points
// for the nights and 5 for Siempre make 8, the lowest definite score; afterwards neither points
// nor ticks are left.
void TestFrmTest01::resultadoAfterNuevo()
{
    pick("Cboescucha", "3 días");
    type("CboMal", "Siempre");
    tick("Chk02");
    click("CmdResultado02");
    QVERIFY(form_->text("TxtResultado02").startsWith("Ud. es una persona que definitivamente tiene\r\n"));

    click("CmdNuevo");
    click("CmdResultado02");
    QCOMPARE(form_->text("TxtResultado02"), kPesimoOnly);
}

void TestFrmTest01::nuevoClearsEverything()
{
    // A free text that matches no list item, so the reset is tried on a typed answer as well as on
    // picked ones.
    type("Cboescucha", "todas las noches");
    pick("Cboafectada", "Muy seguido");
    pick("CboMal", "Rara vez");
    tick("Chk01");
    tick("Chk13");
    tick("Chk15");
    // Value 2 is the grey state, set directly on the form. The reset has to bring it back to 0
    // just like a ticked box.
    form_->setCheckValue("Chk08", 2);
    click("CmdResultado02");
    // Without this check the empty verdict expected after Nuevo would prove nothing.
    QVERIFY(!form_->text("TxtResultado02").isEmpty());

    click("CmdNuevo");
    QCOMPARE(form_->text("Cboescucha"), QStringLiteral("Seleccione"));
    QCOMPARE(form_->text("Cboafectada"), QStringLiteral("Seleccione"));
    QCOMPARE(form_->text("CboMal"), QStringLiteral("Seleccione"));
    QCOMPARE(form_->text("TxtResultado02"), QString());
    for (const char *harm : kHarms)
        QCOMPARE(form_->checkValue(harm), 0);
    // Resetting the text must leave the choices in place; clearing the whole combo box would empty
    // this list too.
    QCOMPARE(form_->control<forms::ComboBox>("Cboafectada")->listItems(),
             QStringList({"Nunca", "Rara vez", "Ocasionalmente", "Frecuentemente", "Muy seguido", "Siempre"}));
    QCOMPARE(form_->focusedControlName(), QStringLiteral("CmdNuevo"));

    // Once more on a clear window: nothing changes, the focus stays.
    QTest::keyClick(form_->control<QPushButton>("CmdNuevo"), Qt::Key_Space);
    QCOMPARE(form_->text("CboMal"), QStringLiteral("Seleccione"));
    QCOMPARE(form_->text("TxtResultado02"), QString());
    QCOMPARE(form_->focusedControlName(), QStringLiteral("CmdNuevo"));
}

// The verdict is worked out on a click on Resultado only. Changed answers leave the old text
// standing until then, even when it no longer fits them.
void TestFrmTest01::changesWaitForTheNextClick()
{
    pick("Cboescucha", "1 día");
    click("CmdResultado02");
    const QString first = QStringLiteral("Ud. es una persona que posiblemente tenga\r\n"
                                         "algún problema de salud.\r\n"
                                         "No es por demás un chequeo médico de rutina\r\n"
                                         "Ud. es una persona que NO esta enterado/a de los \r\n"
                                         "problemas de salud.\r\n"
                                         "Ud. recibe una calificación de PESIMO!\r\n");
    QCOMPARE(form_->text("TxtResultado02"), first);

    pick("Cboescucha", "Ningún día");
    tick("Chk04");
    type("Cboafectada", "Siempre");
    QCOMPARE(form_->text("TxtResultado02"), first);

    // The symptom part stays the same although the answers moved: 1 point from the nights gave way
    // to 5 from Siempre, and both lie between 1 and 7. The one tick lifts PESIMO to REGULAR.
    click("CmdResultado02");
    QCOMPARE(form_->text("TxtResultado02"), QStringLiteral("Ud. es una persona que posiblemente tenga\r\n"
                                                           "algún problema de salud.\r\n"
                                                           "No es por demás un chequeo médico de rutina\r\n"
                                                           "Ud. es una persona que esta enterado/a de los \r\n"
                                                           "problemas de salud.\r\n"
                                                           "Ud. recibe una calificación de REGULAR!\r\n"));
}

// A new verdict replaces the old one and is not appended to it.
void TestFrmTest01::twoClicksGiveOneVerdict()
{
    for (const char *harm : kHarms)
        tick(harm);
    click("CmdResultado02");
    click("CmdResultado02");
    const QString once = QStringLiteral("Ud. es una persona que esta muy enterado/a de los \r\n"
                                        "problemas de salud.\r\n"
                                        "Ud. recibe una calificación de LO MEJOR!!!\r\n");
    QCOMPARE(form_->text("TxtResultado02"), once);
    // Three lines, each closed by CR LF, make four blocks, the last one empty. A verdict appended
    // a second time would make seven.
    QCOMPARE(form_->control<QPlainTextEdit>("TxtResultado02")->document()->blockCount(), 4);
}

// Hiding the form must not destroy it or reset its answers. The answers mix a typed text, an
// untouched box and a picked item, so each kind is followed through hiding and showing.
void TestFrmTest01::hideAndShowKeepsEverything()
{
    type("Cboescucha", "Casi siempre");
    pick("CboMal", "Frecuentemente");
    tick("Chk09");
    click("CmdResultado02");
    const QString verdict = form_->text("TxtResultado02");

    click("Command1");
    QVERIFY(!form_->isVisible());
    rt_->runtime.show(FrmTest01::kClassName);
    QVERIFY(form_->isVisible());
    // Comparing pointers shows that the same form came back, and not a new one filled with equal
    // values.
    QCOMPARE(rt_->runtime.existingInstance(FrmTest01::kClassName), form_);
    QCOMPARE(form_->text("Cboescucha"), QStringLiteral("Casi siempre"));
    QCOMPARE(form_->text("Cboafectada"), QStringLiteral("Seleccione"));
    QCOMPARE(form_->text("CboMal"), QStringLiteral("Frecuentemente"));
    QCOMPARE(form_->checkValue("Chk09"), 1);
    QCOMPARE(form_->checkValue("Chk10"), 0);
    QCOMPARE(form_->text("TxtResultado02"), verdict);
    // "Casi siempre" is no list item and adds 0, so the 3 points for Frecuentemente alone put the
    // score in the lower band; one tick gives REGULAR.
    QCOMPARE(verdict, QStringLiteral("Ud. es una persona que posiblemente tenga\r\n"
                                     "algún problema de salud.\r\n"
                                     "No es por demás un chequeo médico de rutina\r\n"
                                     "Ud. es una persona que esta enterado/a de los \r\n"
                                     "problemas de salud.\r\n"
                                     "Ud. recibe una calificación de REGULAR!\r\n"));
    QCOMPARE(rt_->ends, 0);
}

void TestFrmTest01::greyBoxIsNotTicked()
{
    // Six ticked and one grey: REGULAR for six, where seven would be BUENA.
    for (const char *harm : {"Chk01", "Chk03", "Chk05", "Chk07", "Chk09", "Chk11"})
        tick(harm);
    // A check value is 0 for clear, 1 for ticked and 2 for grey. Counting anything other than 0
    // would make this box the seventh tick and turn the verdict into BUENA.
    form_->setCheckValue("Chk13", 2);
    click("CmdResultado02");
    QCOMPARE(form_->text("TxtResultado02"), QStringLiteral("Ud. es una persona que esta enterado/a de los \r\n"
                                                           "problemas de salud.\r\n"
                                                           "Ud. recibe una calificación de REGULAR!\r\n"));
    // The same seven with the grey one ticked.
    form_->setCheckValue("Chk13", 1);
    click("CmdResultado02");
    QCOMPARE(form_->text("TxtResultado02"), QStringLiteral("Ud. es una persona que esta enterado/a de los \r\n"
                                                           "problemas de salud.\r\n"
                                                           "Ud. recibe una calificación de BUENA!!!\r\n"));
}

void TestFrmTest01::typedAnswers_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");

    // Typed into CboMal beside "3 días" and "Frecuentemente" (6 points): 2 points or more make it definite.
    const QString possibly = QStringLiteral("Ud. es una persona que posiblemente tenga\r\n"
                                            "algún problema de salud.\r\n"
                                            "No es por demás un chequeo médico de rutina\r\n") +
                             kPesimoOnly;
    const QString definitely = QStringLiteral("Ud. es una persona que definitivamente tiene\r\n"
                                              "algún problema de salud.\r\n"
                                              "Le recomendamos un chequeo médico.\r\n") +
                               kPesimoOnly;
    // The rows show that only an exact list text scores. Siempre brings the sum to 6 + 5 = 11. Had
    // the near misses been accepted, "siempre" would also give 11, "3" read as a number 9, and
    // "Ocasional" completed to the list text 8, all of them definite.
    QTest::newRow("a list text typed exactly") << QStringLiteral("Siempre") << definitely;
    QTest::newRow("other capitals") << QStringLiteral("siempre") << possibly;
    QTest::newRow("a trailing blank") << QStringLiteral("Siempre ") << possibly;
    QTest::newRow("a bare number") << QStringLiteral("3") << possibly;
    QTest::newRow("a prefix of a list text") << QStringLiteral("Ocasional") << possibly;
}

void TestFrmTest01::typedAnswers()
{
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    pick("Cboescucha", "3 días");
    type("Cboafectada", "Frecuentemente");
    type("CboMal", typed);
    // Leaving the box must not rewrite the typed text.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Checked before the click, so that a completion made on leaving the box is told apart from a
    // lenient match in the scoring.
    QCOMPARE(form_->text("CboMal"), typed);
    click("CmdResultado02");
    QCOMPARE(form_->text("TxtResultado02"), expected);
}

// Takes the top item of each scale: 4 + 5 + 5 = 14 points, the highest symptom score there is.
// With no box ticked, the awareness part stays at PESIMO.
void TestFrmTest01::pickedAnswers()
{
    pick("Cboescucha", "Más de 4 días");
    pick("Cboafectada", "Siempre");
    pick("CboMal", "Siempre");
    QCOMPARE(form_->text("Cboescucha"), QStringLiteral("Más de 4 días"));
    QCOMPARE(form_->text("CboMal"), QStringLiteral("Siempre"));
    click("CmdResultado02");
    QCOMPARE(form_->text("TxtResultado02"), QStringLiteral("Ud. es una persona que definitivamente tiene\r\n"
                                                           "algún problema de salud.\r\n"
                                                           "Le recomendamos un chequeo médico.\r\n") +
                                                kPesimoOnly);
}

void TestFrmTest01::workedExampleThroughTheWindow()
{
    // The points are 2 + 4 + 1 = 7, the last score of the lower band, and the twelve scattered
    // ticks are the fewest that give MUY BUENA. One point more or one tick less would change the
    // verdict.
    pick("Cboescucha", "2 días");
    pick("Cboafectada", "Muy seguido");
    type("CboMal", "Rara vez");
    for (const char *harm :
         {"Chk01", "Chk02", "Chk03", "Chk04", "Chk05", "Chk06", "Chk08", "Chk10", "Chk11", "Chk12", "Chk13", "Chk15"})
        tick(harm);
    // Alt+R clicks "&Resultado" about 100 ms later.
    QTest::keyClick(form_, Qt::Key_R, Qt::AltModifier);
    // The shortcut's click comes later, from the event loop, so a plain comparison here would
    // still find the box empty. The retry keeps events running until the text arrives or the time
    // is up.
    QTRY_COMPARE(form_->text("TxtResultado02"), QStringLiteral("Ud. es una persona que posiblemente tenga\r\n"
                                                               "algún problema de salud.\r\n"
                                                               "No es por demás un chequeo médico de rutina\r\n"
                                                               "Ud. es una persona que esta muy enterado/a de los \r\n"
                                                               "problemas de salud.\r\n"
                                                               "Ud. recibe una calificación de MUY BUENA!!!\r\n"));
}

// The test class is defined in this source file, so its moc output has to be included after it, as
// done below.
TOLVEK_GUI_TEST_MAIN(TestFrmTest01)
#include "tst_frm_test01.moc"
