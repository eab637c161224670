// The builder on a small table of its own: kinds, captions, pixel geometry, fonts, frames, the drawing
// order, the tab chain, and the tables it refuses.

#include "builder.h"
#include "controls.h"
#include "test_main.h"
#include "twips.h"

#include <QFontInfo>
#include <QMenuBar>

using namespace forms;

namespace {

// The rows of CboPick's list. The box's initial text, "Seleccione", is deliberately not among
// them, so a test can tell the text from the list.
constexpr const char *kItems[] = {"Uno", "Dos"};

// clang-format off
constexpr ControlSpec kTable[] = {
    {.kind = Kind::Image, .name = "Picture", .left = 0, .top = 0, .width = 3000, .height = 1500, .stretch = true},
    {.kind = Kind::CommandButton, .name = "CmdGo", .caption = "&Ir", .left = 1500, .top = 750, .width = 1200,
     .height = 375, .font = {"Arial", 14.25, true}, .tabIndex = 2},
    {.kind = Kind::TextBox, .name = "TxtOne", .caption = "hola", .left = 60, .top = 2000, .width = 1455,
     .height = 555, .tabIndex = 0},
    {.kind = Kind::Frame, .name = "Box", .caption = "Grupo", .left = 3600, .top = 960, .width = 3000,
     .height = 2400, .tabIndex = 5},
    {.kind = Kind::OptionButton, .name = "OptA", .parent = "Box", .caption = "A", .left = 120, .top = 480,
     .width = 2000, .height = 375, .tabIndex = 3},
    {.kind = Kind::OptionButton, .name = "OptB", .parent = "Box", .caption = "B", .left = 120, .top = 960,
     .width = 2000, .height = 375, .tabIndex = 4},
    {.kind = Kind::ComboBox, .name = "CboPick", .caption = "Seleccione", .left = 60, .top = 3000, .width = 2000,
     .height = 450, .tabIndex = 1, .items = kItems},
    {.kind = Kind::Label, .name = "LblTitle", .caption = "Título", .left = 60, .top = 60, .width = 2000,
     .height = 300, .font = {"MS Sans Serif", 24, false}, .fore = rgb(255, 0, 0), .tabIndex = 6,
     .alignment = Alignment::Center},
    {.kind = Kind::Line, .name = "Rule", .x1 = 0, .y1 = 1560, .x2 = 4920, .y2 = 1560, .drawMode = 16},
};
// clang-format on

} // namespace

// The tests of kTable build it anew on a local QWidget, so no test sees widgets another has
// changed. The surface is not shown: geometry, fonts and child order are read straight from the
// widgets.
class TestBuilder : public QObject {
    Q_OBJECT

private slots:
    // A twip is 1/1440 inch, so at 96 pixels per inch 15 twips make one pixel.
    void twipsToPixels_data()
    {
        QTest::addColumn<int>("twips");
        QTest::addColumn<int>("pixels");
        QTest::newRow("zero") << 0 << 0;
        QTest::newRow("one pixel") << 15 << 1;
        QTest::newRow("an inch") << 1440 << 96;
        // 7 / 15 is 0.47 and goes to 0, while 8 / 15 is 0.53 and goes to 1; the pair fixes the
        // rounding to the nearest pixel.
        QTest::newRow("rounds down below half a pixel") << 7 << 0;
        QTest::newRow("rounds up from half a pixel") << 8 << 1;
        // Negative positions occur in real tables: FrmCamino has this client left. The division is
        // exact here, -135 / 15 = -9.
        QTest::newRow("negative client left") << -135 << -9;
        QTest::newRow("main menu client width") << 11325 << 755;
        QTest::newRow("citizen client height") << 6420 << 428;
    }
    void twipsToPixels()
    {
        QFETCH(int, twips);
        QFETCH(int, pixels);
        QCOMPARE(forms::twipsToPixels(twips, 96.0), pixels);
    }

    // At 120 pixels per inch an inch gives 120 pixels. A conversion that always divided by 15
    // would give 96 and fail here.
    void twipsToPixelsAtAnotherResolution() { QCOMPARE(forms::twipsToPixels(1440, 120.0), 120); }

    void kindsBecomeTheirWidgets()
    {
        QWidget surface;
        const BuiltControls built = buildControls(&surface, kTable, 96.0);
        // A name missing from byName gives a null pointer, and qobject_cast turns a widget of
        // another class into null as well, so each check covers both presence and kind.
        QVERIFY(qobject_cast<ImageBox *>(built.byName.value("Picture")));
        QVERIFY(qobject_cast<CommandButton *>(built.byName.value("CmdGo")));
        QVERIFY(qobject_cast<LineTextBox *>(built.byName.value("TxtOne")));
        QVERIFY(qobject_cast<Frame *>(built.byName.value("Box")));
        QVERIFY(qobject_cast<OptionButton *>(built.byName.value("OptA")));
        QVERIFY(qobject_cast<ComboBox *>(built.byName.value("CboPick")));
        QVERIFY(qobject_cast<Label *>(built.byName.value("LblTitle")));
        QVERIFY(qobject_cast<LineControl *>(built.byName.value("Rule")));
        QCOMPARE(built.byName.value("CmdGo")->objectName(), QString("CmdGo"));
    }

    void captionsAndInitialTexts()
    {
        QWidget surface;
        const BuiltControls built = buildControls(&surface, kTable, 96.0);
        // The ampersand stays in the text, since Qt reads the access key from it.
        QCOMPARE(qobject_cast<CommandButton *>(built.byName.value("CmdGo"))->text(), QString("&Ir"));
        QCOMPARE(qobject_cast<LineTextBox *>(built.byName.value("TxtOne"))->text(), QString("hola"));
        QCOMPARE(qobject_cast<Frame *>(built.byName.value("Box"))->title(), QString("Grupo"));
        QCOMPARE(qobject_cast<Label *>(built.byName.value("LblTitle"))->text(), QString::fromUtf8("Título"));
        auto *combo = qobject_cast<ComboBox *>(built.byName.value("CboPick"));
        // The initial text is shown although no list row equals it, and it must not be added to
        // the list.
        QCOMPARE(combo->text(), QString("Seleccione"));
        QCOMPARE(combo->listItems(), QStringList({"Uno", "Dos"}));
    }

    void geometryInPixels_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("button on the surface") << "CmdGo" << QRect(100, 50, 80, 25);
        // At 15 twips to the pixel: 1500 gives 100, 750 gives 50, 1200 gives 80 and 375 gives 25.
        QTest::newRow("text box") << "TxtOne" << QRect(4, 133, 97, 37);
        // The top is rounded, 2000 / 15 = 133.3 to 133; the other three values divide exactly.
        QTest::newRow("frame") << "Box" << QRect(240, 64, 200, 160);
        // The position counts from Box, not from the surface: 120 and 960 twips give 8 and 64.
        // Measured from the surface, the option would lie at 248, 128, because the frame itself
        // starts at 240, 64.
        QTest::newRow("option inside the frame, from the frame's corner") << "OptB" << QRect(8, 64, 133, 25);
        // The end points lie at x 0 and 4920 / 15 = 328, and both pixels belong to the line, hence
        // a width of 329. Equal y values still leave a height of 1.
        QTest::newRow("line from its end points") << "Rule" << QRect(0, 104, 329, 1);
    }
    void geometryInPixels()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QWidget surface;
        const BuiltControls built = buildControls(&surface, kTable, 96.0);
        QCOMPARE(built.byName.value(name)->geometry(), geometry);
    }

    void parentsAreTheSurfaceOrTheFrame()
    {
        QWidget surface;
        const BuiltControls built = buildControls(&surface, kTable, 96.0);
        // Widget geometry is relative to the parent, so the option's place depends on this parent
        // being the frame.
        QCOMPARE(built.byName.value("OptA")->parentWidget(), built.byName.value("Box"));
        QCOMPARE(built.byName.value("CmdGo")->parentWidget(), &surface);
    }

    void fonts()
    {
        QWidget surface;
        // Set before the build, with a size that no row of kTable asks for, so that the 8 points
        // found on TxtOne can only come from the window.
        surface.setFont(QFont("Liberation Sans", 8));
        const BuiltControls built = buildControls(&surface, kTable, 96.0);
        const QFont button = built.byName.value("CmdGo")->font();
        // QFontInfo reports the face the system really picked, whereas QFont would only repeat the
        // name asked for. The test therefore needs Liberation Sans installed.
        QCOMPARE(QFontInfo(button).family(), QString("Liberation Sans"));
        QCOMPARE(button.pointSizeF(), 14.25);
        QVERIFY(button.bold());
        QVERIFY(!button.italic());
        const QFont label = built.byName.value("LblTitle")->font();
        QCOMPARE(QFontInfo(label).family(), QString("Liberation Sans"));
        QCOMPARE(label.pointSizeF(), 24.0);
        QVERIFY(!label.bold());
        // A row without a font draws with the window's.
        QCOMPARE(built.byName.value("TxtOne")->font().pointSizeF(), 8.0);
    }

    void designedFacesAskForTheirInstalledStandIns_data()
    {
        // clang-format off
        QTest::addColumn<QString>("designed");
        QTest::addColumn<QString>("installed");
        QTest::newRow("Arial") << "Arial" << "Liberation Sans";
        QTest::newRow("Arial Narrow") << "Arial Narrow" << "Liberation Sans Narrow";
        QTest::newRow("MS Sans Serif") << "MS Sans Serif" << "Liberation Sans";
        QTest::newRow("any other face keeps its name") << "DejaVu Serif" << "DejaVu Serif";
        // clang-format on
    }
    void designedFacesAskForTheirInstalledStandIns()
    {
        QFETCH(QString, designed);
        QFETCH(QString, installed);
        // The bytes need a named owner: constData() points into them, and the pointer is used in
        // both calls below.
        const QByteArray face = designed.toUtf8();
        QCOMPARE(installedFace(face.constData()), installed);
        // The second half goes beyond the name: it builds a font and checks which family the
        // system resolves it to.
        const QFont font = fontOf(Font{face.constData(), 12, false}, QFont());
        QCOMPARE(QFontInfo(font).family(), installed);
    }

    void colours()
    {
        QWidget surface;
        const BuiltControls built = buildControls(&surface, kTable, 96.0);
        QCOMPARE(built.byName.value("LblTitle")->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        // Rule states no colour, only its drawMode of 16, and is expected to come out white.
        QCOMPARE(qobject_cast<LineControl *>(built.byName.value("Rule"))->color(), QColor(Qt::white));
        // Centre alignment is horizontal only; the text stays at the top of the label.
        QCOMPARE(qobject_cast<Label *>(built.byName.value("LblTitle"))->alignment(), Qt::AlignHCenter | Qt::AlignTop);
        // Without a back colour of its own a label lets what lies beneath show.
        QVERIFY(!built.byName.value("LblTitle")->autoFillBackground());
    }

    void picturesLabelsAndLinesLieBeneath()
    {
        QWidget surface;
        const BuiltControls built = buildControls(&surface, kTable, 96.0);
        const QObjectList order = surface.children(); // bottom to top
        // The index in the child list is the stacking height. It is -1 for a widget that is not a
        // direct child of the surface, so controls inside Box cannot be compared this way.
        const auto at = [&](const char *name) { return order.indexOf(built.byName.value(name)); };
        // The expected order is not the table's: LblTitle and Rule stand after CmdGo in kTable,
        // yet must end up beneath it. Among themselves the three keep their table order.
        QVERIFY(at("Picture") < at("LblTitle"));
        QVERIFY(at("LblTitle") < at("Rule"));
        QVERIFY(at("Rule") < at("CmdGo"));
        QVERIFY(at("Picture") < at("TxtOne"));
        // The button overlaps the picture and is the one found there.
        QCOMPARE(surface.childAt(QPoint(120, 60)), built.byName.value("CmdGo"));
    }

    void tabChainFollowsTabIndex()
    {
        QWidget surface;
        const BuiltControls built = buildControls(&surface, kTable, 96.0);
        QStringList names;
        // The names are collected in chain order, so the comparison checks both which controls are
        // in the chain and their sequence.
        for (QWidget *w : built.tabChain)
            names << w->objectName();
        // The TabIndex values run 0, 1, 2, 3, 4 here, while the table lists CmdGo, with 2, before
        // TxtOne, with 0. Box and LblTitle have 5 and 6 but are absent, because they take no
        // focus.
        QCOMPARE(names, QStringList({"TxtOne", "CboPick", "CmdGo", "OptA", "OptB"}));
        QVERIFY(built.byName.value("Box")->focusPolicy() == Qt::NoFocus);
        QVERIFY(built.byName.value("LblTitle")->focusPolicy() == Qt::NoFocus);
        QVERIFY(built.byName.value("Picture")->focusPolicy() == Qt::NoFocus);
        // OptA and OptB share the parent Box and so form a single group.
        QCOMPARE(built.optionGroups.size(), 1);
    }

    // The number in each row is an index into the tables array of refusedTables, so the rows and
    // that array must be kept in the same order.
    void refusedTables_data()
    {
        // clang-format off
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("message");
        QTest::newRow("a name twice") << 0 << "the control name Same stands twice";
        QTest::newRow("a missing parent") << 1 << "the control Opt stands in Nowhere, which the window does not have";
        QTest::newRow("a parent that is no frame") << 2 << "the control Opt stands in Lbl, which is not a frame";
        QTest::newRow("a focusable control without TabIndex") << 3 << "the control Cmd takes the focus but has no TabIndex";
        QTest::newRow("a control without a name") << 4 << "a control without a name";
        QTest::newRow("a kind outside the list") << 5 << "the control Odd is of no known kind";
        // clang-format on
    }
    void refusedTables()
    {
        QFETCH(int, which);
        QFETCH(QString, message);
        static constexpr ControlSpec twice[] = {{.kind = Kind::Label, .name = "Same"},
                                                {.kind = Kind::Label, .name = "Same"}};
        // clang-format off
        static constexpr ControlSpec missingParent[] = {
            {.kind = Kind::OptionButton, .name = "Opt", .parent = "Nowhere", .tabIndex = 0}};
        // clang-format off
        static constexpr ControlSpec labelParent[] = {
            {.kind = Kind::Label, .name = "Lbl"},
            {.kind = Kind::OptionButton, .name = "Opt", .parent = "Lbl", .tabIndex = 0}};
        // The row leaves tabIndex at its default, which the builder must tell apart from a given
        // index such as 0.
        static constexpr ControlSpec noTab[] = {{.kind = Kind::CommandButton, .name = "Cmd"}};
        static constexpr ControlSpec noName[] = {{.kind = Kind::Label}};
        // The cast makes a Kind that stands for no known control; it has a name, so the check for
        // a missing name cannot be what refuses it.
        static constexpr ControlSpec unknownKind[] = {{.kind = static_cast<Kind>(99), .name = "Odd"}};
        // Spans let tables of one and of two rows stand in the same array.
        const std::span<const ControlSpec> tables[] = {twice, missingParent, labelParent, noTab, noName, unknownKind};
        QWidget surface;
        // The exception is caught by hand because its message is compared, not just its type.
        // QFAIL is reached only when the build throws nothing.
        try {
            buildControls(&surface, tables[which], 96.0);
            QFAIL("the table was built");
        } catch (const LayoutError &error) {
            QCOMPARE(QString::fromUtf8(error.what()), message);
        }
    }

    void menus()
    {
        // clang-format off
        static constexpr MenuSpec kMenus[] = {
            {"MnuA", "&Archivo", nullptr}, {"MnuA1", "Abrir", "MnuA"}, {"MnuA2", "&Cerrar", "MnuA"},
            {"MnuB", "A&yuda", nullptr},   {"MnuB1", "Acerca", "MnuB"},
        };
        // clang-format on
        // clang-format on
        // clang-format on
        QMenuBar bar;
        // The result maps item names to their actions, while the bar holds the same actions as the
        // user sees them; the checks below look at both sides.
        const auto actions = buildMenus(&bar, kMenus);
        // Five rows give only two entries on the bar: those with a null parent. The others go into
        // the menu of the heading they name.
        QCOMPARE(bar.actions().size(), 2);
        QCOMPARE(bar.actions().at(0)->text(), QString("&Archivo"));
        QCOMPARE(bar.actions().at(1)->text(), QString("A&yuda"));
        QMenu *first = bar.actions().at(0)->menu();
        QCOMPARE(first->actions().size(), 2);
        QCOMPARE(first->actions().at(0)->text(), QString("Abrir"));
        // This compares pointers: the map must hand out the very action that stands in the menu,
        // or a handler connected through the map would not answer the user's click.
        QCOMPARE(first->actions().at(1), actions.value("MnuA2"));
        // An item gets no shortcut of its own, so the key sequence is empty.
        QCOMPARE(first->actions().at(0)->shortcut(), QKeySequence());
    }

    void menuItemUnderAnItemIsRefused()
    {
        // MnuA1 is an item inside MnuA and has no menu to hold MnuX, so the table is refused:
        // menus are one level deep beneath a heading.
        static constexpr MenuSpec kMenus[] = {{"MnuA", "&A", nullptr}, {"MnuA1", "B", "MnuA"}, {"MnuX", "C", "MnuA1"}};
        QMenuBar bar;
        QVERIFY_THROWS_EXCEPTION(LayoutError, buildMenus(&bar, kMenus));
    }
};

// The test class uses Q_OBJECT inside a .cpp file, so moc's code for it has to be included after
// the class.
TOLVEK_GUI_TEST_MAIN(TestBuilder)
#include "tst_builder.moc"
