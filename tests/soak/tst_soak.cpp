// The soak: the whole program on the offscreen platform, every window driven by thousands of seeded random
// user actions (menu picks, clicks on every button and picture, typing and long pastes of any script into
// every box, ticks, options, "&Nuevo", "&Principal", "&Imprime" into a file-backed CUPS printer, "&Salir"
// recorded instead of ending). After every action the windows' promises are checked.
//
//   tst_soak [--seed N] [--actions N] [--seconds S]   (the seed is printed; pass it back to replay a failure)
//
// A run longer than QtTest's watchdog allows (5 minutes) needs no more than --seconds: it raises the watchdog.

#include "citizen_test.h"
#include "controls.h"
#include "cups_harness.h"
#include "form.h"
#include "frm_acceso01.h"
#include "gui_helpers.h"
#include "health_effects.h"
#include "noise_evaluation.h"
#include "printer.h"
#include "runtime.h"
#include "windows.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <random>

#include <malloc.h>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's count of the bytes in use (GCC ships no header for it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#define TOLVEK_SOAK_ASAN 1
#endif

namespace {

// The windows made so far, leaving out popups (menus, a combo box's list), which Qt makes the first time
// each one opens and keeps for reuse.
qsizetype windowsMade()
{
    qsizetype count = 0;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->windowType() != Qt::Popup && top->windowType() != Qt::ToolTip)
            ++count;
    return count;
}

struct Options {
    quint64 seed = 0;
    int actions = 6000;
    int seconds = 75;
};
Options g_options;

using forms::Form;

constexpr const char *kWindowClasses[] = {"Frmacceso01", "FrmSonometro", "FrmTest02",
                                          "FrmTest01",   "FrmCamino",    "FrmSobreN"};

// Every combo box's list, as the user sees it.
struct ComboList {
    const char *window;
    const char *combo;
    QStringList items;
};
const QStringList kFrequency = {"Nunca", "Rara vez", "Ocasionalmente", "Frecuentemente", "Muy seguido", "Siempre"};
const ComboList kComboLists[] = {
    {"FrmSonometro", "CboHora", {"Diurno", "Nocturno"}},
    {"FrmTest01", "Cboescucha", {"Más de 4 días", "3 días", "2 días", "1 día", "Ningún día"}},
    {"FrmTest01", "Cboafectada", kFrequency},
    {"FrmTest01", "CboMal", kFrequency},
    {"FrmTest02",
     "Cboinformado",
     {"Muy informado", "Bastante informado", "Poco informado", "Nada informado", "No conoce"}},
    {"FrmTest02", "CboBarrio", {"Absoluta", "Severa", "Moderada", "Leve", "Ninguna"}},
    {"FrmTest02", "CboSentimiento", {"Indiferencia?", "Resignación?", "Fustración?", "Preocupación?", "Indignación?"}},
    {"FrmTest02",
     "CboActitud",
     {"No le importa y no hace nada", "Se molesta pero no hace nada", "Evita problemas", "Le llama la atención",
      "Actúa legalmente"}},
};

std::string utf8(const QString &text) { return text.toStdString(); }

// What the rules return for a window's inputs as they stand now; nullopt: the verdict box is left as it is.
std::optional<QString> healthVerdict(Form *w)
{
    std::array<bool, 15> ticked{};
    for (int i = 0; i < 15; ++i)
        ticked[std::size_t(i)] = w->checkValue(QStringLiteral("Chk%1").arg(i + 1, 2, 10, QChar('0')).toUtf8()) == 1;
    return QString::fromStdString(questionnaires::ScoreHealthEffects(
        utf8(w->text("Cboescucha")), utf8(w->text("Cboafectada")), utf8(w->text("CboMal")), ticked));
}

std::optional<QString> citizenVerdict(Form *w)
{
    const auto verdict = questionnaires::ScoreCitizenTest(utf8(w->text("Cboinformado")), utf8(w->text("CboBarrio")),
                                                          utf8(w->text("CboSentimiento")), utf8(w->text("CboActitud")),
                                                          w->optionValue("OptCodSi"), w->optionValue("OptCodNo"));
    if (!verdict)
        return std::nullopt;
    return QString::fromStdString(*verdict);
}

noise_level::Evaluation noiseEvaluation(Form *w)
{
    using noise_level::Zone;
    Zone zone = Zone::None;
    const std::pair<const char *, Zone> options[] = {{"Optzespecial", Zone::SpecialProtection},
                                                     {"optzresidencial", Zone::Residential},
                                                     {"Optzcomercial", Zone::Commercial},
                                                     {"OptzIndustrial", Zone::Industrial}};
    for (const auto &[button, z] : options)
        if (w->optionValue(button))
            zone = z;
    return noise_level::EvaluateNoiseLevel(utf8(w->text("TxtMin")), utf8(w->text("TxtMax")), utf8(w->text("CboHora")),
                                           zone, utf8(w->text("TxtProm")), utf8(w->text("TxtMsj")));
}

long residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// The heap the program holds (its allocator's count of the blocks in use). The resident memory would also
// count the pages of fallback fonts that newly typed scripts bring in, and under AddressSanitizer its
// quarantine of freed blocks: neither is held by the program.
long heldKb()
{
#ifdef TOLVEK_SOAK_ASAN
    return long(__sanitizer_get_current_allocated_bytes() / 1024);
#else
    const struct mallinfo2 heap = mallinfo2();
    return long((heap.uordblks + heap.hblkhd) / 1024);
#endif
}

} // namespace

class TestSoak : public QObject {
    Q_OBJECT

    testing::CupsScheduler cups_;

    // The random source and what the windows are expected to show.
    std::mt19937_64 random_;
    int pick(int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(random_)); }
    bool chance(int percent) { return pick(100) < percent; }

    QString randomText(int length, const QStringList &meaningful);
    QString longPaste();

private slots:
    void initTestCase()
    {
        const QString error = cups_.start();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        const QString queue = cups_.addQueue(QStringLiteral("soak"));
        QVERIFY2(queue.isEmpty(), qPrintable(queue));
        const QProcessEnvironment env = cups_.clientEnvironment();
        for (const char *name : {"CUPS_SERVER", "HOME"})
            qputenv(name, env.value(QString::fromLatin1(name)).toUtf8());
    }

    void randomUseKeepsEveryPromise();
};

QString TestSoak::randomText(int length, const QStringList &meaningful)
{
    // Now and then a text the rules know (a reading, a list item), else any characters of many scripts.
    if (!meaningful.isEmpty() && chance(50))
        return meaningful.at(pick(int(meaningful.size())));
    if (chance(30))
        return QString::number(std::uniform_real_distribution<double>(-20, 140)(random_), 'f', pick(4));
    // A fixed pool of characters (Latin letters and signs, some Greek, Cyrillic, CJK, Arabic, Hebrew,
    // Devanagari, a tab and two emoji; the long pastes are made of it too): the glyph and fallback-font
    // caches fill with these within the first thousand actions, so they add nothing to the memory growth.
    static const QString alphabet =
        QString::fromUtf8("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .,-+eE%&?¿¡!ñÑáéíóúü"
                          "αβγδΩжщыЯ噪音污染ضجيجשקט शोर\t€😀🔊");
    QString text;
    for (int i = 0; i < length; ++i) {
        const int at = pick(int(alphabet.size()));
        text += alphabet.at(at);
    }
    return text;
}

QString TestSoak::longPaste()
{
    // 100 KB and more: a block of mixed scripts repeated, sometimes with line breaks in it.
    QString block = randomText(64, {});
    if (chance(50))
        block += QStringLiteral("\r\n");
    QString text;
    text.reserve(110 * 1024);
    while (text.size() < 100 * 1024)
        text += block;
    return text;
}

void TestSoak::randomUseKeepsEveryPromise()
{
    random_.seed(g_options.seed);
    qInfo("soak seed %llu, at most %d actions in %d s (replay: tst_soak --seed %llu)",
          static_cast<unsigned long long>(g_options.seed), g_options.actions, g_options.seconds,
          static_cast<unsigned long long>(g_options.seed));

    testing::TestRuntime test(QString::fromUtf8(shell::Frmacceso01::kClassName));
    shell::registerWindows(test.runtime);
    test.runtime.show(test.runtime.startupClass());
    Form *menu = test.runtime.existingInstance(test.runtime.startupClass());
    QVERIFY(menu);

    // Every window once, so that each default instance is known; then the same objects must stay. Each is
    // painted now: its first paint makes its backing store (kept while it is hidden) and decodes its
    // pictures, memory that a window first reached after the thousandth action would add to the growth.
    QHash<QString, QPointer<Form>> instances;
    for (const char *name : kWindowClasses) {
        test.runtime.show(QString::fromUtf8(name));
        Form *form = test.runtime.existingInstance(QString::fromUtf8(name));
        QVERIFY2(form, name);
        QVERIFY2(QTest::qWaitForWindowExposed(form), name);
        QCoreApplication::processEvents();
        instances.insert(QString::fromUtf8(name), form);
    }
    auto window = [&](const char *name) { return instances.value(QString::fromUtf8(name)).data(); };
    Form *sonometro = window("FrmSonometro");
    Form *test01 = window("FrmTest01");
    Form *test02 = window("FrmTest02");

    // The menu bar's leaf items, picked with the mouse as a user does.
    QList<QPair<QAction *, QAction *>> menuItems;
    for (QAction *top : menu->menuBar()->actions())
        if (top->menu())
            for (QAction *item : top->menu()->actions())
                menuItems.append(qMakePair(top, item));
    QCOMPARE(menuItems.size(), 5);

    const QStringList bands = {"Diurno", "Nocturno", "Seleccione", "diurno", "Nocturno "};

    // Memory is compared in one state: every window cleared by its "&Nuevo", which also drops the undo
    // history of the boxes (the text boxes keep every typed and pasted character for undo until then).
    auto clearAnswers = [&] {
        for (const auto &[form, button] :
             {std::pair{test01, "CmdNuevo"}, std::pair{test02, "CmdNuevo02"}, std::pair{sonometro, "Command1"}})
            form->control<QAbstractButton>(button)->click();
        QCoreApplication::processEvents();
#ifndef TOLVEK_SOAK_ASAN
        malloc_trim(0); // what the allocator holds free is not the program's
#endif
    };

    // The two memory figures are taken in one and the same state, whatever the actions before them left:
    // every window cleared, shown and painted (a hidden window gives up its pixels, a shown one holds
    // them), and the print document handed to its printer (an open one holds what was printed into it).
    auto settle = [&] {
        clearAnswers();
        for (const char *name : kWindowClasses)
            test.runtime.show(QString::fromUtf8(name));
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        forms::printerService().endDocument();
        clearAnswers();
    };

    QElapsedTimer clock;
    clock.start();
    long heldAfterThousand = -1;
    qsizetype topLevelsAfterThousand = -1;
    int done = 0, prints = 0, salirs = 0;
    QString lastAction;

    for (; done < g_options.actions && clock.elapsed() < g_options.seconds * 1000; ++done) {
        // Taken before the 1001st action, so that no skipped action can skip it.
        if (done == 1000) {
            settle();
            heldAfterThousand = heldKb();
            topLevelsAfterThousand = windowsMade();
        }
        // The windows on the screen now; the main menu is never hidden.
        QList<Form *> visible;
        for (const char *name : kWindowClasses)
            if (Form *form = window(name); form && form->isVisible())
                visible.append(form);
        QVERIFY(menu->isVisible());
        Form *w = visible.at(pick(int(visible.size())));

        // What the verdict boxes hold before the action, and what the rules would write for their inputs now.
        const QString before01 = test01->text("TxtResultado02"), before02 = test02->text("TxtResultado");
        const QString beforeMsj = sonometro->text("TxtMsj"), beforeProm = sonometro->text("TxtProm");
        const std::optional<QString> rules01 = healthVerdict(test01), rules02 = citizenVerdict(test02);
        const noise_level::Evaluation rulesNoise = noiseEvaluation(sonometro);
        const std::size_t messagesBefore = test.messages.size();
        const int endsBefore = test.ends;

        // The action. `clicked` names the control a mouse click went to; a key may press any focused button.
        QString clicked;
        bool anyButton = false;
        const int kind = pick(100);
        const QStringList names = w->controlNames();
        auto controlsOf = [&](auto *sample) {
            using T = std::remove_pointer_t<decltype(sample)>;
            QList<T *> found;
            for (const QString &name : names)
                if (auto *c = qobject_cast<T *>(w->findChild<QWidget *>(name)))
                    found.append(c);
            return found;
        };
        if (kind < 12) {
            const auto &[top, item] = menuItems.at(pick(int(menuItems.size())));
            lastAction = QStringLiteral("menu %1").arg(item->text());
            QMenuBar *bar = menu->menuBar();
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(top).center());
            QTRY_VERIFY_WITH_TIMEOUT(top->menu()->isVisible(), 2000);
            QTest::mouseClick(top->menu(), Qt::LeftButton, {}, top->menu()->actionGeometry(item).center());
            QTRY_VERIFY_WITH_TIMEOUT(!top->menu()->isVisible(), 2000);
        } else if (kind < 40) {
            const auto buttons = controlsOf(static_cast<forms::CommandButton *>(nullptr));
            if (buttons.isEmpty())
                continue;
            auto *button = buttons.at(pick(int(buttons.size())));
            clicked = button->objectName();
            lastAction = QStringLiteral("click %1 %2").arg(w->objectName(), clicked);
            if (button->text() == QStringLiteral("&Imprime"))
                ++prints;
            QTest::mouseClick(button, Qt::LeftButton);
        } else if (kind < 50) {
            const auto pictures = controlsOf(static_cast<forms::ImageBox *>(nullptr));
            if (pictures.isEmpty())
                continue;
            auto *picture = w == sonometro && chance(70) ? sonometro->control<forms::ImageBox>("Imgsono")
                                                         : pictures.at(pick(int(pictures.size())));
            clicked = picture->objectName();
            lastAction = QStringLiteral("click %1 %2").arg(w->objectName(), clicked);
            QTest::mouseClick(picture, Qt::LeftButton);
        } else if (kind < 60) {
            const auto boxes = controlsOf(static_cast<forms::CheckBox *>(nullptr));
            const auto options = controlsOf(static_cast<forms::OptionButton *>(nullptr));
            QList<QAbstractButton *> ticks;
            for (auto *b : boxes)
                ticks.append(b);
            for (auto *o : options)
                ticks.append(o);
            if (ticks.isEmpty())
                continue;
            auto *tick = ticks.at(pick(int(ticks.size())));
            lastAction = QStringLiteral("tick %1 %2").arg(w->objectName(), tick->objectName());
            QTest::mouseClick(tick, Qt::LeftButton);
        } else if (kind < 90) {
            // Typing or pasting into a text box or a combo box of the window.
            QList<QWidget *> targets;
            QStringList meaningful;
            for (auto *box : controlsOf(static_cast<forms::LineTextBox *>(nullptr)))
                targets.append(box);
            for (auto *box : controlsOf(static_cast<forms::MultiLineTextBox *>(nullptr)))
                targets.append(box);
            for (auto *combo : controlsOf(static_cast<forms::ComboBox *>(nullptr)))
                targets.append(combo->lineEdit());
            if (targets.isEmpty())
                continue;
            QWidget *target = targets.at(pick(int(targets.size())));
            if (auto *combo = qobject_cast<forms::ComboBox *>(target->parentWidget())) {
                meaningful = combo->listItems();
                meaningful.append(QStringLiteral("Seleccione"));
                if (combo->objectName() == QStringLiteral("CboHora"))
                    meaningful += bands;
            }
            QTest::mouseClick(target, Qt::LeftButton);
            const QString current = qobject_cast<QLineEdit *>(target)
                                        ? qobject_cast<QLineEdit *>(target)->text()
                                        : qobject_cast<QPlainTextEdit *>(target)->toPlainText();
            // A long text is replaced rather than added to, so that no box grows without end.
            if (current.size() > 2000 || chance(30))
                QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
            if (chance(4)) {
                QApplication::clipboard()->setText(longPaste());
                lastAction = QStringLiteral("paste into %1 %2").arg(w->objectName(), target->objectName());
                QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
            } else {
                const QString text = randomText(1 + pick(12), meaningful);
                lastAction = QStringLiteral("type into %1 %2: %3").arg(w->objectName(), target->objectName(), text);
                testing::typeText(target, text);
            }
        } else {
            // A key to whatever has the focus: moving along the tab chain, or pressing the focused control.
            static const Qt::Key keys[] = {Qt::Key_Tab,    Qt::Key_Backtab,  Qt::Key_Space, Qt::Key_Return,
                                           Qt::Key_Up,     Qt::Key_Down,     Qt::Key_Home,  Qt::Key_End,
                                           Qt::Key_Delete, Qt::Key_Backspace};
            QWidget *focus = QApplication::focusWidget();
            if (!focus || focus->window() != w)
                focus = w;
            const Qt::Key key = keys[pick(int(std::size(keys)))];
            lastAction = QStringLiteral("key %1 to %2").arg(int(key)).arg(focus->objectName());
            QTest::keyClick(focus, key);
            anyButton = true;
        }
        // Between two inputs the program returns to its event loop, which delivers what the action posted
        // (updates, layouts, deferred deletes). Without that, Qt's queue of posted events grows until the next
        // nested loop (a print's dialog) and keeps the room it took: most of the growth of long runs.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        const QByteArray where =
            QStringLiteral("action %1 (%2), seed %3").arg(done).arg(lastAction.left(120)).arg(g_options.seed).toUtf8();

        // The promises. Every default instance is still there and the same object; only message boxes of the
        // windows' own came up; nothing but the six windows is on the screen.
        for (const char *name : kWindowClasses) {
            QVERIFY2(instances.value(QString::fromUtf8(name)), where.constData());
            QVERIFY2(test.runtime.existingInstance(QString::fromUtf8(name)) == instances.value(QString::fromUtf8(name)),
                     where.constData());
        }
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->isVisible() && !qobject_cast<QMenu *>(top))
                QVERIFY2(qobject_cast<Form *>(top), where.constData());

        // The lists of every combo box are as they were made.
        for (const ComboList &list : kComboLists)
            QVERIFY2(window(list.window)->control<forms::ComboBox>(list.combo)->listItems() == list.items,
                     where.constData());

        // A verdict box holds what the rules return for the inputs read at the click, or what it held.
        auto checkVerdict = [&](Form *form, const char *box, const char *resultButton, const char *newButton,
                                const QString &before, const std::optional<QString> &rules) {
            const QString now = form->text(box);
            const bool resultClick = w == form && clicked == QLatin1String(resultButton);
            const bool newClick = w == form && clicked == QLatin1String(newButton);
            if (resultClick)
                QVERIFY2(now == rules.value_or(before), where.constData());
            else if (newClick)
                QVERIFY2(now.isEmpty(), where.constData());
            else if (anyButton && w == form)
                QVERIFY2(now == before || (rules && now == *rules) || now.isEmpty(), where.constData());
            else
                QVERIFY2(now == before, where.constData());
        };
        checkVerdict(test01, "TxtResultado02", "CmdResultado02", "CmdNuevo", before01, rules01);
        checkVerdict(test02, "TxtResultado", "CmdResultado02", "CmdNuevo02", before02, rules02);

        // The meter: a range failure is one message box and changes nothing; else the texts that come back.
        const auto *failure = std::get_if<noise_level::RangeFailure>(&rulesNoise);
        const auto *outcome = std::get_if<noise_level::Outcome>(&rulesNoise);
        std::optional<QString> rulesMsj;
        if (outcome && outcome->verdict)
            rulesMsj = QString::fromStdString(*outcome->verdict);
        checkVerdict(sonometro, "TxtMsj", "Imgsono", "Command1", beforeMsj, failure ? std::nullopt : rulesMsj);
        if (w == sonometro && clicked == QLatin1String("Imgsono")) {
            if (failure) {
                QVERIFY2(test.messages.size() == messagesBefore + 1, where.constData());
                QCOMPARE(test.messages.back().prompt, QStringLiteral("Error de datos"));
                QCOMPARE(test.messages.back().title, QStringLiteral("Fuera de rango"));
                QCOMPARE(test.messages.back().style, forms::kMsgExclamation);
                QVERIFY2(sonometro->text("TxtProm") == beforeProm, where.constData());
            } else {
                QVERIFY2(test.messages.size() == messagesBefore, where.constData());
                const QString average = outcome->average ? QString::fromStdString(*outcome->average) : beforeProm;
                QVERIFY2(sonometro->text("TxtProm") == average, where.constData());
            }
        }
        // A message box comes only from the meter's range check; the file-backed printer never fails a print.
        for (std::size_t i = messagesBefore; i < test.messages.size(); ++i)
            QVERIFY2(test.messages[i].prompt == QStringLiteral("Error de datos"),
                     qPrintable(test.messages[i].prompt + QStringLiteral(" at ") + QString::fromUtf8(where)));

        // "&Salir" ends the program: recorded once, then cleared for the next action.
        const bool salirClick = !clicked.isEmpty() && w->findChild<QAbstractButton *>(clicked) &&
                                w->findChild<QAbstractButton *>(clicked)->text() == QStringLiteral("&Salir");
        if (salirClick) {
            QVERIFY2(test.ends == endsBefore + 1, where.constData());
            QVERIFY(test.runtime.hasEnded());
            ++salirs;
        } else if (!anyButton) {
            QVERIFY2(test.ends == endsBefore, where.constData());
        }
        test.runtime.clearEnded();
        if (QTest::currentTestFailed())
            return;
    }

    settle();
    const long heldAtEnd = heldKb();
    // Written past QtTest's logger, which drops every message once a run has passed its -maxwarnings (the
    // offscreen platform warns on every raise()), so that a long run still tells its figures.
    std::printf("soak: %d actions in %.1f s (%d prints, %d Salir); held memory %ld kB after 1000 actions, %ld kB at "
                "the end; resident %ld kB\n",
                done, double(clock.elapsed()) / 1000, prints, salirs, heldAfterThousand, heldAtEnd, residentKb());
    std::fflush(stdout);
    QVERIFY2(heldAfterThousand >= 0, "the run ended before its first thousand actions and one more");
    // No window was made on the way beyond those the first thousand actions had made.
    if (windowsMade() > topLevelsAfterThousand) {
        QStringList extra;
        for (QWidget *top : QApplication::topLevelWidgets())
            extra << QString::fromLatin1(top->metaObject()->className()) + QLatin1Char(' ') + top->objectName();
        QFAIL(qPrintable(QStringLiteral("windows made after the first thousand actions: ") + extra.join(", ")));
    }
    // Both figures are taken in the settled state above; what differs is the allocator's slack and the caches
    // that fill as they are used (glyph images, fontconfig's fallback patterns): seed 505 grows by 1.4 MB over
    // 30 000 actions, 1.9 MB over 100 000 and 2.5 MB over 250 000. 8 MB leaves room for that and none for a
    // leak: a window, a picture, the undo of long pastes kept, or 1.6 kB lost an action in the short run
    // (35 bytes in 250 000 actions), would go past it.
    QVERIFY2(heldAtEnd - heldAfterThousand <= 8 * 1024,
             qPrintable(QStringLiteral("held memory grew from %1 kB to %2 kB").arg(heldAfterThousand).arg(heldAtEnd)));

    // What was printed reaches the file-backed printer at the end.
    test.runtime.end();
    if (prints > 0) {
        const QString waited = cups_.waitForJobs();
        QVERIFY2(waited.isEmpty(), qPrintable(waited));
        QVERIFY(cups_.jobCount() >= 1);
    }
}

// The soak's own options come off the command line before QTest reads the rest.
int main(int argc, char *argv[])
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    g_options.seed = std::random_device{}();
    std::vector<char *> rest;
    for (int i = 0; i < argc; ++i) {
        if (i + 1 < argc && std::strcmp(argv[i], "--seed") == 0)
            g_options.seed = std::strtoull(argv[++i], nullptr, 10);
        else if (i + 1 < argc && std::strcmp(argv[i], "--actions") == 0)
            g_options.actions = std::max(1, std::atoi(argv[++i]));
        else if (i + 1 < argc && std::strcmp(argv[i], "--seconds") == 0)
            g_options.seconds = std::max(1, std::atoi(argv[++i]));
        else
            rest.push_back(argv[i]);
    }
    // QtTest's watchdog ends a test function after QTEST_FUNCTION_TIMEOUT (5 minutes unless set); it reads
    // it when the first function starts. The run may take its seconds plus the start and the end.
    const long long timeoutMs =
        std::min<long long>((static_cast<long long>(g_options.seconds) + 300) * 1000, std::numeric_limits<int>::max());
    bool set = false;
    if (qEnvironmentVariableIntValue("QTEST_FUNCTION_TIMEOUT", &set) < timeoutMs || !set)
        qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number(timeoutMs));
    int restCount = int(rest.size());
    rest.push_back(nullptr);
    QApplication app(restCount, rest.data());
    forms::setupApplication(app);
    TestSoak soak;
    return QTest::qExec(&soak, restCount, rest.data());
}

#include "tst_soak.moc"
