// The controls as the windows rely on them: exact texts, locked boxes, combo boxes that keep their list
// and the typed text, check box values, option groups that can be cleared, buttons, pictures.

#include "builder.h"
#include "controls.h"
#include "gui_helpers.h"
#include "test_main.h"

#include <QButtonGroup>
#include <QClipboard>
#include <QSignalSpy>

#include <QContextMenuEvent>
#include <QMenu>
#include <QTimer>

#include <malloc.h>

#if defined(__SANITIZE_ADDRESS__)
// Declared by hand so that heldKb can ask the sanitizer's allocator for its byte count; the glibc
// counters do not describe that allocator.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

using namespace forms;

namespace {

// The order counts: comboShowsATextNotInItsList expects index 1 to be "Nocturno", and "beta" and
// "Noc" in the typed-text rows are chosen to lie close to these two items without being equal to
// either.
constexpr const char *kItems[] = {"Beta", "Nocturno"};

// clang-format off
constexpr ControlSpec kTable[] = {
    {.kind = Kind::TextBox, .name = "TxtFirst", .left = 60, .top = 60, .width = 1500, .height = 400, .tabIndex = 0},
    {.kind = Kind::ComboBox, .name = "CboBand", .caption = "Seleccione", .left = 60, .top = 600, .width = 2000,
     .height = 450, .tabIndex = 1, .items = kItems},
    {.kind = Kind::TextBox, .name = "TxtVerdict", .left = 60, .top = 1200, .width = 3000, .height = 1500,
     .tabIndex = 2, .multiLine = true, .locked = true, .scrollBars = ScrollBars::Vertical},
    {.kind = Kind::CommandButton, .name = "CmdGo", .caption = "&Ir", .left = 3600, .top = 60, .width = 1200,
     .height = 375, .tabIndex = 3},
    {.kind = Kind::Frame, .name = "Zone", .caption = "Zona", .left = 3600, .top = 600, .width = 3000,
     .height = 2000, .tabIndex = 4},
    {.kind = Kind::OptionButton, .name = "OptA", .parent = "Zone", .caption = "A", .left = 120, .top = 300,
     .width = 2000, .height = 375, .tabIndex = 5},
    {.kind = Kind::OptionButton, .name = "OptB", .parent = "Zone", .caption = "B", .left = 120, .top = 800,
     .width = 2000, .height = 375, .tabIndex = 6},
    {.kind = Kind::OptionButton, .name = "OptC", .parent = "Zone", .caption = "C", .left = 120, .top = 1300,
     .width = 2000, .height = 375, .tabIndex = 7},
    {.kind = Kind::CheckBox, .name = "ChkOne", .caption = "Uno", .left = 60, .top = 3000, .width = 2000,
     .height = 375, .tabIndex = 8},
    {.kind = Kind::TextBox, .name = "TxtLast", .left = 3600, .top = 3000, .width = 1500, .height = 400,
     .tabIndex = 9},
    {.kind = Kind::Image, .name = "Pic", .left = 7000, .top = 60, .width = 300, .height = 150, .stretch = true,
     .picture = ":/test/pictures/two_by_one.gif"},
};
// clang-format on

// The same 2 x 1 picture (red, transparent) in three controls; a blue copy of it stands prescaled at 24 x 12.
// clang-format off
constexpr ControlSpec kPrescaleTable[] = {
    {.kind = Kind::Image, .name = "PicAtCopySize", .left = 0, .top = 0, .width = 360, .height = 180,
     .stretch = true, .picture = ":/test/pictures/two_by_one.gif"},
    {.kind = Kind::Image, .name = "PicWider", .left = 0, .top = 300, .width = 450, .height = 180,
     .stretch = true, .picture = ":/test/pictures/two_by_one.gif"},
    {.kind = Kind::Image, .name = "PicOwnSize", .left = 0, .top = 600, .width = 360, .height = 180,
     .picture = ":/test/pictures/two_by_one.gif"},
};
// clang-format on

// A window holding the table, shown and active, as the windows are when the user works in them.
struct Window {
    Window()
    {
        // At 96 dots per inch 15 table units make one pixel, so the picture of 300 x 150 becomes
        // 20 x 10 pixels. The pixel positions used in the tests rest on this scale.
        built = buildControls(&widget, kTable, 96.0);
        widget.resize(600, 300);
        widget.show();
        widget.activateWindow();
        // Focus and shortcuts work only in the active window. Without this wait the key presses of
        // a test could arrive before the window system has activated the window.
        QVERIFY(QTest::qWaitForWindowActive(&widget));
    }
    // Gives null when the control is of another class than T, so a wrong name or type shows up as
    // a null pointer in the test that asked for it. The controls go away with the Window object;
    // no pointer from here may outlive it.
    template <class T> T *get(const char *name) { return qobject_cast<T *>(built.byName.value(name)); }
    QWidget widget;
    BuiltControls built;
};

// The heap in use (the sanitizer's count in the sanitizer build, whose allocator is its own).
long heldKb()
{
#if defined(__SANITIZE_ADDRESS__)
    // Whole kilobytes, rounded down, as in the other branch, so the limits in the memory tests
    // mean the same in both builds.
    return long(__sanitizer_get_current_allocated_bytes() / 1024);
#else
    // Hands free memory back to the system first. The sum then takes blocks in use inside the heap
    // (uordblks) and blocks mapped on their own (hblkhd). Long texts need the second part: 200,000
    // characters take 400 kB, a size malloc may map separately, and a count of uordblks alone
    // could miss them.
    malloc_trim(0);
    const struct mallinfo2 heap = mallinfo2();
    return long((heap.uordblks + heap.hblkhd) / 1024);
#endif
}

// Climbs from the widget with the focus to the first parent whose name has one of the table's
// prefixes, since the focus may sit in an inner widget of a control. The result is empty when
// nothing has the focus or no parent matches, so a comparison with a control's name then fails.
QString focusName()
{
    for (QWidget *w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (w->objectName().startsWith("Txt") || w->objectName().startsWith("Cbo") ||
            w->objectName().startsWith("Cmd") || w->objectName().startsWith("Opt") || w->objectName().startsWith("Chk"))
            return w->objectName();
    return {};
}

} // namespace

// Each test builds its own controls, so texts, undo steps and focus do not pass from one test to
// the next. The clipboard is shared by the whole process, which is why a test that pastes fills it
// first. A function ending in _data fills the rows for the test of the same name, which then runs
// once per row.
class TestControls : public QObject {
    Q_OBJECT

private slots:
    void multiLineTextKeepsItsExactText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("CR LF between lines") << "Zona no prevista\r\nSe empiezan a sentir";
        QTest::newRow("CR LF at the end") << "Efectivamente es Zona residencial\r\n";
        QTest::newRow("a trailing blank before CR LF") << "Ud. es una persona que esta enterado/a de los \r\n";
        QTest::newRow("a lone LF") << "uno\ndos";
        QTest::newRow("a lone CR") << "uno\rdos";
        QTest::newRow("empty") << "";
    }
    // The text edit's document splits a text into blocks and gives back "\n" for each break, so
    // the exact line ends have to be kept beside it. For "uno\rdos" text() must return the lone
    // CR, where the document alone would have lost it.
    void multiLineTextKeepsItsExactText()
    {
        QFETCH(QString, text);
        Window w;
        auto *box = w.get<MultiLineTextBox>("TxtVerdict");
        box->setText(text);
        QCOMPARE(box->text(), text);
    }

    void multiLineShowsEachLineBreakOnce()
    {
        Window w;
        auto *box = w.get<MultiLineTextBox>("TxtVerdict");
        box->setText("uno\r\ndos\r\n");
        // Three blocks: "uno", "dos" and the empty one after the last break. If CR and LF were
        // each taken as a break, there would be five.
        QCOMPARE(box->document()->blockCount(), 3);
        QCOMPARE(box->toPlainText(), QString("uno\ndos\n"));
    }

    void lockedBoxCannotBeChangedButCanBeCopied()
    {
        Window w;
        auto *box = w.get<MultiLineTextBox>("TxtVerdict");
        box->setText("Su rango es aceptable para su zona");
        box->setFocus();
        // Typing, Backspace and Delete are tried in turn because each changes a text in its own
        // way; the single comparison after them catches a change made by any of the three.
        testing::typeText(box, "xyz");
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClick(box, Qt::Key_Delete);
        QCOMPARE(box->text(), QString("Su rango es aceptable para su zona"));
        // A locked box must still take the focus and the keys for select and copy. Disabling the
        // control instead of making it read-only would fail here.
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("Su rango es aceptable para su zona"));
        // The table asks for a vertical bar: it stays visible even for this short text, and long
        // lines wrap at the width of the box.
        QCOMPARE(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(box->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    }

    void lineBoxTakesLongPastes()
    {
        Window w;
        auto *box = w.get<LineTextBox>("TxtFirst");
        // 1 << 20 is 1,048,576 characters. A plain QLineEdit stops at 32,767 by default and would
        // cut the paste, so the box has to raise that limit.
        const QString big(1 << 20, QChar('7'));
        QGuiApplication::clipboard()->setText(big);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box->text().size(), big.size());
    }

    // An edit of a selection is one step: Ctrl+Z brings back the text and its selection, Ctrl+Y the edit.
    void selectionEditIsOneUndoableStep_data()
    {
        // clang-format off
        QTest::addColumn<QString>("box");
        // A key of 0 means that the row has no special key and its "typed" text is entered
        // instead. Keys and modifiers travel as int and are cast back in the test.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("edited");
        const int ctrl = int(Qt::ControlModifier), none = int(Qt::NoModifier);
        QTest::newRow("paste over the selection") << "TxtFirst" << int(Qt::Key_V) << ctrl << "" << "ab XYZ gh";
        // The selection is "cdef" in "ab cdef gh". The blanks on both sides of it are not
        // selected, so a replacement gives "ab XYZ gh" and a removal leaves two blanks in "ab
        // gh".
        QTest::newRow("cut the selection") << "TxtFirst" << int(Qt::Key_X) << ctrl << "" << "ab  gh";
        QTest::newRow("backspace on the selection") << "TxtFirst" << int(Qt::Key_Backspace) << none << ""
                                                    << "ab  gh";
        QTest::newRow("delete on the selection") << "TxtFirst" << int(Qt::Key_Delete) << none << "" << "ab  gh";
        QTest::newRow("letter typed over the selection") << "TxtFirst" << 0 << none << "ñ" << "ab ñ gh";
        // This character takes two UTF-16 units in a QString. Both must arrive as one edit, or
        // undo could leave half of it behind.
        QTest::newRow("emoji typed over the selection") << "TxtFirst" << 0 << none << "😀" << "ab 😀 gh";
        QTest::newRow("paste over the selection in a combo") << "CboBand" << int(Qt::Key_V) << ctrl << ""
                                                             << "ab XYZ gh";
        QTest::newRow("letter typed over the selection in a combo") << "CboBand" << 0 << none << "é"
                                                                    << "ab é gh";
        // clang-format on
    }

    // Follows one edit through its whole life: the selection is replaced, undone with the
    // selection back, redone, and undone again with one undo too many. The same path runs for a
    // text box and for the line edit inside a combo box, so both must keep the same undo rules.
    void selectionEditIsOneUndoableStep()
    {
        QFETCH(QString, box);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, typed);
        QFETCH(QString, edited);
        Window w;
        QLineEdit *line = box == "CboBand" ? w.get<ComboBox>("CboBand")->lineEdit() : w.get<LineTextBox>("TxtFirst");
        QVERIFY(line);
        line->setText("ab cdef gh");
        line->setFocus();
        line->setSelection(3, 4); // "cdef"
        QGuiApplication::clipboard()->setText("XYZ");
        // textEdited is sent for edits by the user and not for setText, so the spy counts the edit
        // under test alone.
        QSignalSpy edits(line, &QLineEdit::textEdited);
        if (key)
            QTest::keyClick(line, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        else
            testing::typeText(line, typed); // one key of a keyboard that has it
        QCOMPARE(line->text(), edited);
        // A replacement carried out as a removal and then an insertion, each announced, would
        // count 2 here. Code that listens to the box would then see the half-done text "ab  gh".
        QCOMPARE(edits.size(), 1);
        QVERIFY(!line->hasSelectedText());

        QTest::keyClick(line, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(line->text(), QString("ab cdef gh"));
        // Undo must restore the selection and not just the characters, so that the user can go on
        // with the same four letters selected.
        QCOMPARE(line->selectedText(), QString("cdef"));
        QTest::keyClick(line, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(line->text(), edited);
        // One level only: a second undo after the redo takes the text back once more, no further.
        QTest::keyClick(line, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(line, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(line->text(), QString("ab cdef gh"));
    }

    // Two kinds of edit follow each other: the paste gives "70", the two typed characters make it
    // "70.5". The first undo takes back ".5" as a whole, the second takes back the paste and
    // leaves the box empty.
    void undoTakesBackTypingThenThePaste()
    {
        Window w;
        auto *box = w.get<LineTextBox>("TxtFirst");
        box->setFocus();
        QGuiApplication::clipboard()->setText("70");
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        testing::typeText(box, ".5");
        QCOMPARE(box->text(), QString("70.5"));
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(box->text(), QString("70"));
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(box->text(), QString(""));
    }

    void contextMenuPastesAsOneStep()
    {
        Window w;
        auto *box = w.get<LineTextBox>("TxtFirst");
        box->setText("uno");
        box->selectAll();
        QGuiApplication::clipboard()->setText("dos");
        QString seen;
        // Queued before the event is sent, because a menu that runs its own event loop holds up
        // sendEvent until it closes. The timer fires inside that loop, reads the entries, triggers
        // the paste and closes the menu.
        QTimer::singleShot(0, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            // With no menu open, "seen" stays empty and the comparison after the event reports it.
            if (!menu)
                return;
            // The part after a tab is the shortcut shown beside the entry and is dropped. A
            // separator has no text and is enabled, so it adds "+|" to the string.
            for (QAction *action : menu->actions())
                seen += action->text().section('\t', 0, 0) + (action->isEnabled() ? "+" : "-") + "|";
            for (QAction *action : menu->actions())
                if (action->text().startsWith("&Pegar"))
                    action->trigger();
            // Triggering an action from code does not close the popup, so it has to be closed here
            // for the menu's loop to end.
            menu->close();
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), box->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(box, &event);
        // Undo and redo are off because the text was set from code, which leaves nothing to take
        // back. The other entries are on: there is a selection to cut, copy or delete, and the
        // clipboard holds a text.
        QCOMPARE(seen, QString("&Deshacer-|&Rehacer-|+|Cor&tar+|&Copiar+|&Pegar+|Borrar+|+|Seleccionar todo+|"));
        QCOMPARE(box->text(), QString("dos"));
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(box->text(), QString("uno"));
    }

    // A long paste over a long text, again and again: once the text is set, the box holds no more than it
    // did before the pastes (Qt's own undo would keep about 24 bytes for every character pasted or removed).
    void longPastesLeaveNoUndoMemory()
    {
        Window w;
        auto *box = w.get<LineTextBox>("TxtFirst");
        box->setFocus();
        QGuiApplication::clipboard()->setText(QString(200 * 1000, QChar('9')));
        // Lets pending events run before the first measurement, so that memory they take is not
        // charged to the pastes. The clipboard is filled earlier for the same reason: its 400 kB
        // are in both counts.
        QCoreApplication::processEvents();
        const long before = heldKb();
        // Each round pastes twice and removes a selection once, by Ctrl+A as well as by Home and
        // Shift+End. Ten pastes of 200,000 characters at 24 bytes each would leave about 48 MB,
        // far above the 1 MB allowed below.
        for (int i = 0; i < 5; ++i) {
            box->selectAll();
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            QTest::keyClick(box, Qt::Key_Home);
            QTest::keyClick(box, Qt::Key_End, Qt::ShiftModifier);
            QTest::keyClick(box, Qt::Key_Delete);
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        }
        QCOMPARE(box->text().size(), 200 * 1000);
        // Setting the text from code is the point at which the box must let its undo step go; the
        // measurement is taken after it on purpose.
        box->setText(QString());
        const long after = heldKb();
        QVERIFY2(after - before < 1024, qPrintable(QString("held %1 kB before, %2 kB after").arg(before).arg(after)));
    }

    // A paste over a long text, then the text set from code (as "&Nuevo" does): the box gives back the texts
    // before and after the paste that its undo step held, as Qt gives back its own undo then.
    void textSetFromCodeDropsThePastesUndo_data()
    {
        QTest::addColumn<QString>("box");
        QTest::newRow("text box") << "TxtFirst";
        QTest::newRow("combo box") << "CboBand";
    }
    void textSetFromCodeDropsThePastesUndo()
    {
        QFETCH(QString, box);
        Window w;
        QWidget *control = w.get<QWidget>(box.toLatin1().constData());
        // A cast across from the widget to the TextControl part of the same object. It lets the
        // test set the text in one way for both kinds of box, while the keys go to the line edit.
        auto *text = dynamic_cast<TextControl *>(control);
        QLineEdit *line = box == "CboBand" ? w.get<ComboBox>("CboBand")->lineEdit() : w.get<LineTextBox>("TxtFirst");
        QVERIFY(text && line);
        line->setFocus();
        QGuiApplication::clipboard()->setText(QString(200 * 1000, QChar('9')));
        // The first setText comes before the baseline, so whatever it allocates once is already
        // counted in "before".
        text->setText(QString());
        QCoreApplication::processEvents();
        const long before = heldKb();
        // Two rounds with different old texts: the first paste replaces sevens, the second eights.
        // In both rounds the undo step holds the old and the pasted text until setText empties the
        // box.
        for (QChar c : {QChar('7'), QChar('8')}) {
            text->setText(QString(200 * 1000, c));
            line->selectAll();
            QTest::keyClick(line, Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(line->text(), QString(200 * 1000, QChar('9')));
            text->setText(QString());
        }
        // An undo after the reset must do nothing. If the step were still there, 200,000
        // characters would come back.
        QTest::keyClick(line, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(text->text(), QString());
        const long after = heldKb();
        // The two texts of one such step hold 800 kB.
        QVERIFY2(after - before < 200, qPrintable(QString("held %1 kB before, %2 kB after").arg(before).arg(after)));
    }

    void comboKeepsTheTypedTextExactly_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("a list item in small letters") << "beta";
        QTest::newRow("a prefix of a list item") << "Noc";
        QTest::newRow("a list item with a trailing blank") << "Nocturno ";
        QTest::newRow("anything else") << "a las tres";
    }
    // Three moments could alter the text: completion while typing, Return, and the loss of focus.
    // An editable QComboBox by default completes "Noc" to "Nocturno" and matches "beta" without
    // regard to case, so the control must switch such help off.
    void comboKeepsTheTypedTextExactly()
    {
        QFETCH(QString, typed);
        Window w;
        auto *combo = w.get<ComboBox>("CboBand");
        combo->setFocus();
        combo->lineEdit()->selectAll();
        testing::typeText(combo, typed);
        QTest::keyClick(combo, Qt::Key_Return);
        w.get<QWidget>("TxtFirst")->setFocus(); // focus leaves the box
        QCOMPARE(combo->text(), typed);
        QCOMPARE(combo->listItems(), QStringList({"Beta", "Nocturno"}));
        // By default Return in an editable QComboBox adds an unknown text to the list; "a las
        // tres" would then make the count 3.
        QCOMPARE(combo->count(), 2);
    }

    void comboShowsATextNotInItsList()
    {
        Window w;
        auto *combo = w.get<ComboBox>("CboBand");
        QCOMPARE(combo->text(), QString("Seleccione"));
        // The caption "Seleccione" is shown as text but is no item, hence index -1. Choosing index
        // 1 shows "Nocturno", and setting the caption again must bring it back without adding it
        // to the list.
        QCOMPARE(combo->currentIndex(), -1);
        combo->setCurrentIndex(1);
        QCOMPARE(combo->text(), QString("Nocturno"));
        combo->setText("Seleccione");
        QCOMPARE(combo->text(), QString("Seleccione"));
        QCOMPARE(combo->listItems(), QStringList({"Beta", "Nocturno"}));
    }

    // The value is 0 for clear, 1 for ticked and 2 for grey. Clicks go 0, 1, 0; then code sets 2,
    // from which clicks go on to 1 and 0.
    void checkBoxValues()
    {
        Window w;
        auto *box = w.get<CheckBox>("ChkOne");
        QCOMPARE(box->value(), 0);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        QCOMPARE(box->value(), 1);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        QCOMPARE(box->value(), 0);
        box->setValue(2);
        QCOMPARE(box->value(), 2);
        QCOMPARE(box->checkState(), Qt::PartiallyChecked);
        // A click on the grey box ticks it; the user never reaches grey by clicking.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        QCOMPARE(box->value(), 1);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        QCOMPARE(box->value(), 0);
    }

    void clickAnywhereInTheControlCounts()
    {
        Window w;
        auto *box = w.get<CheckBox>("ChkOne");
        // Two pixels from the lower right corner, far from the short caption "Uno" in a control
        // about 133 pixels wide. A plain QCheckBox takes clicks on its box and caption alone, so
        // the control has to widen that area.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 2, box->height() - 2));
        QCOMPARE(box->value(), 1);
        auto *option = w.get<OptionButton>("OptC");
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(option->width() - 2, 2));
        QVERIFY(option->value());
    }

    void optionButtonsExcludeEachOther()
    {
        Window w;
        w.get<OptionButton>("OptA")->setValue(true);
        // One button is set from code and the other by mouse, so the exclusion must hold across
        // both ways of choosing.
        QTest::mouseClick(w.get<OptionButton>("OptB"), Qt::LeftButton, {}, QPoint(8, 10));
        QVERIFY(!w.get<OptionButton>("OptA")->value());
        QVERIFY(w.get<OptionButton>("OptB")->value());
    }

    void optionGroupCanBeClearedEntirely()
    {
        Window w;
        QTest::mouseClick(w.get<OptionButton>("OptB"), Qt::LeftButton, {}, QPoint(8, 10));
        QVERIFY(w.get<OptionButton>("OptB")->value());
        // An exclusive QButtonGroup refuses to uncheck its chosen button, so a plain
        // setChecked(false) on OptB would have no effect. setValue(false) must get round that, and
        // must also do no harm on OptA and OptC, which are already clear.
        for (const char *name : {"OptA", "OptB", "OptC"})
            w.get<OptionButton>(name)->setValue(false);
        for (const char *name : {"OptA", "OptB", "OptC"})
            QVERIFY2(!w.get<OptionButton>(name)->value(), name);
        // Still exclusive afterwards.
        w.get<OptionButton>("OptC")->setValue(true);
        w.get<OptionButton>("OptA")->setValue(true);
        QVERIFY(!w.get<OptionButton>("OptC")->value());
        // Checks the group's own flag as well: clearing may suspend the exclusion for a moment but
        // must put it back.
        QVERIFY(w.built.optionGroups.first()->exclusive());
    }

    // Walks the group in its two states, with nothing chosen and with OptC chosen. In both, one
    // more Tab leaves the group for ChkOne, and Shift+Tab from there returns to the chosen button
    // and not to the last or first one.
    void tabPassesTheOptionGroupAsOneStop()
    {
        Window w;
        w.get<QWidget>("CmdGo")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(focusName(), QString("OptA")); // none chosen: the first button
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(focusName(), QString("ChkOne"));

        w.get<OptionButton>("OptC")->setValue(true);
        w.get<QWidget>("CmdGo")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(focusName(), QString("OptC")); // the chosen button
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(focusName(), QString("ChkOne"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(focusName(), QString("OptC"));
    }

    void tabOrderWalksTheTable()
    {
        Window w;
        w.get<QWidget>("TxtFirst")->setFocus();
        QStringList walked{focusName()};
        // Six Tab presses give seven names with the starting one. OptB and OptC are missing
        // because the group is one stop, and Zone because a frame takes no focus. The locked
        // TxtVerdict is a stop and must pass Tab on.
        for (int i = 0; i < 6; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            walked << focusName();
        }
        QCOMPARE(walked, QStringList({"TxtFirst", "CboBand", "TxtVerdict", "CmdGo", "OptA", "ChkOne", "TxtLast"}));
    }

    void focusedButtonClicksOnEnterAndSpace_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    void focusedButtonClicksOnEnterAndSpace()
    {
        QFETCH(int, key);
        Window w;
        auto *button = w.get<CommandButton>("CmdGo");
        QSignalSpy clicked(button, &QAbstractButton::clicked);
        button->setFocus();
        QTest::keyClick(button, Qt::Key(key));
        QCOMPARE(clicked.count(), 1);
        // A QPushButton normally answers Enter through its default or autoDefault setting. Both
        // are off here, so the click on Enter has to come from the control itself, and Enter in
        // another control does not press this button.
        QVERIFY(!button->isDefault());
        QVERIFY(!button->autoDefault());
    }

    void mnemonicClicksTheButton()
    {
        Window w;
        QSignalSpy clicked(w.get<CommandButton>("CmdGo"), &QAbstractButton::clicked);
        w.get<QWidget>("TxtFirst")->setFocus();
        // The key goes to the window while the focus is in TxtFirst, so the click can come only
        // from the "&I" in the caption "&Ir".
        QTest::keyClick(&w.widget, Qt::Key_I, Qt::AltModifier);
        // Qt animates a click made by a shortcut, so the signal comes a little later; an immediate
        // comparison could still see 0.
        QTRY_COMPARE(clicked.count(), 1);
    }

    void pictureIsDecodedAtItsFirstPaintAndStretched()
    {
        QWidget surface;
        // Built without the Window helper, which shows the window in its constructor: the test has
        // to look at the picture before its first paint.
        const BuiltControls built = buildControls(&surface, kTable, 96.0);
        auto *picture = qobject_cast<ImageBox *>(built.byName.value("Pic"));
        QVERIFY(!picture->isDecoded());
        surface.resize(600, 300);
        surface.show();
        QVERIFY(QTest::qWaitForWindowExposed(&surface));
        QTRY_VERIFY(picture->isDecoded());
        QCOMPARE(picture->pictureSize(), QSize(2, 1));
        const QImage shown = picture->grab().toImage();
        // Stretched over the whole control: the left half red, the right half transparent (the surface shows).
        QCOMPARE(shown.pixelColor(0, 5), QColor(255, 0, 0));
        // The control is 20 pixels wide and the picture 2, so each picture pixel covers 10
        // columns: x = 0 and 4 fall in the red half, 15 and 19 in the clear one. Pure red has no
        // green, so a green value above 128 proves that the surface shows through.
        QCOMPARE(shown.pixelColor(4, 5).red(), 255);
        QVERIFY(shown.pixelColor(15, 5).green() > 128); // the surface behind
        QVERIFY(shown.pixelColor(19, 5).green() > 128);
    }

    void stretchedPictureUsesAPrescaledCopyOfItsSize_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QString>("expected"); // "blue" (the copy), "red" (the GIF), "surface"
        // 360 x 180 table units are 24 x 12 pixels, exactly the size of the copy. The right half
        // is tested too: the GIF would be clear there, while the copy is blue.
        QTest::newRow("copy of 24 x 12, left") << "PicAtCopySize" << QPoint(2, 6) << "blue";
        QTest::newRow("copy of 24 x 12, right") << "PicAtCopySize" << QPoint(21, 6) << "blue";
        // 450 units are 30 pixels, a size without a copy, so the GIF itself is stretched to 15
        // columns per pixel: x = 3 is red and x = 26 is clear.
        QTest::newRow("30 x 12 has no copy, left red") << "PicWider" << QPoint(3, 6) << "red";
        QTest::newRow("30 x 12 has no copy, right clear") << "PicWider" << QPoint(26, 6) << "surface";
        // This control has the copy's size but does not stretch. The picture stays 2 x 1 in the
        // corner, so pixel (0, 0) is red and (10, 5) lies outside it.
        QTest::newRow("own size ignores the copy, its pixel") << "PicOwnSize" << QPoint(0, 0) << "red";
        QTest::newRow("own size ignores the copy, beyond") << "PicOwnSize" << QPoint(10, 5) << "surface";
    }
    void stretchedPictureUsesAPrescaledCopyOfItsSize()
    {
        QFETCH(QString, control);
        QFETCH(QPoint, at);
        QFETCH(QString, expected);
        QWidget surface;
        const BuiltControls built = buildControls(&surface, kPrescaleTable, 96.0);
        auto *picture = qobject_cast<ImageBox *>(built.byName.value(control));
        QVERIFY(picture);
        QVERIFY(!picture->isDecoded());
        surface.resize(200, 200);
        surface.show();
        QVERIFY(QTest::qWaitForWindowExposed(&surface));
        QTRY_VERIFY(picture->isDecoded());
        // Read from the control after its decoding, so the colour tells which of the two pictures
        // was drawn.
        const QColor shown = picture->grab().toImage().pixelColor(at);
        if (expected == "blue")
            QCOMPARE(shown, QColor(0, 0, 255));
        else if (expected == "red")
            QCOMPARE(shown, QColor(255, 0, 0));
        else
            QCOMPARE(shown, surface.palette().color(QPalette::Window));
        // Drawn from the copy or not, the picture still knows its own size.
        QCOMPARE(picture->pictureSize(), QSize(2, 1));
    }

    void pictureClicksOnlyByMouseAndTakesNoFocus()
    {
        Window w;
        auto *picture = w.get<ImageBox>("Pic");
        QSignalSpy clicked(picture, &ImageBox::clicked);
        w.get<QWidget>("TxtFirst")->setFocus();
        QTest::mouseClick(picture, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(focusName(), QString("TxtFirst"));
        // The right button must add nothing: the count stays at the 1 left by the left click.
        QTest::mouseClick(picture, Qt::RightButton, {}, QPoint(5, 5));
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(picture->focusPolicy(), Qt::NoFocus);
    }
};

// The .moc include after this line is needed because the class with Q_OBJECT stands in a .cpp file
// and not in a header.
TOLVEK_GUI_TEST_MAIN(TestControls)
#include "tst_controls.moc"
