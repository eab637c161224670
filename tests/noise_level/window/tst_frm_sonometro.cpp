// The sound-level window driven as a user drives it: keys, mouse clicks on its controls and on the meter.
#include "controls.h"
#include "form.h"
#include "gui_helpers.h"
#include "test_main.h"
#include "windows.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

namespace {

// Works the sound-level form through its widgets and checks the boxes, the recorded messages and
// the focus. For each test init() opens a fresh form through the fixture and cleanup() drops the
// windows, so nothing carries over. A click on the Imgsono picture reads TxtMin, TxtMax, CboHora
// and the zone options, then writes TxtProm and TxtMsj, leaves them alone or records a message.
// Command1 puts the form back to its starting state. Controls are looked up by name, so the
// strings here must match the names on the form.
constexpr const char *kZones[] = {"Optzespecial", "optzresidencial", "Optzcomercial", "OptzIndustrial"};
// The verdict for the residential zone by day at 55. Several tests put it in the box first and
// then check that a later step leaves it there.
const QString kResidentialDay = "Efectivamente es zona RESIDENCIAL!!! esta dentro del rango";

} // namespace

// QObject has to be the first base class, as moc requires. Qt Test runs init() and cleanup()
// around each data row as well as each plain test, so every row starts on a new form.
class TestFrmSonometro : public QObject, public testing::WindowFixture {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void layoutSpotChecks();
    void drawsTheZoneTable();
    void firstShow();
    void freshClickChangesNothing();
    void evaluatesThroughTheWidgets_data();
    void evaluatesThroughTheWidgets();
    void rangeFailureKeepsEverything_data();
    void rangeFailureKeepsEverything();
    void typedAverageSurvivesUnchangedOutcome();
    void verdictKeptWhileAverageIsNew();
    void nuevoClearsInOrderAndFocusesMin();
    void nuevoOnClearWindowOnlyMovesFocus();
    void hideAndShowKeepsEverything();
    void tabOrder();
    void altNClearsFromATextBox();
    void noDefaultOrCancelButton();
    void onlyTheMouseEvaluates();
    void hugePastesNeverCrash_data();
    void hugePastesNeverCrash();
};

// When this check fails, Qt Test does not run the test function, so no test goes on to use a form
// that did not open.
void TestFrmSonometro::init() { QVERIFY(showFresh(shell::registerWindows, "FrmSonometro")); }

void TestFrmSonometro::cleanup() { dropWindows(); }

void TestFrmSonometro::layoutSpotChecks()
{
    // At 96 dpi a pixel is 15 twips.
    QCOMPARE(form_->control("TxtMin")->geometry(), QRect(160, 312, 97, 37));
    // By that rule the left edge of 24 pixels is 360 twips, and the width of 201 pixels is 3015.
    QCOMPARE(form_->control("CboHora")->geometry(), QRect(24, 264, 201, 37));
    // Positions are relative to the parent widget, so this one is measured from Frame1, as the
    // next check confirms, and not from the form.
    QCOMPARE(form_->control("Optzespecial")->geometry(), QRect(8, 32, 241, 25));
    QCOMPARE(form_->control("Optzespecial")->parentWidget(), form_->control("Frame1"));
    QCOMPARE(form_->control("Image1")->geometry(), QRect(288, 72, 470, 222));
    QCOMPARE(form_->control("Command1")->geometry(), QRect(544, 504, 97, 37));

    QCOMPARE(form_->control<QLabel>("Label5")->text(),
             QString("El límite de tolerancia recomendado por la Organización Mundial de la Salud es de 65 dB. "));
    QCOMPARE(form_->control<QLabel>("Label1")->text(), QString("Mín (dB)"));
    QCOMPARE(form_->control<QGroupBox>("Frame1")->title(), QString("Zona de Aplicación"));
    for (const char *label : {"Label4", "Label5", "Label6"})
        QVERIFY2(form_->control<QLabel>(label)->wordWrap(), label);
    // QFontInfo reports the font really in use, not the one asked for, so this fails on a machine
    // where Liberation Sans is not available.
    QCOMPARE(QFontInfo(form_->control("Label3")->font()).family(), QString("Liberation Sans"));
    QVERIFY(form_->control("Label3")->font().bold());
    QVERIFY(!form_->control("TxtProm")->font().bold());
    QCOMPARE(form_->control("Label5")->font().pointSizeF(), 9.75);

    auto *verdict = form_->control<QPlainTextEdit>("TxtMsj");
    QVERIFY(verdict->isReadOnly());
    QCOMPARE(verdict->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // The average can be edited while the verdict cannot; typedAverageSurvivesUnchangedOutcome
    // relies on this.
    QVERIFY(!form_->control<QLineEdit>("TxtProm")->isReadOnly());
    auto *band = form_->control<forms::ComboBox>("CboHora");
    // Because the box is editable, the band can be any text. "Seleccione" is such a text: it is
    // shown at the start but is not in the list.
    QVERIFY(band->isEditable());
    QCOMPARE(band->listItems(), QStringList({"Diurno", "Nocturno"}));

    auto *table = form_->control<forms::ImageBox>("Image1");
    QVERIFY(table->stretch());
    QVERIFY(!table->hasBorder());
    QVERIFY(form_->control<forms::ImageBox>("Image2")->hasBorder());
    QVERIFY(!form_->control<forms::ImageBox>("Imgsono")->hasBorder());
    QCOMPARE(form_->control<forms::ImageBox>("Imgsono")->pictureSize(), QSize(193, 142));
    QCOMPARE(form_->control<forms::ImageBox>("Image2")->pictureSize(), QSize(303, 303));
    QCOMPARE(form_->control<forms::LineControl>("Line1")->color(), QColor(Qt::white));
    QCOMPARE(form_->windowTitle(), QString("Sonómetro"));
    QVERIFY(form_->isMaximized());
}

// Checks single pixels of the rendered picture, so it covers the drawing itself and not only the
// properties of the control.
void TestFrmSonometro::drawsTheZoneTable()
{
    // The table is drawn by the metafile player, stretched over the whole picture box.
    auto *table = form_->control<forms::ImageBox>("Image1");
    const QImage shot = table->grab().toImage();
    // The size check also supports the coordinates below, which would point elsewhere at a device
    // pixel ratio other than 1.
    QCOMPARE(shot.size(), QSize(470, 222));
    // Points inside the cells, away from texts: the zone heading's lower left, a day cell's left end,
    // and the black outer rule at the far left.
    QCOMPARE(shot.pixelColor(6, 80), QColor(255, 255, 204));
    QCOMPARE(shot.pixelColor(252, 130), QColor(255, 255, 255));
    // Columns 0 and 469 are the first and last of the 470, so the outer rule has to reach both
    // edges.
    QCOMPARE(shot.pixelColor(0, 150), QColor(0, 0, 0));
    QCOMPARE(shot.pixelColor(469, 150), QColor(0, 0, 0));
    // Counts dark pixels along one row, from x = 10 to 239. A threshold of 20 proves that text is
    // there without tying the test to exact glyph shapes.
    int dark = 0;
    for (int x = 10; x < 240; ++x)
        dark += shot.pixelColor(x, 45).lightness() < 100 ? 1 : 0; // through "ZONAS DE APLICACIÓN"
    QVERIFY2(dark > 20, "no text drawn in the zone heading");
}

void TestFrmSonometro::firstShow()
{
    // The window system may deliver the focus a little later, so this keeps trying until it
    // arrives or the time runs out.
    QTRY_COMPARE(form_->focusedControlName(), QString("TxtMin"));
    QCOMPARE(text("CboHora"), QString("Seleccione"));
    for (const char *box : {"TxtMin", "TxtMax", "TxtProm", "TxtMsj"})
        QVERIFY2(text(box).isEmpty(), box);
    for (const char *zone : kZones)
        QVERIFY2(!form_->optionValue(zone), zone);
}

// Empty boxes read as zero, which is in range, so no message appears. With no zone chosen and an
// average of 0, neither box is written.
void TestFrmSonometro::freshClickChangesNothing()
{
    QTRY_COMPARE(form_->focusedControlName(), QString("TxtMin"));
    click("Imgsono");
    QVERIFY(rt_->messages.empty());
    for (const char *box : {"TxtMin", "TxtMax", "TxtProm", "TxtMsj"})
        QVERIFY2(text(box).isEmpty(), box);
    QCOMPARE(text("CboHora"), QString("Seleccione"));
    QCOMPARE(form_->focusedControlName(), QString("TxtMin"));
}

// The zone column holds the name of the option control to tick; an empty name leaves all of them
// unticked.
void TestFrmSonometro::evaluatesThroughTheWidgets_data()
{
    // clang-format off
    QTest::addColumn<QString>("minimum");
    QTest::addColumn<QString>("maximum");
    QTest::addColumn<QString>("band");
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QString>("average");
    QTest::addColumn<QString>("verdict");

    QTest::newRow("residential by day at 55") << "50" << "60" << "Diurno" << "optzresidencial" << "55" << kResidentialDay;
    // The average (30 + 40) / 2 = 35 is shown as 35.00, the padded format of special protection at
    // night.
    QTest::newRow("special protection at night at 35")
        << "30" << "40" << "Nocturno" << "Optzespecial" << "35.00"
        << "Efectivamente es Zona de protección especial\r\nSe empiezan a sentir estos efectos nocivos:\r\n"
           "-Dificultad en conciliar el sueño\r\n-Pérdida de calidad del sueño";
    QTest::newRow("industrial by day at 80.5") << "80" << "81" << "Diurno" << "OptzIndustrial" << "80.5" << "No previsto";
    // (100 + 120) / 2 = 110 is the first average with the short-term text, and this verdict needs
    // no zone.
    QTest::newRow("no zone at night at 110")
        << "100" << "120" << "Nocturno" << "" << "110"
        << "Zona no prevista\r\nSe empiezan a sentir estos efectos nocivos:\r\n"
           "-Comunicación verbal extremadamente difícil\r\n-Pérdida del oido a corto plazo";
    // The 45 before the comma gives an average of exactly 45, where the sleep effect is still
    // listed. Read as 45.5, the minimum would give 45.25.
    QTest::newRow("comma reading cut at the comma")
        << "45,5" << "45" << "Nocturno" << "optzresidencial" << "45"
        << "Efectivamente es Zona residencial\r\nSe empiezan a sentir estos efectos nocivos:\r\nProbable interrupción del sueño";
    QTest::newRow("letters read as zero") << "abc" << "" << "Diurno" << "optzresidencial" << "0"
                                          << "Su rango es aceptable para su zona";
    QTest::newRow("digits outside Latin-1 read as zero") << "٥٥" << "ж" << "Diurno" << "Optzcomercial" << "0"
                                                         << "Su rango es aceptable para su zona";
    // The text matches neither band name, so the day limits apply; at night 55 would lie inside
    // the commercial range.
    QTest::newRow("band typed in small letters judged by day")
        << "50" << "60" << "diurno" << "Optzcomercial" << "55" << "Su rango es aceptable para su zona";
    QTest::newRow("minimum above maximum") << "80" << "40" << "Diurno" << "Optzcomercial" << "60"
                                           << "Su rango es aceptable para su zona";
    // (0 + 120) / 2 = 60, the last acceptable average for the commercial zone by day.
    QTest::newRow("bounds 0 and 120 pass") << "0" << "120" << "Diurno" << "Optzcomercial" << "60"
                                           << "Su rango es aceptable para su zona";
    // clang-format on
}

void TestFrmSonometro::evaluatesThroughTheWidgets()
{
    QFETCH(QString, minimum);
    QFETCH(QString, maximum);
    QFETCH(QString, band);
    QFETCH(QString, zone);
    QFETCH(QString, average);
    QFETCH(QString, verdict);

    type("TxtMin", minimum);
    type("TxtMax", maximum);
    type("CboHora", band);
    if (!zone.isEmpty())
        tick(zone.toUtf8().constData());
    // Taken after the typing and ticking, which may move the focus, so that only the click on the
    // picture is judged.
    const QString focused = form_->focusedControlName();
    click("Imgsono");

    QVERIFY(rt_->messages.empty());
    QCOMPARE(text("TxtProm"), average);
    QCOMPARE(text("TxtMsj"), verdict);
    // The inputs stay as typed and the focus does not move.
    QCOMPARE(text("TxtMin"), minimum);
    QCOMPARE(text("TxtMax"), maximum);
    QCOMPARE(text("CboHora"), band);
    QCOMPARE(form_->focusedControlName(), focused);

    // The same inputs again give the same texts.
    click("Imgsono");
    // The boxes now hold results instead of being empty. The same texts again show that the
    // outcome does not depend on what they held.
    QCOMPARE(text("TxtProm"), average);
    QCOMPARE(text("TxtMsj"), verdict);
}

void TestFrmSonometro::rangeFailureKeepsEverything_data()
{
    // clang-format off
    QTest::addColumn<QString>("minimum");
    QTest::addColumn<QString>("maximum");
    QTest::newRow("minimum -1") << "-1" << "50";
    QTest::newRow("maximum 121") << "50" << "121";
    QTest::newRow("maximum 130 after a valid minimum") << "50" << "130";
    QTest::newRow("both out of range") << "130" << "500";
    // Letters alone would read as zero and pass, so the message comes from the minimum.
    QTest::newRow("minimum -5 with letters for maximum") << "-5" << "abc";
    QTest::newRow("too large for double") << "1e999" << "50";
    QTest::newRow("just above 120 in single precision") << "120.00001" << "50";
    QTest::newRow("just below zero") << "50" << "-0.0000001";
    // clang-format on
}

// A valid evaluation comes first. Without texts in the boxes, keeping them could not be told from
// never writing them.
void TestFrmSonometro::rangeFailureKeepsEverything()
{
    QFETCH(QString, minimum);
    QFETCH(QString, maximum);
    type("TxtMin", "50");
    type("TxtMax", "60");
    type("CboHora", "Diurno");
    tick("optzresidencial");
    click("Imgsono");
    QCOMPARE(text("TxtProm"), QString("55"));

    type("TxtMin", minimum);
    type("TxtMax", maximum);
    click("Imgsono");
    // One message is expected even when both values are out of range. The size is checked before
    // the entry is read, since QCOMPARE leaves the test on a mismatch.
    QCOMPARE(rt_->messages.size(), std::size_t(1));
    QCOMPARE(rt_->messages[0].prompt, QString("Error de datos"));
    QCOMPARE(rt_->messages[0].style, 48);
    QCOMPARE(rt_->messages[0].title, QString("Fuera de rango"));
    // Both results still come from the first, valid evaluation; the failing one has not cleared or
    // replaced them.
    QCOMPARE(text("TxtProm"), QString("55"));
    QCOMPARE(text("TxtMsj"), kResidentialDay);
    QCOMPARE(text("TxtMin"), minimum);
    QCOMPARE(text("TxtMax"), maximum);
    QCOMPARE(text("CboHora"), QString("Diurno"));
    QVERIFY(form_->optionValue("optzresidencial"));
}

// The average box accepts typing, so it can hold a text that no evaluation wrote. An outcome
// without an average must not overwrite or clear it.
void TestFrmSonometro::typedAverageSurvivesUnchangedOutcome()
{
    // By day with no zone, 55 leaves both boxes alone.
    type("TxtProm", "hola");
    type("TxtMin", "50");
    type("TxtMax", "60");
    type("CboHora", "Diurno");
    click("Imgsono");
    QVERIFY(rt_->messages.empty());
    QCOMPARE(text("TxtProm"), QString("hola"));
    QCOMPARE(text("TxtMsj"), QString());
}

void TestFrmSonometro::verdictKeptWhileAverageIsNew()
{
    type("TxtMin", "50");
    type("TxtMax", "60");
    type("CboHora", "Diurno");
    tick("optzresidencial");
    click("Imgsono");
    // Special protection by day at 0 writes the average and leaves the verdict.
    type("TxtMin", "");
    type("TxtMax", "");
    tick("Optzespecial");
    click("Imgsono");
    // The empty boxes read as zero, and by day the average has no padding, so the text is 0 and
    // not 0.00.
    QCOMPARE(text("TxtProm"), QString("0"));
    // The two boxes now come from different evaluations: the average from the second, the verdict
    // from the first.
    QCOMPARE(text("TxtMsj"), kResidentialDay);
}

// Every box is filled and a zone is ticked before the clearing, because a control that is already
// clear would have no change to report.
void TestFrmSonometro::nuevoClearsInOrderAndFocusesMin()
{
    type("TxtMin", "30");
    type("TxtMax", "40");
    type("CboHora", "Nocturno");
    tick("Optzcomercial");
    click("Imgsono");
    QCOMPARE(text("TxtMsj"), QString("Su rango es aceptable para su zona"));

    // The order the boxes change in.
    // (A combo box may report its text twice on one Text let: a name is recorded once in a row.)
    QStringList changes;
    // Builds one callback per control that notes its name. Only a repeat directly after itself is
    // dropped, so a control that changes again after another one would appear twice and fail the
    // comparison.
    auto record = [&changes](const char *name) {
        return [&changes, name] {
            if (changes.isEmpty() || changes.last() != name)
                changes << name;
        };
    };
    // The connections are made after the evaluation, so the list holds only what the clearing
    // changes.
    connect(form_->control<QAbstractButton>("Optzcomercial"), &QAbstractButton::toggled, this, record("Optzcomercial"));
    connect(form_->control<QComboBox>("CboHora"), &QComboBox::editTextChanged, this, record("CboHora"));
    connect(form_->control<QPlainTextEdit>("TxtMsj"), &QPlainTextEdit::textChanged, this, record("TxtMsj"));
    for (const char *box : {"TxtProm", "TxtMin", "TxtMax"})
        connect(form_->control<QLineEdit>(box), &QLineEdit::textChanged, this, record(box));

    auto *nuevo = form_->control<QPushButton>("Command1");
    QTest::mouseClick(nuevo, Qt::LeftButton);
    // The zone goes first, then the band, the verdict, the average, the minimum and the maximum.
    // Code that reacts to one of these changes would see the later ones still filled.
    QCOMPARE(changes, QStringList({"Optzcomercial", "CboHora", "TxtMsj", "TxtProm", "TxtMin", "TxtMax"}));
    QCOMPARE(form_->focusedControlName(), QString("TxtMin"));
    QCOMPARE(text("CboHora"), QString("Seleccione"));
    for (const char *box : {"TxtMin", "TxtMax", "TxtProm", "TxtMsj"})
        QVERIFY2(text(box).isEmpty(), box);
    for (const char *zone : kZones)
        QVERIFY2(!form_->optionValue(zone), zone);

    // With no zone chosen, an evaluation passes none: by day at 0 nothing changes.
    type("CboHora", "Diurno");
    // Had the commercial zone survived the clearing, this evaluation at 0 would write an average
    // of 0.
    click("Imgsono");
    QCOMPARE(text("TxtProm"), QString());
}

void TestFrmSonometro::nuevoOnClearWindowOnlyMovesFocus()
{
    // The focus is moved away from TxtMin first, so that finding it there afterwards is the work
    // of the click.
    form_->control("CmdSalir")->setFocus();
    QTRY_COMPARE(form_->focusedControlName(), QString("CmdSalir"));
    QTest::mouseClick(form_->control<QPushButton>("Command1"), Qt::LeftButton);
    QCOMPARE(form_->focusedControlName(), QString("TxtMin"));
    QCOMPARE(text("CboHora"), QString("Seleccione"));
    QCOMPARE(rt_->ends, 0);
}

void TestFrmSonometro::hideAndShowKeepsEverything()
{
    type("TxtMin", "50");
    type("TxtMax", "60");
    type("CboHora", "Diurno");
    tick("optzresidencial");
    click("Imgsono");

    // This button hides the form and brings up Frmacceso01; the form itself stays alive.
    QTest::mouseClick(form_->control<QPushButton>("CmdPrincipal"), Qt::LeftButton);
    QVERIFY(!form_->isVisible());
    QVERIFY(rt_->runtime.existingInstance("Frmacceso01")->isVisible());
    rt_->runtime.show("FrmSonometro");
    QVERIFY(form_->isVisible());
    // Comparing pointers shows that the same instance came back. A newly created form would have
    // empty boxes.
    QCOMPARE(rt_->runtime.existingInstance("FrmSonometro"), form_);
    QCOMPARE(text("TxtMin"), QString("50"));
    QCOMPARE(text("TxtMax"), QString("60"));
    QCOMPARE(text("CboHora"), QString("Diurno"));
    QVERIFY(form_->optionValue("optzresidencial"));
    QCOMPARE(text("TxtProm"), QString("55"));
    QCOMPARE(text("TxtMsj"), kResidentialDay);
}

void TestFrmSonometro::tabOrder()
{
    QTRY_COMPARE(form_->focusedControlName(), QString("TxtMin"));
    // The cycle has nine stops and ends where it began. The four zone options share one stop,
    // which is Optzespecial while none is chosen.
    const QStringList expected = {"TxtMax",   "TxtProm",      "TxtMsj",   "CboHora", "CmdPrincipal",
                                  "CmdSalir", "Optzespecial", "Command1", "TxtMin"};
    QStringList visited;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        // Each key goes to the widget that has the focus at that moment, so the chain follows the
        // real focus and not a fixed list.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << form_->focusedControlName();
    }
    QCOMPARE(visited, expected);

    // With a zone chosen, the group's stop is the chosen button.
    tick("Optzcomercial");
    form_->setFocusTo("TxtMin");
    QStringList again;
    // The option group is the seventh stop after TxtMin in the list above, so seven presses end on
    // it.
    for (int i = 0; i < 7; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        again << form_->focusedControlName();
    }
    QCOMPARE(again.last(), QString("Optzcomercial"));
}

void TestFrmSonometro::altNClearsFromATextBox()
{
    type("TxtMin", "50");
    type("TxtMax", "60");
    form_->setFocusTo("TxtMax");
    // The key is sent to a text box, yet it must act as a press of the clear button and not as
    // typing. Starting from TxtMax also makes the move of the focus visible.
    QTest::keyClick(form_->control("TxtMax"), Qt::Key_N, Qt::AltModifier);
    // A button shortcut in Qt plays a short press animation before the click takes effect, so the
    // result is awaited.
    QTRY_COMPARE(text("TxtMin"), QString());
    QCOMPARE(form_->focusedControlName(), QString("TxtMin"));
    QVERIFY(form_->isVisible());
}

void TestFrmSonometro::noDefaultOrCancelButton()
{
    for (const char *name : {"CmdPrincipal", "CmdSalir", "Command1"}) {
        auto *button = form_->control<QPushButton>(name);
        // An auto-default button in a dialog can react to Return without being clicked, so both
        // properties have to be off.
        QVERIFY2(!button->isDefault() && !button->autoDefault(), name);
    }
    type("TxtMin", "50");
    QTest::keyClick(form_->control("TxtMin"), Qt::Key_Return);
    QTest::keyClick(form_->control("TxtMin"), Qt::Key_Escape);
    // A click started by a key could take effect with a delay; the wait gives it time, so that the
    // checks below do not pass too early.
    QTest::qWait(150);
    QCOMPARE(text("TxtMin"), QString("50"));
    QVERIFY(form_->isVisible());
    QCOMPARE(rt_->ends, 0);
}

void TestFrmSonometro::onlyTheMouseEvaluates()
{
    type("TxtMin", "50");
    type("TxtMax", "60");
    type("CboHora", "Diurno");
    tick("optzresidencial");
    auto *meter = form_->control<forms::ImageBox>("Imgsono");
    // Without a focus policy the picture cannot be reached with Tab, which leaves the mouse.
    QCOMPARE(meter->focusPolicy(), Qt::NoFocus);
    // A press that ends outside the picture is no click.
    QTest::mousePress(meter, Qt::LeftButton, {}, meter->rect().center());
    // The release goes to the picture, as it does while a button is held, but at a point 20 pixels
    // past its right edge.
    QTest::mouseRelease(meter, Qt::LeftButton, {}, QPoint(meter->width() + 20, 5));
    QCOMPARE(text("TxtProm"), QString());
    // The right button is no click either.
    QTest::mouseClick(meter, Qt::RightButton, {}, meter->rect().center());
    QCOMPARE(text("TxtProm"), QString());
    // The same inputs do evaluate with a proper click, so the empty results above were due to the
    // kind of click and not to the inputs.
    click("Imgsono");
    QCOMPARE(text("TxtProm"), QString("55"));
}

void TestFrmSonometro::hugePastesNeverCrash_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<bool>("rangeFailure");
    // A million digits exceed any double, so this row ends in the range message. The other two
    // texts hold no number and read as zero.
    QTest::newRow("1 MB of digits") << QString(1 << 20, QChar('5')) << true;
    QTest::newRow("1 MB of letters") << QString(1 << 20, QChar('x')) << false;
    // Half as many characters as above: each takes two bytes in a QString, which makes one
    // megabyte.
    QTest::newRow("1 MB of non-Latin-1 text") << QString(1 << 19, QChar(0x4E2D)) << false;
}

void TestFrmSonometro::hugePastesNeverCrash()
{
    QFETCH(QString, pasted);
    QFETCH(bool, rangeFailure);
    type("CboHora", "Diurno");
    tick("optzresidencial");
    // The text goes through the clipboard and Ctrl+V, so the box takes it in as it would a real
    // paste.
    QApplication::clipboard()->setText(pasted);
    auto *minimum = form_->control<QLineEdit>("TxtMin");
    QTest::mouseClick(minimum, Qt::LeftButton);
    QTest::keyClick(minimum, Qt::Key_V, Qt::ControlModifier);
    // A QLineEdit holds 32767 characters unless told otherwise, and a cut text would be shorter
    // here.
    QCOMPARE(text("TxtMin").size(), pasted.size());
    click("Imgsono");
    if (rangeFailure) {
        QCOMPARE(rt_->messages.size(), std::size_t(1));
        // Nothing was evaluated before on this form, so an untouched average is an empty one.
        QCOMPARE(text("TxtProm"), QString());
    } else {
        QVERIFY(rt_->messages.empty());
        // The maximum was never filled and reads as zero too, so the average is 0, which is
        // acceptable for the residential zone by day.
        QCOMPARE(text("TxtProm"), QString("0"));
        QCOMPARE(text("TxtMsj"), QString("Su rango es aceptable para su zona"));
    }
}

TOLVEK_GUI_TEST_MAIN(TestFrmSonometro)
#include "tst_frm_sonometro.moc"
