// The noise-level evaluation: the range check and the verdicts by time band and zone.
#include "noise_evaluation.h"

#include <QTest>

#include <string>

using noise_level::Zone;

// Runs EvaluateNoiseLevel over two tables of inputs and compares its result with the expected
// texts. One table probes the 0 to 120 check, where the result is either a RangeFailure or an
// Outcome; the other probes the verdict limits of each band and zone, where each row must give an
// Outcome. Qt Test calls the slot ending in _data first and then runs its partner once per row,
// which fetches the columns by name. Both slots hand in the same earlier texts, so a box that is
// left alone can be told from one that is written. The metatype lets a Zone travel through a table
// column.
Q_DECLARE_METATYPE(noise_level::Zone)

namespace {

// What the two boxes hold before the click; an unchanged box must come back empty, never with these.
const std::string kEarlierAverage = "33";
const std::string kEarlierVerdict = "texto anterior";

// Marks a box the outcome must leave as it is.
const QString kUnchanged = QStringLiteral("<sin cambio>");

// An absent text and an empty text are different results: absent leaves the box alone, empty
// clears it, as the night rows for special protection at 0 expect. Mapping the absent case to a
// marker lets one QString column express both.
QString shown(const std::optional<std::string> &text) { return text ? QString::fromStdString(*text) : kUnchanged; }

} // namespace

// The class keeps no state between rows, so rows can be added or reordered freely. Q_OBJECT in a
// .cpp file needs the moc output included at the end of that same file.
class TestNoiseEvaluation : public QObject {
    Q_OBJECT
private slots:
    void checksRange_data();
    void checksRange();
    void givesOutcome_data();
    void givesOutcome();
};

// The inputs are byte arrays so that a row can hold raw bytes or a megabyte of digits without any
// conversion. The average is compared only in rows that pass, so failing rows leave it empty.
void TestNoiseEvaluation::checksRange_data()
{
    // clang-format off
    QTest::addColumn<QByteArray>("minimum");
    QTest::addColumn<QByteArray>("maximum");
    QTest::addColumn<bool>("fails");
    QTest::addColumn<QString>("average"); // with "Diurno" and the residential zone, when it passes

    // Both ends are inclusive. The four rows after the two limits step one unit outside, one box
    // at a time with the other at a valid 50, so that each failure has a single cause.
    QTest::newRow("both zero pass") << QByteArray("0") << QByteArray("0") << false << "0";
    QTest::newRow("both 120 pass") << QByteArray("120") << QByteArray("120") << false << "120";
    QTest::newRow("minimum -1 fails") << QByteArray("-1") << QByteArray("50") << true << "";
    QTest::newRow("minimum 121 fails") << QByteArray("121") << QByteArray("50") << true << "";
    QTest::newRow("maximum -1 fails") << QByteArray("50") << QByteArray("-1") << true << "";
    QTest::newRow("maximum 121 fails") << QByteArray("50") << QByteArray("121") << true << "";
    // The check works on single precision. Near 120 neighbouring floats lie about 0.0000076 apart,
    // so 120.000001 rounds back to 120 and passes, while 120.00001 lands one step above it and
    // fails.
    QTest::newRow("120.000001 is 120 in single precision")
        << QByteArray("120.000001") << QByteArray("120.000001") << false << "120";
    QTest::newRow("minimum 120.00001 fails") << QByteArray("120.00001") << QByteArray("0") << true << "";
    QTest::newRow("maximum 120.00001 fails") << QByteArray("0") << QByteArray("120.00001") << true << "";
    // Floats are much denser near zero, so this value stays negative after rounding and is below
    // the range. The lower end has no tolerance.
    QTest::newRow("minimum -0.0000001 fails") << QByteArray("-0.0000001") << QByteArray("0") << true << "";
    QTest::newRow("maximum -0.0000001 fails") << QByteArray("0") << QByteArray("-0.0000001") << true << "";
    // Minus zero compares equal to zero, so it is not below the range, and the average is shown
    // without a sign.
    QTest::newRow("minus zero passes") << QByteArray("-0") << QByteArray("-0") << false << "0";
    // Numbers too small for a double collapse to zero and pass; only the overflows further down
    // count as failures.
    QTest::newRow("underflow passes as zero")
        << QByteArray("-1e-400") << QByteArray("1e-400") << false << "0";
    // The letters alone would read as zero and pass, so the minimum is enough to fail the whole
    // evaluation.
    QTest::newRow("failing minimum, maximum letters") << QByteArray("-5") << QByteArray("abc") << true << "";
    QTest::newRow("both fail: one failure") << QByteArray("130") << QByteArray("500") << true << "";
    QTest::newRow("good minimum, maximum 130") << QByteArray("50") << QByteArray("130") << true << "";
    // A number that cannot be held is out of range, whether it exceeds a double, as 1e999 does, or
    // only a float, as 1e300 and -1e39 do.
    QTest::newRow("minimum too large for a double") << QByteArray("1e999") << QByteArray("50") << true << "";
    QTest::newRow("maximum too large for a double") << QByteArray("50") << QByteArray("1e999") << true << "";
    QTest::newRow("minimum too large for a float") << QByteArray("1e300") << QByteArray("50") << true << "";
    QTest::newRow("maximum negative too large") << QByteArray("50") << QByteArray("-1e39") << true << "";
    QTest::newRow("maximum of a megabyte of digits")
        << QByteArray("50") << QByteArray(1 << 20, '9') << true << "";
    // A text without a leading number reads as zero, which is in range, so these rows pass instead
    // of failing.
    QTest::newRow("letters read zero") << QByteArray("abc") << QByteArray("xyz") << false << "0";
    QTest::newRow("empty texts read zero") << QByteArray("") << QByteArray("") << false << "0";
    // The words inf and nan are not taken as numbers. The next row shows the same for minus
    // infinity: (0 + 40) / 2 = 20, where a real infinity would be out of range.
    QTest::newRow("inf and nan read zero") << QByteArray("inf") << QByteArray("nan") << false << "0";
    QTest::newRow("minus infinity reads zero")
        << QByteArray("-infinity") << QByteArray("40") << false << "20";
    // Both texts are cut at the comma and read 45; taking the comma as a decimal point would show
    // 45.5.
    QTest::newRow("comma ends the reading") << QByteArray("45,5") << QByteArray("45,5") << false << "45";
    QTest::newRow("leading blanks") << QByteArray("  45") << QByteArray("\t46") << false << "45.5";
    // 1e2 is 100 and 4e1 is 40, so the average is 70.
    QTest::newRow("exponent") << QByteArray("1e2") << QByteArray("4e1") << false << "70";
    // The reading stops at the x, after the 0. A reader that accepted hexadecimal would give 80
    // here.
    QTest::newRow("hexadecimal reads its zero") << QByteArray("0x50") << QByteArray("0x50") << false << "0";
    // The two values may come in either order: (80 + 40) / 2 = 60.
    QTest::newRow("minimum above maximum") << QByteArray("80") << QByteArray("40") << false << "60";
    // The minimum has no digit and reads zero. The maximum gives 40 and the bytes after it are
    // ignored, so the average is 20.
    QTest::newRow("text outside Latin-1")
        << QByteArray("\xe6\x97\xa5\xe6\x9c\xac") << QByteArray("40\xf0\x9f\x94\x8a") << false << "20";
    // clang-format on
}

// By day the residential zone writes an average at 0 as well as above it, so each passing row has
// a text to compare. The verdict is left to givesOutcome.
void TestNoiseEvaluation::checksRange()
{
    QFETCH(QByteArray, minimum);
    QFETCH(QByteArray, maximum);
    QFETCH(bool, fails);
    QFETCH(QString, average);

    const auto evaluation = noise_level::EvaluateNoiseLevel(
        std::string_view(minimum.constData(), minimum.size()), std::string_view(maximum.constData(), maximum.size()),
        "Diurno", Zone::Residential, kEarlierAverage, kEarlierVerdict);
    // This comparison comes first because QCOMPARE leaves the slot on a mismatch; std::get on the
    // wrong alternative would throw.
    QCOMPARE(std::holds_alternative<noise_level::RangeFailure>(evaluation), fails);
    if (fails) {
        // The same prompt and title are expected whichever box is out of range, and also when both
        // are.
        const auto &failure = std::get<noise_level::RangeFailure>(evaluation);
        QCOMPARE(QString::fromStdString(failure.prompt), QStringLiteral("Error de datos"));
        QCOMPARE(QString::fromStdString(failure.title), QStringLiteral("Fuera de rango"));
    } else {
        // An average left unwritten shows up as the marker, which no passing row expects, so it
        // fails here.
        QCOMPARE(shown(std::get<noise_level::Outcome>(evaluation).average), average);
    }
}

// The rows sit on each limit and half a unit past it, because a limit value belongs to the lower
// side in nearly all the rules. By day in the residential zone 50 is still acceptable, 50.5 and 60
// are inside the zone's range, 60.5 and 80 are outside it, and 80.5 is above the general day
// limit. Where both texts hold the same number, the average is that number.
void TestNoiseEvaluation::givesOutcome_data()
{
    // clang-format off
    QTest::addColumn<QString>("band");
    QTest::addColumn<Zone>("zone");
    QTest::addColumn<QString>("minimum");
    QTest::addColumn<QString>("maximum");
    QTest::addColumn<QString>("average");
    QTest::addColumn<QString>("verdict");

    const QString day = QStringLiteral("Diurno");
    const QString night = QStringLiteral("Nocturno");
    // Verdicts are compared character for character, so accents, capitals, spaces and line ends
    // all count. Near-identical texts differ in small details; copy them rather than retype them.
    const QString acceptable = QStringLiteral("Su rango es aceptable para su zona");
    const QString wrongZone = QStringLiteral("Ud. marco la zona incorrecta-Está fuera de límite");
    // Special protection has this wording of its own, by day and by night; the other zones share
    // the one above.
    const QString wrongSpecial =
        QStringLiteral("Ud. posiblemente marco la zona incorrecta-Está fuera de límite");
    // Above 80 by day the zone no longer matters: all four zones, and no zone at all, give this
    // text.
    const QString dayAbove = QStringLiteral("No previsto");
    const QString special = QStringLiteral("Efectivamente es zona ESPECIAL!!! está dentro del rango");
    const QString residential = QStringLiteral("Efectivamente es zona RESIDENCIAL!!! esta dentro del rango");
    const QString commercial = QStringLiteral("Efectivamente es zona COMERCIAL!!! está dentro del rango");
    const QString industrial = QStringLiteral("Efectivamente es zona INDUSTRIAL!!! está dentro del rango");
    // The closing line break belongs to the text even when no effects follow. The next constant is
    // this one with the effects appended.
    const QString nightSpecial = QStringLiteral("Efectivamente es Zona de protección especial\r\n");
    const QString nightSpecialSleep =
        QStringLiteral("Efectivamente es Zona de protección especial\r\nSe empiezan a sentir estos efectos "
                       "nocivos:\r\n-Dificultad en conciliar el sueño\r\n-Pérdida de calidad del sueño");
    const QString nightResidential = QStringLiteral("Efectivamente es Zona residencial\r\n");
    const QString nightResidentialSleep = QStringLiteral(
        "Efectivamente es Zona residencial\r\nSe empiezan a sentir estos efectos nocivos:\r\nProbable "
        "interrupción del sueño");
    const QString nightCommercial = QStringLiteral("Efectivamente es Zona Comercial");
    const QString nightIndustrial = QStringLiteral("Efectivamente es Zona Industrial");
    // The base text above 70 at night. The next two constants add one more effect each, chosen by
    // the average alone.
    const QString nightAbove = QStringLiteral(
        "Zona no prevista\r\nSe empiezan a sentir estos efectos nocivos:\r\n-Comunicación verbal "
        "extremadamente difícil\r\n");
    const QString nightAboveLongTerm = QStringLiteral(
        "Zona no prevista\r\nSe empiezan a sentir estos efectos nocivos:\r\n-Comunicación verbal "
        "extremadamente difícil\r\n-Pérdida de oído a largo plazo");
    const QString nightAboveShortTerm = QStringLiteral(
        "Zona no prevista\r\nSe empiezan a sentir estos efectos nocivos:\r\n-Comunicación verbal "
        "extremadamente difícil\r\n-Pérdida del oido a corto plazo");

    // Adds one row, with the values streamed in the order of the addColumn calls above. Qt Test
    // checks each value's type against its column, but it cannot notice two swapped texts, such as
    // average and verdict.
    auto row = [](const char *name, const QString &band, Zone zone, const char *minimum, const char *maximum,
                  const QString &average, const QString &verdict) {
        QTest::newRow(name) << band << zone << QString::fromUtf8(minimum) << QString::fromUtf8(maximum)
                            << average << verdict;
    };

    // "Diurno"
    row("day, no zone, 0", day, Zone::None, "0", "0", kUnchanged, kUnchanged);
    // Without a zone nothing is written up to and including 80; past it, the average and the
    // verdict both appear.
    row("day, no zone, 80", day, Zone::None, "80", "80", kUnchanged, kUnchanged);
    row("day, no zone, 80.5", day, Zone::None, "80.5", "80.5", "80.5", dayAbove);
    // At exactly 0 the average is written but the verdict is left alone, so the two parts of an
    // outcome are independent. An average of (0 + 0.04) / 2 = 0.02 already brings the verdict.
    row("day, special, 0", day, Zone::SpecialProtection, "0", "0", "0", kUnchanged);
    row("day, special, empty texts", day, Zone::SpecialProtection, "", "", "0", kUnchanged);
    row("day, special, just above 0", day, Zone::SpecialProtection, "0", "0.04", "0.02", special);
    row("day, special, 50", day, Zone::SpecialProtection, "50", "50", "50", special);
    // The limits apply to the average: (50 + 51) / 2 = 50.5 is past 50 although the minimum is
    // not.
    row("day, special, 50.5", day, Zone::SpecialProtection, "50", "51", "50.5", wrongSpecial);
    row("day, special, 80", day, Zone::SpecialProtection, "80", "80", "80", wrongSpecial);
    row("day, special, 80.5", day, Zone::SpecialProtection, "80.5", "80.5", "80.5", dayAbove);
    row("day, residential, 0", day, Zone::Residential, "0", "0", "0", acceptable);
    row("day, residential, empty texts", day, Zone::Residential, "", "", "0", acceptable);
    row("day, residential, 50", day, Zone::Residential, "50", "50", "50", acceptable);
    row("day, residential, 50.5", day, Zone::Residential, "50.5", "50.5", "50.5", residential);
    row("day, residential, 60", day, Zone::Residential, "60", "60", "60", residential);
    row("day, residential, 60.5", day, Zone::Residential, "60.5", "60.5", "60.5", wrongZone);
    row("day, residential, 80", day, Zone::Residential, "80", "80", "80", wrongZone);
    row("day, residential, 80.5", day, Zone::Residential, "80.5", "80.5", "80.5", dayAbove);
    row("day, residential, minimum above maximum", day, Zone::Residential, "80", "40", "60", residential);
    // The average 0.125 is exact in binary, so this is a true half, and it is rounded away from
    // zero to 0.13.
    row("day, residential, exact half average", day, Zone::Residential, "0", "0.25", "0.13", acceptable);
    row("day, residential, average rounded", day, Zone::Residential, "55.123", "55.123", "55.12",
        residential);
    // The commercial limits lie ten above the residential ones: acceptable through 60, in range
    // through 70, wrong zone through 80.
    row("day, commercial, 0", day, Zone::Commercial, "0", "0", "0", acceptable);
    row("day, commercial, 60", day, Zone::Commercial, "60", "60", "60", acceptable);
    row("day, commercial, 60.5", day, Zone::Commercial, "60.5", "60.5", "60.5", commercial);
    row("day, commercial, 70", day, Zone::Commercial, "70", "70", "70", commercial);
    row("day, commercial, 70.5", day, Zone::Commercial, "70.5", "70.5", "70.5", wrongZone);
    row("day, commercial, 80", day, Zone::Commercial, "80", "80", "80", wrongZone);
    row("day, commercial, 80.5", day, Zone::Commercial, "80.5", "80.5", "80.5", dayAbove);
    // The industrial range runs from above 70 up to the general limit of 80, so this zone has no
    // wrong-zone rows.
    row("day, industrial, 0", day, Zone::Industrial, "0", "0", "0", acceptable);
    row("day, industrial, 70", day, Zone::Industrial, "70", "70", "70", acceptable);
    row("day, industrial, 70.5", day, Zone::Industrial, "70.5", "70.5", "70.5", industrial);
    row("day, industrial, 80", day, Zone::Industrial, "80", "80", "80", industrial);
    row("day, industrial, 80.5", day, Zone::Industrial, "80.5", "80.5", "80.5", dayAbove);
    row("day, industrial, 120", day, Zone::Industrial, "120", "120", "120", dayAbove);

    // "Nocturno"
    row("night, no zone, 0", night, Zone::None, "0", "0", kUnchanged, kUnchanged);
    // The general limit at night is 70, not 80. Without a zone, both boxes are left alone up to
    // it.
    row("night, no zone, 70", night, Zone::None, "70", "70", kUnchanged, kUnchanged);
    row("night, no zone, 70.5", night, Zone::None, "70.5", "70.5", "70.5", nightAbove);
    row("night, no zone, 80.5", night, Zone::None, "80.5", "80.5", "80.5", nightAboveLongTerm);
    // Special protection at night shows at least two decimals and at most four. At 0 its verdict
    // is an empty text that clears the box, unlike the day rule, which keeps the old verdict.
    row("night, special, 0", night, Zone::SpecialProtection, "0", "0", "0.00", "");
    row("night, special, empty texts", night, Zone::SpecialProtection, "", "", "0.00", "");
    row("night, special, 29.5", night, Zone::SpecialProtection, "29.5", "29.5", "29.50", nightSpecial);
    // The sleep effects are listed from 30 up to but not including 40: 29.5 and 40 get the short
    // text, 30 and 39.5 the long one.
    row("night, special, 30", night, Zone::SpecialProtection, "30", "30", "30.00", nightSpecialSleep);
    row("night, special, 35", night, Zone::SpecialProtection, "35", "35", "35.00", nightSpecialSleep);
    row("night, special, four decimals", night, Zone::SpecialProtection, "35.12345", "35.12345", "35.1235",
        nightSpecialSleep);
    row("night, special, 39.5", night, Zone::SpecialProtection, "39.5", "39.5", "39.50", nightSpecialSleep);
    row("night, special, 40", night, Zone::SpecialProtection, "40", "40", "40.00", nightSpecial);
    row("night, special, 40.5", night, Zone::SpecialProtection, "40.5", "40.5", "40.50", wrongSpecial);
    row("night, special, 70", night, Zone::SpecialProtection, "70", "70", "70.00", wrongSpecial);
    // Above 70 the special zone loses its padded format as well: 70.5 here, against 70.00 in the
    // row before.
    row("night, special, 70.5", night, Zone::SpecialProtection, "70.5", "70.5", "70.5", nightAbove);
    row("night, residential, 0", night, Zone::Residential, "0", "0", "0", acceptable);
    row("night, residential, 40", night, Zone::Residential, "40", "40", "40", acceptable);
    // The residential range at night is above 40 through 50, and its sleep effect is listed only
    // through 45.
    row("night, residential, 40.5", night, Zone::Residential, "40.5", "40.5", "40.5", nightResidentialSleep);
    row("night, residential, 45", night, Zone::Residential, "45", "45", "45", nightResidentialSleep);
    row("night, residential, 45.5", night, Zone::Residential, "45.5", "45.5", "45.5", nightResidential);
    row("night, residential, 50", night, Zone::Residential, "50", "50", "50", nightResidential);
    row("night, residential, 50.5", night, Zone::Residential, "50.5", "50.5", "50.5", wrongZone);
    row("night, residential, 55", night, Zone::Residential, "55", "55", "55", wrongZone);
    row("night, residential, 70", night, Zone::Residential, "70", "70", "70", wrongZone);
    row("night, commercial, 0", night, Zone::Commercial, "0", "0", "0", acceptable);
    row("night, commercial, 50", night, Zone::Commercial, "50", "50", "50", acceptable);
    row("night, commercial, 50.5", night, Zone::Commercial, "50.5", "50.5", "50.5", nightCommercial);
    row("night, commercial, 60", night, Zone::Commercial, "60", "60", "60", nightCommercial);
    row("night, commercial, 60.5", night, Zone::Commercial, "60.5", "60.5", "60.5", wrongZone);
    row("night, commercial, 70", night, Zone::Commercial, "70", "70", "70", wrongZone);
    row("night, industrial, 0", night, Zone::Industrial, "0", "0", "0", acceptable);
    row("night, industrial, 60", night, Zone::Industrial, "60", "60", "60", acceptable);
    row("night, industrial, 60.5", night, Zone::Industrial, "60.5", "60.5", "60.5", nightIndustrial);
    row("night, industrial, 70", night, Zone::Industrial, "70", "70", "70", nightIndustrial);
    row("night, industrial, 70.5", night, Zone::Industrial, "70.5", "70.5", "70.5", nightAbove);
    // Above 70 only the average decides, so the zones are mixed in these rows: 75 gets the base
    // text, 75.5 through 109.5 the long-term loss, and 110 and more the short-term one.
    row("night, residential, 75", night, Zone::Residential, "75", "75", "75", nightAbove);
    row("night, commercial, 75.5", night, Zone::Commercial, "75.5", "75.5", "75.5", nightAboveLongTerm);
    row("night, industrial, 80.5", night, Zone::Industrial, "80.5", "80.5", "80.5", nightAboveLongTerm);
    row("night, no zone, 109.5", night, Zone::None, "109.5", "109.5", "109.5", nightAboveLongTerm);
    row("night, special, 110", night, Zone::SpecialProtection, "110", "110", "110", nightAboveShortTerm);
    row("night, no zone, 120", night, Zone::None, "120", "120", "120", nightAboveShortTerm);

    // Any other band text: the day zones without the special protection one.
    row("placeholder, residential, 55", "Seleccione", Zone::Residential, "55", "55", "55", residential);
    row("placeholder, commercial, 65", "Seleccione", Zone::Commercial, "65", "65", "65", commercial);
    row("placeholder, industrial, 60", "Seleccione", Zone::Industrial, "60", "60", "60", acceptable);
    // Special protection is not judged under another band text, so it behaves like no zone:
    // nothing up to 80, then the general day verdict.
    row("placeholder, special, 55", "Seleccione", Zone::SpecialProtection, "55", "55", kUnchanged,
        kUnchanged);
    row("placeholder, special, 80", "Seleccione", Zone::SpecialProtection, "80", "80", kUnchanged,
        kUnchanged);
    row("placeholder, special, 90", "Seleccione", Zone::SpecialProtection, "90", "90", "90", dayAbove);
    row("placeholder, no zone, 80", "Seleccione", Zone::None, "80", "80", kUnchanged, kUnchanged);
    row("placeholder, no zone, 80.5", "Seleccione", Zone::None, "80.5", "80.5", "80.5", dayAbove);
    row("empty band, commercial, 70", "", Zone::Commercial, "70", "70", "70", commercial);
    row("empty band, special, 40", "", Zone::SpecialProtection, "40", "40", kUnchanged, kUnchanged);
    // The band must match exactly, including case and blanks. With "Diurno" an average of 40 would
    // lie in the special protection range; with this text nothing is written.
    row("small diurno, special, 40", "diurno", Zone::SpecialProtection, "40", "40", kUnchanged, kUnchanged);
    row("diurno with a blank, special, 40", "Diurno ", Zone::SpecialProtection, "40", "40", kUnchanged,
        kUnchanged);
    row("diurno with a blank, residential, 55", "Diurno ", Zone::Residential, "55", "55", "55", residential);
    // Judged by the day limits, 55 is inside the residential range; with "Nocturno" the same level
    // gives the wrong-zone text.
    row("small nocturno, residential, 55", "nocturno", Zone::Residential, "55", "55", "55", residential);
    row("small nocturno, special, 35", "nocturno", Zone::SpecialProtection, "35", "35", kUnchanged,
        kUnchanged);
    // With the exact "Nocturno", 75 would be above the night limit and write both boxes; the
    // trailing blank makes the day limit of 80 apply.
    row("nocturno with a blank, no zone, 75", "Nocturno ", Zone::None, "75", "75", kUnchanged, kUnchanged);
    row("nocturno with a blank, industrial, 85", "Nocturno ", Zone::Industrial, "85", "85", "85", dayAbove);
    // clang-format on
}

void TestNoiseEvaluation::givesOutcome()
{
    QFETCH(QString, band);
    QFETCH(Zone, zone);
    QFETCH(QString, minimum);
    QFETCH(QString, maximum);
    QFETCH(QString, average);
    QFETCH(QString, verdict);

    // The temporary strings live until the end of this statement, long enough for the call even
    // where it takes views of them.
    const auto evaluation = noise_level::EvaluateNoiseLevel(minimum.toStdString(), maximum.toStdString(),
                                                            band.toStdString(), zone, kEarlierAverage, kEarlierVerdict);
    // No row of this table is out of range. The check also protects the std::get below, since
    // QVERIFY leaves the slot when it fails.
    QVERIFY(std::holds_alternative<noise_level::Outcome>(evaluation));
    const auto &outcome = std::get<noise_level::Outcome>(evaluation);
    QCOMPARE(shown(outcome.average), average);
    QCOMPARE(shown(outcome.verdict), verdict);
}

// No application object is created, so the code under test has to work without one.
QTEST_APPLESS_MAIN(TestNoiseEvaluation)
#include "tst_noise_evaluation.moc"
