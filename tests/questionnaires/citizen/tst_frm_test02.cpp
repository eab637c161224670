// The citizen test window on the offscreen platform, driven by mouse and keyboard.
#include "frm_test02.h"

#include "controls.h"
#include "gui_helpers.h"
#include "test_main.h"

#include <QAbstractButton>
#include <QFontInfo>
#include <QScrollBar>
#include <QTest>

using questionnaires::FrmTest02;

namespace {

// Written with \r\n, the form in which form_->text() returns the verdict; the widget's own
// toPlainText() gives \n instead.
const QString kSiComun = QString::fromUtf8("Ud. apoya a la Iniciativa Legislativa \r\n"
                                           "para que la contaminación acústica causante \r\n"
                                           "de daño a la salud pública, sea tipificado \r\n"
                                           "como delito penal.  \r\n"
                                           "Ud. califica como: Ciudadano común\r\n"
                                           "Le damos la libertad de autovalorarse.");
const QString kNoComun = QString::fromUtf8("Ud. No apoya a la Iniciativa Legislativa \r\n"
                                           "posiblemente porque no le afecta \r\n"
                                           "el problema, se le sugiere practicar el  \r\n"
                                           "sentido común.  \r\n"
                                           "Ud. califica como: Ciudadano común\r\n"
                                           "Le damos la libertad de autovalorarse.");

} // namespace

// QObject has to stand first among the bases, as moc requires. The window form_, the runtime
// holder rt_ and the helpers that click, tick and type come from the fixture.
class TestFrmTest02 : public QObject, public testing::WindowFixture {
    Q_OBJECT
private slots:
    // Qt Test knows init() and cleanup() by name and runs them around each test function, and
    // around each row of a data-driven one. Every test therefore starts on a fresh window and may
    // leave it in any state.
    void init();
    void cleanup();

    void firstShow();
    void layout_data();
    void layout();
    void looks();
    void justicePictureFillsItsBorder_data();
    void justicePictureFillsItsBorder();
    void tabOrder_data();
    void tabOrder();
    void resultsOnFreshWindowLeaveBoxEmpty();
    void noTextKeepsEarlierVerdict();
    void switchingSiToNoReplacesVerdict();
    void typedAnswerReachesScoringAsTyped_data();
    void typedAnswerReachesScoringAsTyped();
    void nuevoOnUntouchedWindow();
    void nuevoClearsEverything();
    void principalAndShowAgainKeepEverything();
    void restoredWindowCutsOffLowerControls();
};

void TestFrmTest02::init()
{
    // A failed QVERIFY leaves init(), and Qt Test then skips the test function, so no test goes on
    // with a form_ that was not shown. The name registered inside and the name shown must be the
    // same.
    QVERIFY(showFresh(
        [](forms::Runtime &runtime) {
            testing::registerMenuStandIn(runtime);
            runtime.registerClass(QStringLiteral("FrmTest02"), [] { return new FrmTest02; });
        },
        QStringLiteral("FrmTest02")));
}

// Runs after a failed test as well, so the windows of one test do not stay open into the next.
void TestFrmTest02::cleanup() { dropWindows(); }

void TestFrmTest02::firstShow()
{
    QCOMPARE(form_->windowTitle(), QStringLiteral("Test02"));
    QVERIFY(form_->isMaximized());
    for (const char *combo : {"Cboinformado", "CboBarrio", "CboSentimiento", "CboActitud"})
        QCOMPARE(form_->text(combo), QStringLiteral("Seleccione"));
    // Neither option is chosen at the start. A preselected one would be enough to give a verdict
    // on a window nobody has filled in.
    QCOMPARE(form_->optionValue("OptCodSi"), false);
    QCOMPARE(form_->optionValue("OptCodNo"), false);
    QCOMPARE(form_->text("TxtResultado"), QString());
    // Question 4 holds the lowest TabIndex: the focus starts there, not on question 1.
    QTRY_COMPARE(testing::focusedName(form_), QStringLiteral("CboActitud"));

    // The lists, as the user sees them when a box is opened.
    QCOMPARE(form_->control<forms::ComboBox>("Cboinformado")->listItems(),
             QStringList({"Muy informado", "Bastante informado", "Poco informado", "Nada informado", "No conoce"}));
    // These texts are what the scoring receives, and it matches them whole, with accent and
    // question mark. A changed spelling here, "Fustración?" included, has to change in the scoring
    // too, or the answer scores 0.
    QCOMPARE(form_->control<forms::ComboBox>("CboSentimiento")->listItems(),
             QStringList({"Indiferencia?", QString::fromUtf8("Resignación?"), QString::fromUtf8("Fustración?"),
                          QString::fromUtf8("Preocupación?"), QString::fromUtf8("Indignación?")}));
    QCOMPARE(form_->control<forms::ComboBox>("CboActitud")->listItems(),
             QStringList({"No le importa y no hace nada", "Se molesta pero no hace nada", "Evita problemas",
                          QString::fromUtf8("Le llama la atención"), QString::fromUtf8("Actúa legalmente")}));
    // "Seleccione" is shown at the start but is an item of none of the four lists, so a user who
    // has picked an answer cannot pick the placeholder again; "CmdNuevo02" brings it back.
    QCOMPARE(form_->control<forms::ComboBox>("CboBarrio")->listItems(),
             QStringList({"Absoluta", "Severa", "Moderada", "Leve", "Ninguna"}));
}

// One row for each control checked. Positions count from the parent named in the row, not from the
// window: "Cboinformado" at (8, 104) inside "Frame6" at (208, 56) lies at (216, 160) in the client
// area. Moving a frame therefore leaves the rows of its contents as they are.
void TestFrmTest02::layout_data()
{
    // clang-format off
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("geometry"); // pixels at 96 dpi, 15 twips a pixel
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("bold");

    QTest::newRow("title") << "Label8" << "client" << "TEST DEL CIUDADANO" << QRect(208, 16, 561, 33) << 18.0 << true;
    QTest::newRow("frame 1") << "Frame6" << "client" << "1" << QRect(208, 56, 273, 161) << 12.0 << true;
    QTest::newRow("question 1") << "Label6" << "Frame6"
                                << QString::fromUtf8(
                                       "¿Está informado sobre la legislación sobre la contaminación acústica?")
                                << QRect(16, 16, 225, 81) << 13.5 << false;
    QTest::newRow("question 1 box") << "Cboinformado" << "Frame6" << "Seleccione" << QRect(8, 104, 177, 32) << 13.5
                                    << false;
    QTest::newRow("frame 5") << "Frame2" << "client" << "5" << QRect(512, 336, 265, 121) << 12.0 << true;
    QTest::newRow("option No") << "OptCodNo" << "Frame2" << "No" << QRect(96, 96, 73, 17) << 13.5 << false;
    QTest::newRow("option Si") << "OptCodSi" << "Frame2" << "Si" << QRect(8, 96, 65, 17) << 13.5 << false;
    QTest::newRow("valuation label") << "Label7" << "client" << QString::fromUtf8("Valoración")
                                     << QRect(200, 376, 177, 25) << 13.5 << true;
    QTest::newRow("verdict box") << "TxtResultado" << "client" << "" << QRect(24, 408, 481, 81) << 13.5 << true;
    QTest::newRow("print button") << "CmdImprime01" << "client" << "&Imprime" << QRect(272, 512, 97, 25) << 12.0
                                  << true;
    QTest::newRow("results button") << "CmdResultado02" << "client" << "&Resultados" << QRect(384, 512, 105, 25)
                                    << 12.0 << true;
    QTest::newRow("exit button") << "CmdSalir02" << "client" << "&Salir" << QRect(688, 512, 81, 25) << 12.0 << true;
    QTest::newRow("frame 4") << "Frame10" << "client" << "4" << QRect(504, 208, 273, 121) << 12.0 << true;
    QTest::newRow("question 4 box") << "CboActitud" << "Frame10" << "Seleccione" << QRect(8, 72, 257, 32) << 13.5
                                    << false;
    // clang-format on
}

void TestFrmTest02::layout()
{
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QString, caption);
    QFETCH(QRect, geometry);
    QFETCH(double, points);
    QFETCH(bool, bold);

    // Held in a variable because constData() points into it; the pointer is used again in the last
    // branch below.
    const QByteArray key = name.toUtf8();
    QWidget *widget = form_->control(key.constData());
    QCOMPARE(widget->parentWidget()->objectName(), parent);
    QCOMPARE(widget->geometry(), geometry);
    // QFontInfo tells which font is really used, while the QFont alone would repeat the family
    // asked for. The check therefore fails on a machine where Liberation Sans is missing and
    // replaced by another font.
    QCOMPARE(QFontInfo(widget->font()).family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(widget->font().pointSizeF(), points);
    QCOMPARE(widget->font().bold(), bold);
    // A caption is stored differently by kind of widget: text of a label or button, title of a
    // group box. What remains, the combo boxes and the verdict box, is read through the form.
    if (auto *label = qobject_cast<QLabel *>(widget))
        QCOMPARE(label->text(), caption);
    else if (auto *button = qobject_cast<QAbstractButton *>(widget))
        QCOMPARE(button->text(), caption);
    else if (auto *frame = qobject_cast<QGroupBox *>(widget))
        QCOMPARE(frame->title(), caption);
    else
        QCOMPARE(form_->text(key.constData()), caption);
}

void TestFrmTest02::justicePictureFillsItsBorder_data()
{
    // Along each edge of Image2 (179 x 242 pixels): two pixels of border, then the picture's own edge
    // pixels (175 x 238 pixels, at its own size) right inside it.
    QTest::addColumn<QPoint>("border");  // a pixel of the border's inner line
    QTest::addColumn<QPoint>("shown");   // the picture's pixel next to it, in the control
    QTest::addColumn<QPoint>("picture"); // the same pixel in the picture
    // The border takes x = 0 and x = 1, so the picture starts at x = 2. A control pixel is thus
    // the picture pixel plus 2 both ways: (2, 120) shows (0, 118), and at the far side (176, 120)
    // shows (174, 118), the last of 175 columns.
    QTest::newRow("left edge") << QPoint(1, 120) << QPoint(2, 120) << QPoint(0, 118);
    QTest::newRow("top edge") << QPoint(90, 1) << QPoint(90, 2) << QPoint(88, 0);
    QTest::newRow("right edge") << QPoint(177, 120) << QPoint(176, 120) << QPoint(174, 118);
    QTest::newRow("bottom edge") << QPoint(90, 240) << QPoint(90, 239) << QPoint(88, 237);
    QTest::newRow("bottom right corner") << QPoint(177, 240) << QPoint(176, 239) << QPoint(174, 237);
}

void TestFrmTest02::justicePictureFillsItsBorder()
{
    QFETCH(QPoint, border);
    QFETCH(QPoint, shown);
    QFETCH(QPoint, picture);
    auto *justice = form_->control<forms::ImageBox>("Image2");
    // Grabs the control's rectangle from the surface, so the picture is checked as it appears in
    // the window. The size check matters for what follows: at a screen scale other than 1 the grab
    // would have more pixels and the table's points would hit the wrong ones.
    const QImage shot = form_->surface()->grab(justice->geometry()).toImage();
    QCOMPARE(shot.size(), QSize(179, 242));
    const QColor black(0, 0, 0);
    QCOMPARE(shot.pixelColor(border), black);
    // The outer line of the border too, at the control's very edge.
    const QPoint outer(border.x() == 1     ? 0
                       : border.x() == 177 ? 178
                                           : border.x(),
                       border.y() == 1     ? 0
                       : border.y() == 240 ? 241
                                           : border.y());
    QCOMPARE(shot.pixelColor(outer), black);
    // Loads the picture afresh from the resources as the reference. Comparing exact colours works
    // because the control draws it unscaled; any stretching would blend neighbouring pixels.
    const QImage own(QStringLiteral(":/questionnaires/test02/justicia.jpg"));
    QCOMPARE(own.size(), QSize(175, 238));
    QCOMPARE(shot.pixelColor(shown), own.pixelColor(picture));
}

void TestFrmTest02::looks()
{
    auto *title = form_->control<QLabel>("Label8");
    QCOMPARE(title->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    QVERIFY(title->alignment() & Qt::AlignHCenter);

    // The frames' captions are green; what they hold keeps the window's text colour.
    for (const char *frame : {"Frame6", "Frame5", "Frame4", "Frame10", "Frame2"})
        QCOMPARE(form_->control<forms::Frame>(frame)->captionColor(), QColor(0, 192, 0));
    // A group box hands its palette down to its children, so a caption coloured through the
    // palette would tint this label as well.
    QVERIFY(form_->control<QLabel>("Label3")->palette().color(QPalette::WindowText) != QColor(0, 192, 0));

    auto *verdict = form_->control<forms::MultiLineTextBox>("TxtResultado");
    QVERIFY(verdict->isLocked());
    QCOMPARE(verdict->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // No horizontal bar is needed because lines wrap at the width of the box, as the next check
    // demands; long verdicts are reached with the vertical bar.
    QCOMPARE(verdict->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(verdict->lineWrapMode(), QPlainTextEdit::WidgetWidth);

    auto *silhouette = form_->control<forms::ImageBox>("Image1");
    QVERIFY(silhouette->stretch());
    QVERIFY(!silhouette->hasBorder());
    // The picture's own size, not the size shown: with stretch on, 371 x 332 pixels are squeezed
    // into the 145 x 129 of the control.
    QCOMPARE(silhouette->pictureSize(), QSize(371, 332));
    QCOMPARE(silhouette->geometry(), QRect(8, 16, 145, 129));
    auto *justice = form_->control<forms::ImageBox>("Image2");
    QVERIFY(!justice->stretch());
    QVERIFY(justice->hasBorder());
    QCOMPARE(justice->pictureSize(), QSize(175, 238));
    QCOMPARE(justice->geometry(), QRect(8, 152, 179, 242));

    auto *dialog = form_->control<forms::CommonDialog>("CommonDialog1");
    QVERIFY(!dialog->isVisible());

    // No button is a default button.
    for (const char *button : {"CmdImprime01", "CmdResultado02", "CmdNuevo02", "Command1", "CmdSalir02"})
        QVERIFY(!form_->control<QPushButton>(button)->isDefault());
}

void TestFrmTest02::tabOrder_data()
{
    // clang-format off
    QTest::addColumn<QString>("chosen");
    // The controls Tab reaches one after another, starting from "CboActitud", which is not listed
    // first but comes last, when the walk has gone round. That makes eleven stops for the twelve
    // controls in the chain, because the two options share one.
    QTest::addColumn<QStringList>("walk");

    // "Si" and "No" make one tab stop: the chosen button, or "No", the first by TabIndex, when none is.
    QTest::newRow("no option chosen")
        << QString() << QStringList{"CboBarrio", "OptCodNo", "CboSentimiento", "Cboinformado", "TxtResultado",
                                    "CmdResultado02", "CmdNuevo02", "CmdSalir02", "Command1", "CmdImprime01",
                                    "CboActitud"};
    QTest::newRow("Si chosen")
        << "OptCodSi" << QStringList{"CboBarrio", "OptCodSi", "CboSentimiento", "Cboinformado", "TxtResultado",
                                     "CmdResultado02", "CmdNuevo02", "CmdSalir02", "Command1", "CmdImprime01",
                                     "CboActitud"};
    QTest::newRow("No chosen")
        << "OptCodNo" << QStringList{"CboBarrio", "OptCodNo", "CboSentimiento", "Cboinformado", "TxtResultado",
                                     "CmdResultado02", "CmdNuevo02", "CmdSalir02", "Command1", "CmdImprime01",
                                     "CboActitud"};
    // clang-format on
}

void TestFrmTest02::tabOrder()
{
    QFETCH(QString, chosen);
    QFETCH(QStringList, walk);

    QStringList chain;
    for (const QWidget *widget : form_->tabChain())
        chain << widget->objectName();
    // The chain is fixed and holds both options, whichever is chosen; the walk further down tests
    // where the Tab key really goes.
    QCOMPARE(chain,
             QStringList({"CboActitud", "CboBarrio", "OptCodNo", "OptCodSi", "CboSentimiento", "Cboinformado",
                          "TxtResultado", "CmdResultado02", "CmdNuevo02", "CmdSalir02", "Command1", "CmdImprime01"}));

    if (!chosen.isEmpty()) {
        const QByteArray key = chosen.toUtf8();
        tick(key.constData());
        QVERIFY(form_->optionValue(key.constData()));
    }
    // Ticking an option may have moved the focus, so the walk is put back to its starting point,
    // and the wait makes sure the focus has arrived.
    form_->setFocusTo("CboActitud");
    QTRY_COMPARE(testing::focusedName(form_), QStringLiteral("CboActitud"));
    for (const QString &expected : walk) {
        // Asks for the focused widget anew in each round, as a keyboard would send the key. The
        // walk also passes through the verdict box, so Tab has to move on from there and not be
        // taken as text.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(testing::focusedName(form_), expected);
    }
}

void TestFrmTest02::resultsOnFreshWindowLeaveBoxEmpty()
{
    click("CmdResultado02");
    QCOMPARE(form_->text("TxtResultado"), QString());
    QCOMPARE(form_->text("CboActitud"), QStringLiteral("Seleccione"));
}

void TestFrmTest02::noTextKeepsEarlierVerdict()
{
    // "Indiferencia?" with "Evita problemas" brings the note without any option, which gives the
    // box a verdict to keep.
    type("CboSentimiento", "Indiferencia?");
    type("CboActitud", "Evita problemas");
    click("CmdResultado02");
    const QString note = QString::fromUtf8("Es probable que Ud. no resida en esta ciudad, \r\n"
                                           "pero de todas maneras le recomendamos que se informe \r\n"
                                           "para afrontar el problema juntos.\r\n");
    QCOMPARE(form_->text("TxtResultado"), note);

    // Without question 5 and without the note there is no verdict: the box keeps the earlier one.
    type("CboSentimiento", QString::fromUtf8("Indignación?"));
    // "Muy informado" has a sentence of its own, but alone it makes no verdict, so even this new
    // answer must not touch the box.
    type("Cboinformado", "Muy informado");
    click("CmdResultado02");
    QCOMPARE(form_->text("TxtResultado"), note);
    QCOMPARE(form_->text("CboSentimiento"), QString::fromUtf8("Indignación?"));
    // The focus is still on the clicked button, so a press without a verdict sends the user
    // nowhere else.
    QCOMPARE(testing::focusedName(form_), QStringLiteral("CmdResultado02"));
}

void TestFrmTest02::switchingSiToNoReplacesVerdict()
{
    tick("OptCodSi");
    click("CmdResultado02");
    // The four questions are unanswered, so feeling and attitude both score 0 and "Si" gets the
    // lower rating.
    QCOMPARE(form_->text("TxtResultado"), kSiComun);

    // Choosing "No" clears "Si" and leaves the verdict alone until the next "&Resultados".
    tick("OptCodNo");
    QVERIFY(form_->optionValue("OptCodNo"));
    QVERIFY(!form_->optionValue("OptCodSi"));
    QCOMPARE(form_->text("TxtResultado"), kSiComun);
    click("CmdResultado02");
    QCOMPARE(form_->text("TxtResultado"), kNoComun);
    // What the box shows: one line a line of the verdict.
    QCOMPARE(form_->control<QPlainTextEdit>("TxtResultado")->toPlainText(),
             QString::fromUtf8("Ud. No apoya a la Iniciativa Legislativa \n"
                               "posiblemente porque no le afecta \n"
                               "el problema, se le sugiere practicar el  \n"
                               "sentido común.  \n"
                               "Ud. califica como: Ciudadano común\n"
                               "Le damos la libertad de autovalorarse."));
}

void TestFrmTest02::typedAnswerReachesScoringAsTyped_data()
{
    // clang-format off
    QTest::addColumn<QString>("attitude");
    QTest::addColumn<QString>("expected");

    // The rows differ in the rating line alone, so the text is split around it: head ends with a
    // line break, and tail begins with the one that closes the rating.
    const QString head = QString::fromUtf8("Ud. apoya a la Iniciativa Legislativa \r\n"
                                           "para que la contaminación acústica causante \r\n"
                                           "de daño a la salud pública, sea tipificado \r\n"
                                           "como delito penal.  \r\n");
    const QString tail = QStringLiteral("\r\nLe damos la libertad de autovalorarse.");
    QTest::newRow("the list's text typed")
        << QString::fromUtf8("Actúa legalmente") << head + "Ud. califica como: Ciudadano del mundo" + tail;
    // An editable QComboBox completes without regard to case by default and may swap typed text
    // for the list's. Here the small letter has to survive, score 0 and lower the rating.
    QTest::newRow("small first letter")
        << QString::fromUtf8("actúa legalmente") << head + QString::fromUtf8("Ud. califica como: Ciudadano común") + tail;
    QTest::newRow("trailing blank")
        << QString::fromUtf8("Actúa legalmente ") << head + QString::fromUtf8("Ud. califica como: Ciudadano común") + tail;
    QTest::newRow("no accent")
        << QStringLiteral("Actua legalmente") << head + QString::fromUtf8("Ud. califica como: Ciudadano común") + tail;
    // clang-format on
}

void TestFrmTest02::typedAnswerReachesScoringAsTyped()
{
    QFETCH(QString, attitude);
    QFETCH(QString, expected);

    // "Preocupación?" scores 17 and passes its bound of 13, so with "Si" chosen the typed attitude
    // alone decides between the two ratings.
    type("CboSentimiento", QString::fromUtf8("Preocupación?"));
    type("CboActitud", attitude);
    tick("OptCodSi");
    click("CmdResultado02");
    // Checked before the verdict, so that a box which corrected the text is told apart from a
    // scoring that matched too loosely.
    QCOMPARE(form_->text("CboActitud"), attitude);
    QCOMPARE(form_->text("TxtResultado"), expected);
}

void TestFrmTest02::nuevoOnUntouchedWindow()
{
    // Waits for the starting focus first; if it arrived after the click, it could pull the focus
    // away from "Cboinformado" and fail the next check.
    QTRY_COMPARE(testing::focusedName(form_), QStringLiteral("CboActitud"));
    click("CmdNuevo02");
    QCOMPARE(testing::focusedName(form_), QStringLiteral("Cboinformado"));
    for (const char *combo : {"Cboinformado", "CboBarrio", "CboSentimiento", "CboActitud"})
        QCOMPARE(form_->text(combo), QStringLiteral("Seleccione"));
    QVERIFY(!form_->optionValue("OptCodSi"));
    QVERIFY(!form_->optionValue("OptCodNo"));
    QCOMPARE(form_->text("TxtResultado"), QString());

    // Question 1 comes last of the questions: Tab goes on to the verdict box.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(testing::focusedName(form_), QStringLiteral("TxtResultado"));
}

void TestFrmTest02::nuevoClearsEverything()
{
    // Every question gets an answer other than the placeholder, so a box that the clearing forgot
    // would show up below.
    type("Cboinformado", "Poco informado");
    type("CboBarrio", "Severa");
    type("CboSentimiento", QString::fromUtf8("Fustración?"));
    type("CboActitud", QString::fromUtf8("Le llama la atención"));
    tick("OptCodNo");
    click("CmdResultado02");
    // Compares just the sentence for question 1, enough to prove that there is a verdict to clear;
    // the full texts are covered by the scoring test.
    QVERIFY(form_->text("TxtResultado")
                .startsWith(QString::fromUtf8("Se le sugiere que se informe más sobre contaminación acústica. \r\n")));

    // By its mnemonic, as a user at the keyboard would.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier);
    QTRY_COMPARE(form_->text("TxtResultado"), QString());
    for (const char *combo : {"Cboinformado", "CboBarrio", "CboSentimiento", "CboActitud"})
        QCOMPARE(form_->text(combo), QStringLiteral("Seleccione"));
    // The whole group is clear, the chosen "No" included; the lists are as they were.
    QVERIFY(!form_->optionValue("OptCodNo"));
    // Qt does not let the checked button of an exclusive group be unchecked by a plain
    // setChecked(false), so emptying the pair takes an extra step that a change to the clearing
    // could easily lose.
    QVERIFY(!form_->optionValue("OptCodSi"));
    QCOMPARE(form_->control<forms::ComboBox>("CboBarrio")->listItems(),
             QStringList({"Absoluta", "Severa", "Moderada", "Leve", "Ninguna"}));
    QCOMPARE(testing::focusedName(form_), QStringLiteral("Cboinformado"));

    // After the clearing the pair answers again, and a fresh "&Resultados" with no answer writes nothing.
    click("CmdResultado02");
    // Answers that were cleared on screen but still held somewhere would give a text here.
    QCOMPARE(form_->text("TxtResultado"), QString());
    tick("OptCodSi");
    QVERIFY(form_->optionValue("OptCodSi"));
    QVERIFY(!form_->optionValue("OptCodNo"));
}

void TestFrmTest02::principalAndShowAgainKeepEverything()
{
    type("Cboinformado", "No conoce");
    // Free text that matches no list item: it adds no line to the verdict, yet it has to be in the
    // box when the window comes back.
    type("CboBarrio", "texto libre");
    tick("OptCodSi");
    click("CmdResultado02");
    const QString verdict = " \r\n" + kSiComun;
    QCOMPARE(form_->text("TxtResultado"), verdict);

    click("Command1");
    QVERIFY(!form_->isVisible());
    QVERIFY(rt_->runtime.existingInstance(QStringLiteral("Frmacceso01"))->isVisible());

    rt_->runtime.show(QStringLiteral("FrmTest02"));
    QVERIFY(form_->isVisible());
    // The same object, so the window was hidden and not rebuilt. A new instance would come up with
    // placeholders and an empty box, and form_ would no longer be the window on screen.
    QCOMPARE(rt_->runtime.existingInstance(QStringLiteral("FrmTest02")), form_);
    QCOMPARE(form_->text("Cboinformado"), QStringLiteral("No conoce"));
    QCOMPARE(form_->text("CboBarrio"), QStringLiteral("texto libre"));
    QCOMPARE(form_->text("CboSentimiento"), QStringLiteral("Seleccione"));
    QVERIFY(form_->optionValue("OptCodSi"));
    QVERIFY(!form_->optionValue("OptCodNo"));
    QCOMPARE(form_->text("TxtResultado"), verdict);
    QCOMPARE(rt_->ends, 0);
}

void TestFrmTest02::restoredWindowCutsOffLowerControls()
{
    form_->showNormal();
    // The window system may apply the new size a little later, so the check waits for it before
    // anything is compared with the surface.
    QTRY_COMPARE(form_->surface()->size(), QSize(783, 428));
    // Nothing moves: the verdict box, frame 5 and the buttons reach below the client area and are cut off.
    QCOMPARE(form_->control("CmdSalir02")->geometry(), QRect(688, 512, 81, 25));
    // From 408 to the client height of 428 just 20 of the box's 81 pixels remain visible, while
    // the exit button at 512 lies wholly below the edge.
    QCOMPARE(form_->control("TxtResultado")->geometry(), QRect(24, 408, 481, 81));
    QCOMPARE(form_->control("Frame2")->geometry(), QRect(512, 336, 265, 121));
    QVERIFY(form_->control("CmdSalir02")->geometry().top() > form_->surface()->height());
}

TOLVEK_GUI_TEST_MAIN(TestFrmTest02)
#include "tst_frm_test02.moc"
