// The citizen test's scoring, on plain values: no widgets, no window.
#include "citizen_test.h"

#include <QObject>
#include <QString>
#include <QTest>

using questionnaires::ScoreCitizenTest;

namespace {

// The closing block of "Si" and of "No", as the user reads them, with the rating that ends them.
const char *const kSiDelMundo = "Ud. apoya a la Iniciativa Legislativa \r\n"
                                "para que la contaminación acústica causante \r\n"
                                "de daño a la salud pública, sea tipificado \r\n"
                                "como delito penal.  \r\n"
                                "Ud. califica como: Ciudadano del mundo\r\n"
                                "Le damos la libertad de autovalorarse.";
// Same text as kSiDelMundo except for the rating in the fifth line. Neither block ends in a line
// break, so anything appended to one continues its last line.
const char *const kSiComun = "Ud. apoya a la Iniciativa Legislativa \r\n"
                             "para que la contaminación acústica causante \r\n"
                             "de daño a la salud pública, sea tipificado \r\n"
                             "como delito penal.  \r\n"
                             "Ud. califica como: Ciudadano común\r\n"
                             "Le damos la libertad de autovalorarse.";
const char *const kNoComun = "Ud. No apoya a la Iniciativa Legislativa \r\n"
                             "posiblemente porque no le afecta \r\n"
                             "el problema, se le sugiere practicar el  \r\n"
                             "sentido común.  \r\n"
                             "Ud. califica como: Ciudadano común\r\n"
                             "Le damos la libertad de autovalorarse.";
// Unlike the closing blocks, the note ends in \r\n, so a block joined to it starts on a line of
// its own. The blanks before line breaks count too, because the comparison is exact.
const char *const kNote = "Es probable que Ud. no resida en esta ciudad, \r\n"
                          "pero de todas maneras le recomendamos que se informe \r\n"
                          "para afrontar el problema juntos.\r\n";

// Reads the literal's bytes as UTF-8, so that "ó" becomes one character of the QString and turns
// back into the same two bytes in toStdString().
QString u(const char *text) { return QString::fromUtf8(text); }

} // namespace

// Qt Test runs the private slots as tests. scores() gets its rows from scores_data(), found by the
// added "_data", and runs once for each row.
class TestCitizenScoring : public QObject {
    Q_OBJECT
private slots:
    void scores_data();
    void scores();
    void sameInputsSameResult();
};

// The first six columns follow the argument order of ScoreCitizenTest, then come hasText and
// expected. A row has to stream its eight values in this order and with these types, since Qt Test
// assigns them by position.
void TestCitizenScoring::scores_data()
{
    // clang-format off
    QTest::addColumn<QString>("informed");
    QTest::addColumn<QString>("neighbourhood");
    QTest::addColumn<QString>("feeling");
    QTest::addColumn<QString>("attitude");
    QTest::addColumn<bool>("supports");
    QTest::addColumn<bool>("opposes");
    // States whether the returned optional holds a verdict. An empty expected text could not tell
    // a missing verdict from an empty string, and where this is false scores() does not compare
    // expected at all.
    QTest::addColumn<bool>("hasText");
    QTest::addColumn<QString>("expected");

    const QString none;
    const QString sel = "Seleccione";

    // No verdict: nothing of question 5 and no note, whatever else was answered.
    QTest::newRow("no answer at all") << sel << sel << sel << sel << false << false << false << none;
    QTest::newRow("empty texts") << "" << "" << "" << "" << false << false << false << none;
    // The same four answers give two sentences ahead of the closing block in the eight-line
    // example below. Without an option or the note those sentences are dropped and no verdict
    // comes back.
    QTest::newRow("questions 1 to 4 answered, no option, no note")
        << "Muy informado" << "Leve" << u("Indignación?") << u("Actúa legalmente") << false << false << false << none;
    // The note depends on feeling and attitude together: "Evita problemas" is an attitude that can
    // bring it, but "Preocupación?" is not a feeling that does.
    QTest::newRow("passive attitude with a caring feeling, no option")
        << "Poco informado" << "Severa" << u("Preocupación?") << "Evita problemas" << false << false << false << none;

    // The note for users who seem not to live in the city.
    QTest::newRow("note alone after lines 1 and 2")
        << "Bastante informado" << "Ninguna" << "Indiferencia?" << "Evita problemas" << false << false << true
        << u("Ud. está bastante informado/a. \r\n"
             "Se le sugiere estar atento de este tipo de contaminación,  dentro de la Ley. \r\n"
             "Es probable que Ud. no resida en esta ciudad, \r\n"
             "pero de todas maneras le recomendamos que se informe \r\n"
             "para afrontar el problema juntos.\r\n");
    QTest::newRow("note alone, questions 1 and 2 unanswered")
        << sel << sel << u("Resignación?") << "No le importa y no hace nada" << false << false << true << u(kNote);
    // Fixes the order of the parts: question 1, question 2, note, closing block. "Resignación?"
    // helps to bring the note and also scores 0, so the block carries the lower rating.
    QTest::newRow("note and Si")
        << "Nada informado" << "Absoluta" << u("Resignación?") << "Se molesta pero no hace nada" << true << false
        << true
        << u("Se le sugiere que lea y observe más sobre contaminación acústica. \r\n"
             "Se le sugiere denunciar a las autoridades respectivas sobre el problema de su zona que habita. \r\n") +
               u(kNote) + u(kSiComun);

    // The rating: "Si", a feeling of at least 13 and an attitude of at least 18.
    QTest::newRow("Si at both bounds 13 and 18")
        << sel << "Moderada" << u("Fustración?") << u("Le llama la atención") << true << false << true
        << u("Se le sugiere denunciar a las autoridades respectivas sobre el problema de su zona que habita. \r\n") +
               u(kSiDelMundo);
    // Above both bounds instead of on them: 17 >= 13 and 20 >= 18. With the row before, this shows
    // that the bounds are minimums and not exact values.
    QTest::newRow("Si, feeling 17 and attitude 20")
        << sel << sel << u("Preocupación?") << u("Actúa legalmente") << true << false << true << u(kSiDelMundo);
    // One passing score is not enough. The feeling passes here, but the attitude gives 0 and the
    // rating falls to "Ciudadano común".
    QTest::newRow("Si, attitude 0 misses")
        << sel << sel << u("Indignación?") << "Evita problemas" << true << false << true << u(kSiComun);
    QTest::newRow("Si, feeling 0 misses")
        << sel << sel << u("Resignación?") << u("Actúa legalmente") << true << false << true << u(kSiComun);
    QTest::newRow("Si with no other answer") << sel << sel << sel << sel << true << false << true << u(kSiComun);

    // "No": the block "No", rated "Ciudadano común" whatever the answers.
    QTest::newRow("No with the answers of a world citizen")
        << "Muy informado" << "Leve" << u("Indignación?") << u("Actúa legalmente") << false << true << true
        << u("Ud. es una persona instruida e informada. \r\n"
             "Se le sugiere estar atento a los ruidos fuera de los estándares, en la zona que habita. \r\n") +
               u(kNoComun);
    QTest::newRow("No with no other answer") << sel << sel << sel << sel << false << true << true << u(kNoComun);
    QTest::newRow("No after the note")
        << sel << sel << "Indiferencia?" << "No le importa y no hace nada" << false << true << true
        << u(kNote) + u(kNoComun);

    // This answer adds a blank and a line break, whereas the placeholder "Seleccione" adds
    // nothing, not even an empty line.
    QTest::newRow("No conoce gives a single blank line")
        << "No conoce" << sel << sel << sel << true << false << true << " \r\n" + u(kSiComun);

    // Whole, exact, case-sensitive matching: a near miss is no answer.
    QTest::newRow("question 1 in small letters")
        << "muy informado" << sel << sel << sel << true << false << true << u(kSiComun);
    QTest::newRow("question 2 with a trailing blank")
        << sel << "Leve " << sel << sel << true << false << true << u(kSiComun);
    // The attitude scores 20, so the rating hangs on the feeling alone: if accents were ignored,
    // the verdict would say "Ciudadano del mundo".
    QTest::newRow("feeling without its accent scores 0")
        << sel << sel << "Indignacion?" << u("Actúa legalmente") << true << false << true << u(kSiComun);
    QTest::newRow("feeling without its question mark scores 0")
        << sel << sel << u("Indignación") << u("Actúa legalmente") << true << false << true << u(kSiComun);
    QTest::newRow("attitude with a trailing blank scores 0")
        << sel << sel << u("Indignación?") << u("Actúa legalmente ") << true << false << true << u(kSiComun);
    QTest::newRow("attitude in capitals scores 0")
        << sel << sel << u("Fustración?") << u("LE LLAMA LA ATENCIÓN") << true << false << true << u(kSiComun);
    // With no option chosen, the note would be the one reason for a verdict. If the unaccented
    // feeling matched, has_value() would be true and the row would fail.
    QTest::newRow("note feeling without its accent")
        << sel << sel << "Resignacion?" << "Evita problemas" << false << false << false << none;
    QTest::newRow("note attitude with a trailing blank")
        << sel << sel << "Indiferencia?" << "Evita problemas " << false << false << false << none;

    QTest::newRow("worked example of eight lines")
        << "Muy informado" << "Leve" << u("Indignación?") << u("Actúa legalmente") << true << false << true
        << u("Ud. es una persona instruida e informada. \r\n"
             "Se le sugiere estar atento a los ruidos fuera de los estándares, en la zona que habita. \r\n"
             "Ud. apoya a la Iniciativa Legislativa \r\n"
             "para que la contaminación acústica causante \r\n"
             "de daño a la salud pública, sea tipificado \r\n"
             "como delito penal.  \r\n"
             "Ud. califica como: Ciudadano del mundo\r\n"
             "Le damos la libertad de autovalorarse.");

    // Never passed by the window: both blocks, the second right after the first one's last line; the
    // rating of "Si" stands in both.
    QTest::newRow("both options true")
        << sel << sel << u("Indignación?") << u("Actúa legalmente") << true << true << true
        << u("Ud. apoya a la Iniciativa Legislativa \r\n"
             "para que la contaminación acústica causante \r\n"
             "de daño a la salud pública, sea tipificado \r\n"
             "como delito penal.  \r\n"
             "Ud. califica como: Ciudadano del mundo\r\n"
             "Le damos la libertad de autovalorarse.Ud. No apoya a la Iniciativa Legislativa \r\n"
             "posiblemente porque no le afecta \r\n"
             "el problema, se le sugiere practicar el  \r\n"
             "sentido común.  \r\n"
             "Ud. califica como: Ciudadano del mundo\r\n"
             "Le damos la libertad de autovalorarse.");
    // clang-format on
}

void TestCitizenScoring::scores()
{
    // QFETCH finds a column by its name and type, so renaming a column means changing it here and
    // in scores_data() together.
    QFETCH(QString, informed);
    QFETCH(QString, neighbourhood);
    QFETCH(QString, feeling);
    QFETCH(QString, attitude);
    QFETCH(bool, supports);
    QFETCH(bool, opposes);
    QFETCH(bool, hasText);
    QFETCH(QString, expected);

    const std::optional<std::string> verdict =
        ScoreCitizenTest(informed.toStdString(), neighbourhood.toStdString(), feeling.toStdString(),
                         attitude.toStdString(), supports, opposes);
    // QCOMPARE leaves the function when it fails, so a verdict that is missing or unexpected is
    // reported here, before any text is compared.
    QCOMPARE(verdict.has_value(), hasText);
    if (verdict)
        QCOMPARE(QString::fromStdString(*verdict), expected);
}

void TestCitizenScoring::sameInputsSameResult()
{
    // Nothing survives a call: an earlier call with other answers leaves no trace in the next.
    const auto first = ScoreCitizenTest("Muy informado", "Leve", "Indignación?", "Actúa legalmente", true, false);
    // Differs from the calls around it in all six arguments, so that anything kept from it could
    // show in the next result.
    ScoreCitizenTest("No conoce", "Severa", "Resignación?", "Evita problemas", false, true);
    const auto again = ScoreCitizenTest("Muy informado", "Leve", "Indignación?", "Actúa legalmente", true, false);
    // Two empty optionals compare equal, so without this check the comparison below would pass
    // even if both calls gave no verdict.
    QVERIFY(first.has_value());
    QCOMPARE(again, first);
    QVERIFY(!ScoreCitizenTest("Seleccione", "Seleccione", "Seleccione", "Seleccione", false, false).has_value());
}

// Creates no application object: strings and a plain function need neither an event loop nor a GUI
// platform.
QTEST_APPLESS_MAIN(TestCitizenScoring)
#include "tst_citizen_scoring.moc"
