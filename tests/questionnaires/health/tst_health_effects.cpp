// The health-effects scoring on plain values: no window, no widgets.
#include "health_effects.h"

#include <QByteArray>
#include <QTest>

#include <array>

using questionnaires::ScoreHealthEffects;

namespace {

// The parts of a verdict as the user reads them, each line with its CR LF.
const QByteArray kNoSymptoms;
// Symptom part for 1 to 7 points. With 0 points there is no symptom part, and the verdict starts
// directly with the awareness part.
const QByteArray kPossibly = "Ud. es una persona que posiblemente tenga\r\n"
                             "algún problema de salud.\r\n"
                             "No es por demás un chequeo médico de rutina\r\n";
// Symptom part for 8 points or more; the highest sum is 4 for the nights plus 5 for each of the
// other two answers, 14 in all.
const QByteArray kDefinitely = "Ud. es una persona que definitivamente tiene\r\n"
                               "algún problema de salud.\r\n"
                               "Le recomendamos un chequeo médico.\r\n";
// Awareness part for no ticks at all. It is the only one of the five with "NO esta enterado/a".
const QByteArray kPesimo = "Ud. es una persona que NO esta enterado/a de los \r\n"
                           "problemas de salud.\r\n"
                           "Ud. recibe una calificación de PESIMO!\r\n";
// From 1 to 6 ticks. It shares its first two lines with the text for 7 to 11 ticks, so only the
// last line tells the two apart.
const QByteArray kRegular = "Ud. es una persona que esta enterado/a de los \r\n"
                            "problemas de salud.\r\n"
                            "Ud. recibe una calificación de REGULAR!\r\n";
const QByteArray kBuena = "Ud. es una persona que esta enterado/a de los \r\n"
                          "problemas de salud.\r\n"
                          "Ud. recibe una calificación de BUENA!!!\r\n";
// From 12 to 14 ticks. Here "muy" enters the first line, and the text for all 15 keeps it.
const QByteArray kMuyBuena = "Ud. es una persona que esta muy enterado/a de los \r\n"
                             "problemas de salud.\r\n"
                             "Ud. recibe una calificación de MUY BUENA!!!\r\n";
const QByteArray kLoMejor = "Ud. es una persona que esta muy enterado/a de los \r\n"
                            "problemas de salud.\r\n"
                            "Ud. recibe una calificación de LO MEJOR!!!\r\n";

// Bit i set: Chk(i+1) ticked.
std::array<bool, 15> ticks(int mask)
{
    std::array<bool, 15> flags{};
    // Bits from 15 upwards are ignored, and a mask of 0 leaves every flag false. For example
    // 0x4000 has only bit 14 set and ticks Chk15 alone, while 0x007F ticks Chk01 to Chk07.
    for (std::size_t i = 0; i < flags.size(); ++i)
        flags[i] = (mask >> i) & 1;
    return flags;
}

// Hands the three answers and the unpacked mask to the scoring and returns its text as bytes.
// Nothing is trimmed, recoded or normalised on the way, so accents, blanks and line ends are
// compared exactly as written.
QByteArray score(const QByteArray &nights, const QByteArray &productivity, const QByteArray &illness, int mask)
{
    return QByteArray::fromStdString(
        ScoreHealthEffects(nights.toStdString(), productivity.toStdString(), illness.toStdString(), ticks(mask)));
}

} // namespace

// Keeps no state between slots, so it needs neither init nor cleanup; a case is fully described by
// its three answers and its mask.
class TestHealthEffects : public QObject {
    Q_OBJECT
private slots:
    void verdicts_data();
    void verdicts();
    void symptomBounds_data();
    void symptomBounds();
    void effectsCount_data();
    void effectsCount();
    void nearMissAnswers_data();
    void nearMissAnswers();
    void workedExample();
    void sameAnswersSameVerdict();
};

// Crosses the three symptom outcomes with the five awareness outcomes, which shows that the two
// parts are chosen independently and joined symptom first. The values streamed into a row must
// follow the order and types of the columns.
void TestHealthEffects::verdicts_data()
{
    // clang-format off
    QTest::addColumn<QByteArray>("nights");
    QTest::addColumn<QByteArray>("productivity");
    QTest::addColumn<QByteArray>("illness");
    QTest::addColumn<int>("mask");
    QTest::addColumn<QByteArray>("expected");

    // Three symptom outcomes times five awareness outcomes.
    QTest::newRow("none, pesimo") << QByteArray("Seleccione") << QByteArray("Seleccione") << QByteArray("Seleccione")
                                  << 0 << kNoSymptoms + kPesimo;
    QTest::newRow("none, regular") << QByteArray("Ningún día") << QByteArray("Nunca") << QByteArray("Nunca") << 0x0001
                                   << kNoSymptoms + kRegular;
    // Empty answers score 0 just like the prompt and Nunca, so they can be mixed freely in the
    // rows without symptoms.
    QTest::newRow("none, buena") << QByteArray("") << QByteArray("Nunca") << QByteArray("") << 0x007F
                                 << kNoSymptoms + kBuena;
    QTest::newRow("none, muy buena") << QByteArray("Ningún día") << QByteArray("Seleccione") << QByteArray("Nunca")
                                     << 0x0FFF << kNoSymptoms + kMuyBuena;
    QTest::newRow("none, lo mejor") << QByteArray("Seleccione") << QByteArray("Nunca") << QByteArray("Nunca")
                                    << 0x7FFF << kNoSymptoms + kLoMejor;
    QTest::newRow("possibly, pesimo") << QByteArray("1 día") << QByteArray("Nunca") << QByteArray("Nunca") << 0
                                      << kPossibly + kPesimo;
    QTest::newRow("possibly, regular") << QByteArray("2 días") << QByteArray("Rara vez") << QByteArray("Nunca")
                                       << 0x0020 << kPossibly + kRegular;
    // 0 + 2 + 3 = 5 points. The mask sets bits 8 to 14, seven ticks at the upper end, so BUENA
    // cannot depend on the first boxes.
    QTest::newRow("possibly, buena") << QByteArray("Seleccione") << QByteArray("Ocasionalmente")
                                     << QByteArray("Frecuentemente") << 0x7F00 << kPossibly + kBuena;
    // Both parts sit on a limit: 2 + 4 + 1 = 7 points is the top of the lower band, and bits 3 to
    // 14 are twelve ticks, the fewest for MUY BUENA.
    QTest::newRow("possibly, muy buena") << QByteArray("2 días") << QByteArray("Muy seguido")
                                         << QByteArray("Rara vez") << 0x7FF8 << kPossibly + kMuyBuena;
    QTest::newRow("possibly, lo mejor") << QByteArray("3 días") << QByteArray("Rara vez") << QByteArray("Rara vez")
                                        << 0x7FFF << kPossibly + kLoMejor;
    QTest::newRow("definitely, pesimo") << QByteArray("Más de 4 días") << QByteArray("Siempre")
                                        << QByteArray("Siempre") << 0 << kDefinitely + kPesimo;
    QTest::newRow("definitely, regular") << QByteArray("3 días") << QByteArray("Frecuentemente")
                                         << QByteArray("Ocasionalmente") << 0x4000 << kDefinitely + kRegular;
    // 0 + 5 + 3 = 8 points, just enough without any nights. The mask sets every second bit from 0
    // to 14, eight ticks in all.
    QTest::newRow("definitely, buena") << QByteArray("Ningún día") << QByteArray("Siempre")
                                       << QByteArray("Frecuentemente") << 0x5555 << kDefinitely + kBuena;
    // 4 + 4 + 0 = 8 points, and fourteen ticks, one short of LO MEJOR.
    QTest::newRow("definitely, muy buena") << QByteArray("Más de 4 días") << QByteArray("Muy seguido")
                                           << QByteArray("Nunca") << 0x3FFF << kDefinitely + kMuyBuena;
    QTest::newRow("definitely, lo mejor") << QByteArray("1 día") << QByteArray("Muy seguido")
                                          << QByteArray("Muy seguido") << 0x7FFF << kDefinitely + kLoMejor;
    // clang-format on
}

void TestHealthEffects::verdicts()
{
    // The names and types fetched must match the columns declared in the _data slot, or QtTest
    // aborts the run.
    QFETCH(QByteArray, nights);
    QFETCH(QByteArray, productivity);
    QFETCH(QByteArray, illness);
    QFETCH(int, mask);
    QFETCH(QByteArray, expected);
    QCOMPARE(score(nights, productivity, illness, mask), expected);
}

// Walks the limits of the symptom score with no box ticked, so the awareness part stays fixed and
// a changed text can only come from the points.
void TestHealthEffects::symptomBounds_data()
{
    // clang-format off
    QTest::addColumn<QByteArray>("nights");
    QTest::addColumn<QByteArray>("productivity");
    QTest::addColumn<QByteArray>("illness");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("score 0 from list items") << QByteArray("Ningún día") << QByteArray("Nunca") << QByteArray("Nunca")
                                             << kNoSymptoms + kPesimo;
    QTest::newRow("score 1") << QByteArray("1 día") << QByteArray("Nunca") << QByteArray("Nunca")
                             << kPossibly + kPesimo;
    // Shows that the illness answer counts by itself and does not need the other two to be filled
    // in.
    QTest::newRow("score 1 from the illness answer alone")
        << QByteArray("Seleccione") << QByteArray("Seleccione") << QByteArray("Rara vez") << kPossibly + kPesimo;
    // A single top answer gives 5 points and stays in the lower band: the sum decides, not the
    // highest single answer.
    QTest::newRow("score 5, one high answer beside zeros")
        << QByteArray("Ningún día") << QByteArray("Siempre") << QByteArray("Nunca") << kPossibly + kPesimo;
    // 3 + 3 + 1 = 7. The next row raises only the last answer by one step, to 3 + 3 + 2 = 8, and
    // crosses into the upper band.
    QTest::newRow("score 7 stays in the lower band")
        << QByteArray("3 días") << QByteArray("Frecuentemente") << QByteArray("Rara vez") << kPossibly + kPesimo;
    QTest::newRow("score 8") << QByteArray("3 días") << QByteArray("Frecuentemente")
                             << QByteArray("Ocasionalmente") << kDefinitely + kPesimo;
    QTest::newRow("score 8 without nights") << QByteArray("Ningún día") << QByteArray("Frecuentemente")
                                            << QByteArray("Siempre") << kDefinitely + kPesimo;
    QTest::newRow("score 14") << QByteArray("Más de 4 días") << QByteArray("Siempre") << QByteArray("Siempre")
                              << kDefinitely + kPesimo;
    // clang-format on
}

void TestHealthEffects::symptomBounds()
{
    QFETCH(QByteArray, nights);
    QFETCH(QByteArray, productivity);
    QFETCH(QByteArray, illness);
    QFETCH(QByteArray, expected);
    QCOMPARE(score(nights, productivity, illness, 0), expected);
}

// Tries both sides of the limits of the awareness scale: 0 and 1, 6 and 7, 11 and 12, 14 and 15
// ticks.
void TestHealthEffects::effectsCount_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("0 ticked") << 0 << kPesimo;
    QTest::newRow("1 ticked, the first") << 0x0001 << kRegular;
    // Together with the row before, this shows that both ends of the fifteen flags are counted.
    QTest::newRow("1 ticked, the last") << 0x4000 << kRegular;
    QTest::newRow("6 ticked, the first six") << 0x003F << kRegular;
    // The mask sets bits 0, 4, 6, 8, 12 and 14, six ticks with gaps between them, so it is their
    // number that counts and not an unbroken run.
    QTest::newRow("6 ticked, scattered") << 0x5151 << kRegular;
    QTest::newRow("7 ticked") << 0x007F << kBuena;
    QTest::newRow("11 ticked") << 0x7FF0 << kBuena;
    QTest::newRow("12 ticked") << 0x0FFF << kMuyBuena;
    // Bit 12, for Chk13, is the one left clear. One missing tick anywhere is enough to lose LO
    // MEJOR.
    QTest::newRow("14 ticked, all but Chk13") << 0x6FFF << kMuyBuena;
    QTest::newRow("15 ticked") << 0x7FFF << kLoMejor;
}

void TestHealthEffects::effectsCount()
{
    QFETCH(int, mask);
    QFETCH(QByteArray, expected);
    // The prompts score 0, so the expected text is the awareness part alone.
    QCOMPARE(score("Seleccione", "Seleccione", "Seleccione", mask), expected);
}

void TestHealthEffects::nearMissAnswers_data()
{
    // clang-format off
    QTest::addColumn<QByteArray>("nights");
    QTest::addColumn<QByteArray>("productivity");
    QTest::addColumn<QByteArray>("illness");
    QTest::addColumn<QByteArray>("expected");

    // Each near miss stands where a match would change the verdict, or beside answers that score 0.
    QTest::newRow("nunca in lower case") << QByteArray("Seleccione") << QByteArray("nunca") << QByteArray("nunca")
                                         << kNoSymptoms + kPesimo;
    // The other two answers give 3 + 3 = 6. An accepted "siempre" would add 5 and make the verdict
    // definite, so a match that ignores case would show up here.
    QTest::newRow("siempre in lower case") << QByteArray("3 días") << QByteArray("Frecuentemente")
                                           << QByteArray("siempre") << kPossibly + kPesimo;
    QTest::newRow("Siempre with a trailing blank") << QByteArray("3 días") << QByteArray("Frecuentemente")
                                                   << QByteArray("Siempre ") << kPossibly + kPesimo;
    // Taken as Siempre this would give 5 points and a symptom part; as an unknown text it gives
    // none.
    QTest::newRow("Siempre with a leading blank") << QByteArray("Ningún día") << QByteArray(" Siempre")
                                                  << QByteArray("Nunca") << kNoSymptoms + kPesimo;
    QTest::newRow("a bare number for the nights") << QByteArray("3") << QByteArray("Nunca") << QByteArray("Nunca")
                                                  << kNoSymptoms + kPesimo;
    // The nights give 4 points. Reading "5" as points would make 9 and change the band.
    QTest::newRow("a bare number for the illness") << QByteArray("Más de 4 días") << QByteArray("Nunca")
                                                   << QByteArray("5") << kPossibly + kPesimo;
    // Unlike the exact text, which is worth 3, the spelling without the accent is worth nothing.
    QTest::newRow("días without its accent") << QByteArray("3 dias") << QByteArray("Nunca") << QByteArray("Nunca")
                                             << kNoSymptoms + kPesimo;
    // Each question knows only its own list: a text worth 3 for the nights is worth 0 here.
    QTest::newRow("a nights text for the productivity") << QByteArray("Seleccione") << QByteArray("3 días")
                                                        << QByteArray("Nunca") << kNoSymptoms + kPesimo;
    QTest::newRow("empty texts") << QByteArray() << QByteArray() << QByteArray() << kNoSymptoms + kPesimo;
    // clang-format on
}

void TestHealthEffects::nearMissAnswers()
{
    QFETCH(QByteArray, nights);
    QFETCH(QByteArray, productivity);
    QFETCH(QByteArray, illness);
    QFETCH(QByteArray, expected);
    QCOMPARE(score(nights, productivity, illness, 0), expected);
}

// 2 + 4 + 1 = 7 points and twelve ticks. The window test of the same example ticks a different
// twelve boxes and expects the same text. The text is written out in full here and not put
// together from the shared parts, so an error in one of those would not go unnoticed.
void TestHealthEffects::workedExample()
{
    QCOMPARE(score("2 días", "Muy seguido", "Rara vez", 0x0FFF),
             QByteArray("Ud. es una persona que posiblemente tenga\r\n"
                        "algún problema de salud.\r\n"
                        "No es por demás un chequeo médico de rutina\r\n"
                        "Ud. es una persona que esta muy enterado/a de los \r\n"
                        "problemas de salud.\r\n"
                        "Ud. recibe una calificación de MUY BUENA!!!\r\n"));
}

void TestHealthEffects::sameAnswersSameVerdict()
{
    // 1 + 5 + 4 = 10 points and eight ticks. The second call must give the same bytes, which would
    // fail if the scoring carried points or text over from the first.
    const QByteArray first = score("1 día", "Siempre", "Muy seguido", 0x00FF);
    QCOMPARE(first, kDefinitely + kBuena);
    QCOMPARE(score("1 día", "Siempre", "Muy seguido", 0x00FF), first);
}

// Runs without an application object, which is enough because nothing here needs an event loop or
// a widget.
QTEST_APPLESS_MAIN(TestHealthEffects)
#include "tst_health_effects.moc"
