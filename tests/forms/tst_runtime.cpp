// The window model: default instances, Show and Hide, End and its closing steps, the close box, and the
// message box. The window commands of the program's windows are tested with the main menu.

#include "controls.h"
#include "form.h"
#include "gui_helpers.h"
#include "runtime.h"
#include "test_main.h"

#include <QAbstractButton>
#include <QBackingStore>
#include <QCloseEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include <stdexcept>

using namespace forms;

namespace {

// clang-format off
constexpr ControlSpec kMenuControls[] = {
    {.kind = Kind::CommandButton, .name = "Command1", .caption = "&Salir", .left = 600, .top = 600, .width = 1200,
     .height = 400, .tabIndex = 0},
};
// clang-format on
constexpr FormSpec kMenuForm = {.name = "Start",
                                .caption = "Inicio",
                                .state = WindowState::Maximized,
                                .clientLeft = 60,
                                .clientTop = 450,
                                .clientWidth = 6000,
                                .clientHeight = 4500,
                                .controls = kMenuControls};

// clang-format off
constexpr ControlSpec kOtherControls[] = {
    {.kind = Kind::TextBox, .name = "TxtB", .left = 60, .top = 600, .width = 1500, .height = 400, .tabIndex = 3},
    {.kind = Kind::TextBox, .name = "TxtA", .left = 60, .top = 60, .width = 1500, .height = 400, .tabIndex = 1},
    {.kind = Kind::Label, .name = "Lbl", .caption = "Etiqueta", .left = 2000, .top = 60, .width = 1500,
     .height = 400, .tabIndex = 0},
    {.kind = Kind::CommandButton, .name = "CmdPrincipal", .caption = "&Principal", .left = 60, .top = 1200,
     .width = 1500, .height = 400, .tabIndex = 4},
    {.kind = Kind::CommandButton, .name = "CmdSalir", .caption = "&Salir", .left = 2000, .top = 1200,
     .width = 1500, .height = 400, .tabIndex = 5},
};
// clang-format on
constexpr FormSpec kOtherForm = {.name = "Other",
                                 .caption = "Otra",
                                 .state = WindowState::Maximized,
                                 .clientWidth = 6000,
                                 .clientHeight = 3000,
                                 .controls = kOtherControls};
// Shares its controls with kOtherForm but opens in the normal state. Its 4890 x 3375 units are 326
// x 225 pixels at 15 units to the pixel, the size the first-show test expects.
constexpr FormSpec kNormalForm = {.name = "Small",
                                  .caption = "Pequeña",
                                  .state = WindowState::Normal,
                                  .clientLeft = 255,
                                  .clientTop = 645,
                                  .clientWidth = 4890,
                                  .clientHeight = 3375,
                                  .controls = kOtherControls};

// A window that keeps a control of its own, as the program's windows do, looked up when it is built.
template <class Control> class HoldingForm : public Form {
public:
    // The control is looked up in the initializer list, after the base Form has built its
    // controls. A missing name or another class throws LayoutError out of the constructor, so no
    // window with a bad pointer can come into being.
    HoldingForm(const FormSpec &spec, const char *name) : Form(spec), held(control<Control>(name)) {}
    Control *const held;
};

// A window whose two buttons are wired as it is built. CmdSalir ends the program, which several
// tests use to reach end() by a real click.
class WiredForm : public Form {
public:
    explicit WiredForm(const FormSpec &spec) : Form(spec) { wireWindowCommands("CmdPrincipal", "CmdSalir"); }
};

// Registers three window classes with a test runtime whose start window is "Start". Registering
// builds nothing: a factory runs when its window is first asked for. The test runtime counts ends
// and records messages, so a test can look at both afterwards.
struct Fixture {
    Fixture() : test(QStringLiteral("Start"))
    {
        test.runtime.registerClass("Start", [] {
            auto *form = new Form(kMenuForm);
            // The start window passes no name for the first command, since it has no such button;
            // Command1 takes the second role.
            form->wireWindowCommands(nullptr, "Command1");
            return form;
        });
        // Captures the Fixture itself to count in "made", so the Fixture must stay where it was
        // built and outlive the runtime's use of the factory.
        test.runtime.registerClass("Other", [this] {
            ++made;
            return new WiredForm(kOtherForm);
        });
        test.runtime.registerClass("Small", [] { return new WiredForm(kNormalForm); });
    }
    Form *form(const char *name) { return test.runtime.defaultInstance(name); }
    testing::TestRuntime test;
    int made = 0;
};

} // namespace

// The tests that need windows create a Fixture of their own and so begin with no instance, no end
// and no message. They drive the windows through the runtime or by clicks and close calls, then
// read the counts in the Fixture.
class TestRuntimeModel : public QObject {
    Q_OBJECT

private slots:
    void defaultInstanceIsMadeOnceAndNotShown()
    {
        Fixture f;
        // existingInstance looks without building; defaultInstance builds on the first call. The
        // order matters here, as the second call would make the first one true.
        QVERIFY(!f.test.runtime.existingInstance("Other"));
        Form *first = f.form("Other");
        QVERIFY(first);
        QVERIFY(!first->isVisible());
        QCOMPARE(f.form("Other"), first);
        f.test.runtime.show("Other");
        f.test.runtime.hide("Other");
        f.test.runtime.show("Other");
        QCOMPARE(f.form("Other"), first);
        QCOMPARE(f.made, 1);
        // An unknown class gives null at this call, while show and hide throw for it (see
        // unknownWindowClassesAreLoud).
        QVERIFY(!f.test.runtime.defaultInstance("Unknown"));
    }

    void firstShowInTheStoredStateWithFocusOnLowestTabIndex()
    {
        Fixture f;
        f.test.runtime.show("Other");
        Form *other = f.form("Other");
        QVERIFY(QTest::qWaitForWindowActive(other));
        QVERIFY(other->windowState() & Qt::WindowMaximized);
        QCOMPARE(other->windowTitle(), QString("Otra"));
        // The label holds TabIndex 0 but takes no focus.
        QTRY_COMPARE(other->focusedControlName(), QString("TxtA"));

        f.test.runtime.show("Small");
        Form *small = f.form("Small");
        QVERIFY(QTest::qWaitForWindowExposed(small));
        QVERIFY(!(small->windowState() & Qt::WindowMaximized));
        QCOMPARE(small->centralWidget()->size(), QSize(326, 225));
    }

    void restoredClientAreaIsTheStoredOne()
    {
        Fixture f;
        f.test.runtime.show("Other");
        Form *other = f.form("Other");
        QVERIFY(QTest::qWaitForWindowExposed(other));
        other->showNormal();
        // 6000 x 3000 units give 400 x 200 pixels. The window was first shown maximized, so the
        // stored size must have been kept for this moment; the new size comes from the window
        // system with a delay, hence the retry.
        QTRY_COMPARE(other->centralWidget()->size(), QSize(400, 200));
        QCOMPARE(other->storedClientSize(), QSize(400, 200));
    }

    void resizingMovesNothing()
    {
        Fixture f;
        f.test.runtime.show("Small");
        Form *small = f.form("Small");
        QVERIFY(QTest::qWaitForWindowExposed(small));
        const QRect before = small->control("CmdSalir")->geometry();
        // CmdSalir begins 2000 units, about 133 pixels, from the left, so at a width of 120 it
        // lies outside the window altogether. It must neither move nor shrink, and it must not
        // stop the window from getting this small.
        small->resize(120, 90);
        QTRY_COMPARE(small->centralWidget()->width(), 120);
        QCOMPARE(small->control("CmdSalir")->geometry(), before);
        small->resize(900, 700);
        QTRY_COMPARE(small->centralWidget()->width(), 900);
        QCOMPARE(small->control("CmdSalir")->geometry(), before);
    }

    void hideAndShowKeepsContentsAndFocus()
    {
        Fixture f;
        f.test.runtime.show("Other");
        Form *other = f.form("Other");
        QVERIFY(QTest::qWaitForWindowActive(other));
        other->setText("TxtA", "45.5");
        // A single-line box is given a text with CR LF, which has to come back unchanged after
        // hiding and showing.
        other->setText("TxtB", "uno\r\ndos");
        // TxtB is not where the focus goes at a first show (that is TxtA), so finding it there
        // later proves that the focus was kept and not set anew.
        other->setFocusTo("TxtB");
        f.test.runtime.hide("Other");
        QVERIFY(!other->isVisible());
        f.test.runtime.show("Other");
        QVERIFY(QTest::qWaitForWindowActive(other));
        QCOMPARE(other->text("TxtA"), QString("45.5"));
        QCOMPARE(other->text("TxtB"), QString("uno\r\ndos"));
        QTRY_COMPARE(other->focusedControlName(), QString("TxtB"));
    }

    void hiddenWindowGivesUpItsPixelsAndPaintsAgainWhenShown()
    {
        Fixture f;
        f.test.runtime.show("Other");
        Form *other = f.form("Other");
        QVERIFY(QTest::qWaitForWindowExposed(other));
        QVERIFY(other->backingStore());
        // Waits until the window has really painted at full size; otherwise the 1 x 1 below could
        // not be told from a store that had never grown.
        QTRY_VERIFY(other->backingStore()->size().width() >= 400);
        other->setText("TxtA", "55");
        f.test.runtime.hide("Other");
        // The hidden window keeps its controls and texts but shrinks its pixel buffer to 1 x 1. It
        // must grow back to the window's size at the next show, or nothing could be drawn.
        QCOMPARE(other->backingStore()->size(), QSize(1, 1));
        f.test.runtime.show("Other");
        QVERIFY(QTest::qWaitForWindowExposed(other));
        QTRY_COMPARE(other->backingStore()->size(), other->size());
        QCOMPARE(other->text("TxtA"), QString("55"));
        // What the window shows is drawn anew: the label's caption is there in the pixels on the screen.
        QWidget *label = other->control("Lbl");
        const QRect where(label->mapTo(other, QPoint(0, 0)), label->size());
        QImage shown;
        // Grabs the label's area from the screen, and not by rendering the widget, which would
        // paint it afresh and hide a failure. The grab is repeated until it yields an image.
        QTRY_VERIFY(!(shown = other->screen()
                                  ->grabWindow(other->winId(), where.x(), where.y(), where.width(), where.height())
                                  .toImage())
                         .isNull());
        // One pixel with a grey value below 100 is taken as part of the caption's letters. The
        // flag also stops both loops at the first such pixel.
        bool inked = false;
        for (int x = 0; x < shown.width() && !inked; ++x)
            for (int y = 0; y < shown.height() && !inked; ++y)
                inked = qGray(shown.pixel(x, y)) < 100;
        QVERIFY(inked);
    }

    void hiddenWindowComesBackInTheStateItWasHiddenIn()
    {
        // The window manager drops a hidden window's maximized state as it lets the window go; Qt may pass
        // that on while the window is hidden.
        Fixture f;
        f.test.runtime.show("Other");
        Form *other = f.form("Other");
        QVERIFY(QTest::qWaitForWindowExposed(other));
        QVERIFY(other->isMaximized());
        f.test.runtime.hide("Other");
        // Plays the part of the window manager: the state is dropped while the window is hidden,
        // and the next show must bring back the one it had when hide was called.
        other->setWindowState(Qt::WindowNoState);
        f.test.runtime.show("Other");
        QVERIFY(QTest::qWaitForWindowExposed(other));
        QVERIFY(other->isMaximized());
    }

    void showingAVisibleWindowOnlyBringsItToTheFront()
    {
        Fixture f;
        f.test.runtime.show("Other");
        Form *other = f.form("Other");
        QVERIFY(QTest::qWaitForWindowActive(other));
        other->setText("TxtA", "60");
        f.test.runtime.show("Start");
        QVERIFY(QTest::qWaitForWindowActive(f.form("Start")));
        f.test.runtime.show("Other");
        QVERIFY(QTest::qWaitForWindowActive(other));
        QCOMPARE(other->text("TxtA"), QString("60"));
        // A second instance would have an empty TxtA and raise the count to 2, so text and count
        // together prove that the same window came forward.
        QCOMPARE(f.made, 1);
    }

    void endRunsItsClosingStepsOnce()
    {
        Fixture f;
        int runs = 0;
        f.test.runtime.addClosingStep([&] { ++runs; });
        f.test.runtime.end();
        // The second call must find the program already ended: neither the closing step nor the
        // end itself may run again.
        f.test.runtime.end();
        QCOMPARE(runs, 1);
        QCOMPARE(f.test.ends, 1);
    }

    void aClearedEndIsSeenAgain()
    {
        Fixture f;
        f.test.runtime.end();
        QVERIFY(f.test.runtime.hasEnded());
        f.test.runtime.clearEnded();
        QVERIFY(!f.test.runtime.hasEnded());
        f.form("Other")->showForm();
        QTest::mouseClick(f.form("Other")->control<QPushButton>("CmdSalir"), Qt::LeftButton);
        // The count is 2 because clearEnded lets a new end through. Without it the click would be
        // swallowed, like the second call in endRunsItsClosingStepsOnce.
        QCOMPARE(f.test.ends, 2);
        QVERIFY(f.test.runtime.hasEnded());
    }

    void closeBoxOfTheStartWindowEnds()
    {
        Fixture f;
        f.test.runtime.show("Start");
        QVERIFY(QTest::qWaitForWindowExposed(f.form("Start")));
        f.form("Start")->close();
        QCOMPARE(f.test.ends, 1);
        // The window refuses the close and hands it to end(). As the test runtime only counts the
        // end, the window is still there to be seen.
        QVERIFY(f.form("Start")->isVisible());
    }

    void closeBoxOfAnotherWindowHidesItWithItsContents()
    {
        Fixture f;
        f.test.runtime.show("Start");
        f.test.runtime.show("Other");
        Form *other = f.form("Other");
        QVERIFY(QTest::qWaitForWindowExposed(other));
        other->setText("TxtA", "70");
        // Here the close is accepted, unlike in the start window, but it only hides: the same
        // instance with "70" in TxtA comes back at the next show.
        QVERIFY(other->close());
        QVERIFY(!other->isVisible());
        QCOMPARE(f.test.ends, 0);
        f.test.runtime.show("Other");
        QVERIFY(other->isVisible());
        QCOMPARE(other->text("TxtA"), QString("70"));
        QCOMPARE(f.made, 1);
    }

    void unknownControlNamesAreLoud()
    {
        Fixture f;
        Form *other = f.form("Other");
        // Three separate mistakes: a name that does not exist, a text set on a label, and a text
        // box asked for as a QLabel. Each must throw at the call instead of giving null or doing
        // nothing.
        QVERIFY_THROWS_EXCEPTION(LayoutError, other->control("TxtZ"));
        QVERIFY_THROWS_EXCEPTION(LayoutError, other->setText("Lbl", "x"));
        QVERIFY_THROWS_EXCEPTION(LayoutError, other->control<QLabel>("TxtA"));
    }

    void unknownWindowClassesAreLoud()
    {
        Fixture f;
        QVERIFY_THROWS_EXCEPTION(LayoutError, f.test.runtime.show("Unknown"));
        QVERIFY_THROWS_EXCEPTION(LayoutError, f.test.runtime.hide("Unknown"));
        QVERIFY(!f.test.runtime.existingInstance("Unknown"));
        // The known classes are not touched by it.
        QVERIFY(!f.test.runtime.existingInstance("Other"));
    }

    void aControlHeldByTheWindowIsCheckedWhenItIsBuilt()
    {
        QVERIFY_THROWS_EXCEPTION(LayoutError, HoldingForm<LineTextBox>(kOtherForm, "TxtZ"));
        QVERIFY_THROWS_EXCEPTION(LayoutError, HoldingForm<QLabel>(kOtherForm, "TxtA"));
        // The good case after the two bad ones, so that the throws above cannot come from a form
        // that fails to build at all.
        HoldingForm<LineTextBox> form(kOtherForm, "TxtA");
        QCOMPARE(form.held->objectName(), QString("TxtA"));
    }

    void anExceptionStaysInTheHandlerThatThrewIt()
    {
        Fixture f;
        Form *other = f.form("Other");
        other->showForm();
        QVERIFY(QTest::qWaitForWindowActive(other));
        int clicks = 0;
        auto *button = other->control<QPushButton>("CmdSalir");
        // guarded wraps the handler so that an exception ends there and is logged with the
        // window's name in front. Letting it travel on through Qt's event loop is not supported by
        // Qt.
        QObject::connect(button, &QPushButton::clicked, other, other->guarded([&] {
            ++clicks;
            throw LayoutError("the window Other has no control TxtZ");
        }));
        // Set before the click, since it covers one message that is still to come. If the message
        // does not appear, the test fails, so this line also checks that the exception was logged.
        QTest::ignoreMessage(QtCriticalMsg, "Other: the window Other has no control TxtZ");
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(clicks, 1);
        // The button's own command still ran, and the window goes on taking clicks.
        QCOMPARE(f.test.ends, 1);
        QTest::ignoreMessage(QtCriticalMsg, "Other: the window Other has no control TxtZ");
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(clicks, 2);
    }

    void aFailingClosingStepKeepsTheOthersAndTheEnd()
    {
        Fixture f;
        int runs = 0;
        // The failing step is added first on purpose: if its exception broke off the loop, the
        // second step would not run and "runs" would stay 0.
        f.test.runtime.addClosingStep([] { throw std::runtime_error("the document is gone"); });
        f.test.runtime.addClosingStep([&] { ++runs; });
        QTest::ignoreMessage(QtCriticalMsg, "a closing step failed: the document is gone");
        f.test.runtime.end();
        QCOMPARE(runs, 1);
        QCOMPARE(f.test.ends, 1);
    }

    void messageBoxTitleDefaultsToTheApplicationName()
    {
        Fixture f;
        f.test.runtime.messageBox("Impresion cancelada", kMsgOkOnly);
        f.test.runtime.messageBox("Error de datos", kMsgExclamation, "Fuera de rango");
        QCOMPARE(f.test.messages.size(), size_t(2));
        // The first call gives no title and gets the application's name; the second gives one and
        // keeps it. The styles are stored as plain numbers, 0 and 48, which realMessageBox then
        // uses with the real box.
        QCOMPARE(f.test.messages[0].title, QString("Tolvek"));
        QCOMPARE(f.test.messages[0].style, 0);
        QCOMPARE(f.test.messages[1].title, QString("Fuera de rango"));
        QCOMPARE(f.test.messages[1].style, 48);
    }

    void realMessageBox_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("icon");
        QTest::newRow("style 0: OK alone, no icon") << 0 << int(QMessageBox::NoIcon);
        QTest::newRow("style 48: exclamation and OK") << 48 << int(QMessageBox::Warning);
    }
    void realMessageBox()
    {
        QFETCH(int, style);
        QFETCH(int, icon);
        // The values are copied out while the box is open, because it is gone once showMessageBox
        // returns. An icon of -1 afterwards means that no box was ever seen.
        QString seenText, seenTitle, seenButton;
        int seenIcon = -1;
        int buttons = 0;
        // Arranged before the box is opened: showMessageBox does not return until the box is
        // answered, so nothing after it could press the button.
        testing::answerNextModal([&](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            QVERIFY(box);
            seenText = box->text();
            seenTitle = box->windowTitle();
            seenIcon = box->icon();
            buttons = int(box->buttons().size());
            seenButton = box->buttons().value(0)->text();
            // Closes the box and lets showMessageBox return; without this click the test would
            // hang.
            box->button(QMessageBox::Ok)->click();
        });
        showMessageBox("Error de datos", style, "Fuera de rango");
        QCOMPARE(seenText, QString("Error de datos"));
        QCOMPARE(seenTitle, QString("Fuera de rango"));
        QCOMPARE(seenIcon, icon);
        QCOMPARE(buttons, 1);
        // The "&" that marks a shortcut letter is removed first, since Qt or its translation may
        // put one into the button's text.
        QCOMPARE(seenButton.remove('&'), QString("Aceptar"));
    }
};

// Supplies the program's main function for this test class; the .moc include below belongs to the
// Q_OBJECT class defined in this .cpp file.
TOLVEK_GUI_TEST_MAIN(TestRuntimeModel)
#include "tst_runtime.moc"
