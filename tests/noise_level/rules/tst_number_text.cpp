// The leading-number reading and the digit patterns of the sound-level window.
#include "number_text.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <string>

using noise_level::DigitPattern;

// Tests number reading and number display as plain calls fed from tables. ScanLeadingNumber is
// checked for the bytes it consumes and the double it finds, TextToSingle for the rounding to
// float and the sign, and FormatDigitPattern for its two decimal patterns. In the reading tests a
// missing value means that the number is too large, while a text without a number gives zero; the
// two must not be confused. Where a float result has to be exact, the tests use == because
// QCOMPARE is tolerant.
class TestNumberText : public QObject {
    Q_OBJECT
private slots:
    void scansLeadingNumber_data();
    void scansLeadingNumber();
    void roundsToSinglePrecision_data();
    void roundsToSinglePrecision();
    void survivesLongPastes_data();
    void survivesLongPastes();
    void formatsDigitPattern_data();
    void formatsDigitPattern();
};

// The length counts bytes from the start of the text, skipped blanks included, so "  45" gives 4,
// and 0 means that no number was found. The value is ignored in rows marked too large.
void TestNumberText::scansLeadingNumber_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("tooLarge");
    QTest::addColumn<double>("value");

    QTest::newRow("period is the decimal point") << QByteArray("45.5") << 4 << false << 45.5;
    QTest::newRow("comma ends the number") << QByteArray("45,5") << 2 << false << 45.0;
    QTest::newRow("empty reads zero") << QByteArray("") << 0 << false << 0.0;
    QTest::newRow("letters read zero") << QByteArray("abc") << 0 << false << 0.0;
    QTest::newRow("trailing unit ignored") << QByteArray("45dB") << 2 << false << 45.0;
    QTest::newRow("leading spaces skipped") << QByteArray("  45") << 4 << false << 45.0;
    QTest::newRow("leading tab skipped") << QByteArray("\t45") << 3 << false << 45.0;
    QTest::newRow("blank inside ends the number") << QByteArray("4 5") << 1 << false << 4.0;
    // Spaces and tabs are skipped, but a line feed ends the scan at once.
    QTest::newRow("line feed is no blank") << QByteArray("\n45") << 0 << false << 0.0;
    // Blanks with no number after them are not counted: the length falls back to 0, not 3.
    QTest::newRow("only blanks read zero") << QByteArray("   ") << 0 << false << 0.0;
    QTest::newRow("plus sign") << QByteArray("+7") << 2 << false << 7.0;
    QTest::newRow("minus sign") << QByteArray("-3.25") << 5 << false << -3.25;
    QTest::newRow("blanks then sign") << QByteArray(" -2") << 3 << false << -2.0;
    QTest::newRow("sign then blank is no number") << QByteArray("- 2") << 0 << false << 0.0;
    QTest::newRow("lone sign is no number") << QByteArray("-") << 0 << false << 0.0;
    QTest::newRow("two signs are no number") << QByteArray("+-3") << 0 << false << 0.0;
    // One digit on either side of the point is enough, and a point that ends the number counts in
    // its length: "5." gives 2.
    QTest::newRow("no digit before the point") << QByteArray(".5") << 2 << false << 0.5;
    QTest::newRow("no digit after the point") << QByteArray("5.") << 2 << false << 5.0;
    QTest::newRow("lone point is no number") << QByteArray(".") << 0 << false << 0.0;
    QTest::newRow("point then exponent is no number") << QByteArray(".e3") << 0 << false << 0.0;
    QTest::newRow("second point ends the number") << QByteArray("1.2.3") << 3 << false << 1.2;
    QTest::newRow("leading zeros") << QByteArray("000045") << 6 << false << 45.0;
    QTest::newRow("exponent") << QByteArray("1e3") << 3 << false << 1000.0;
    QTest::newRow("capital exponent with sign") << QByteArray("1E-2") << 4 << false << 0.01;
    QTest::newRow("exponent with plus") << QByteArray("2.5e+1x") << 6 << false << 25.0;
    // An exponent counts only when a digit follows it. Otherwise the scan falls back to the end of
    // the mantissa, so "1e" and "1e+" both have length 1.
    QTest::newRow("exponent without digits reads the mantissa") << QByteArray("1e") << 1 << false << 1.0;
    QTest::newRow("exponent sign without digits") << QByteArray("1e+") << 1 << false << 1.0;
    QTest::newRow("second exponent ends the number") << QByteArray("1e3e4") << 3 << false << 1000.0;
    // An overflow still reports the whole length; only the value is missing.
    QTest::newRow("too large for a double") << QByteArray("1e999") << 5 << true << 0.0;
    QTest::newRow("negative too large for a double") << QByteArray("-1e999") << 6 << true << 0.0;
    // This exponent has 23 digits and would not fit a 64-bit integer itself. It must still end as
    // too large here, and as zero in the row with the minus sign.
    QTest::newRow("huge exponent") << QByteArray("9e99999999999999999999999") << 25 << true << 0.0;
    QTest::newRow("too small reads zero") << QByteArray("1e-999") << 6 << false << 0.0;
    QTest::newRow("huge negative exponent reads zero")
        << QByteArray("5e-99999999999999999999999") << 26 << false << 0.0;
    QTest::newRow("largest double") << QByteArray("1.7976931348623157e308") << 22 << false
                                    << std::numeric_limits<double>::max();
    // Zero times any power of ten is zero, so a huge exponent alone does not make a number too
    // large.
    QTest::newRow("zero mantissa with huge exponent") << QByteArray("0e99999") << 7 << false << 0.0;
    QTest::newRow("hexadecimal reads its zero") << QByteArray("0x10") << 1 << false << 0.0;
    QTest::newRow("inf is no number") << QByteArray("inf") << 0 << false << 0.0;
    QTest::newRow("signed infinity is no number") << QByteArray("-infinity") << 0 << false << 0.0;
    QTest::newRow("nan is no number") << QByteArray("nan") << 0 << false << 0.0;
    QTest::newRow("capital NAN is no number") << QByteArray("NAN(1)") << 0 << false << 0.0;
    // Only ASCII digits count; these bytes are digits of another script in UTF-8.
    QTest::newRow("non-Latin digits are no number") << QByteArray("\xd9\xa4\xd9\xa5") << 0 << false << 0.0;
    // The literal is split because a hexadecimal escape swallows all the hexadecimal digits after
    // it, and the 45 would become part of it.
    QTest::newRow("no-break space is no blank") << QByteArray("\xc2\xa0"
                                                              "45")
                                                << 0 << false << 0.0;
    // The split keeps the 3 from joining the octal escape. The size 4 is needed because a byte
    // array built from a plain literal would end at the nul.
    QTest::newRow("embedded nul ends the number") << QByteArray("12\0"
                                                                "3",
                                                                4)
                                                  << 2 << false << 12.0;
}

void TestNumberText::scansLeadingNumber()
{
    QFETCH(QByteArray, text);
    QFETCH(int, length);
    QFETCH(bool, tooLarge);
    QFETCH(double, value);

    // The view is built from pointer and size so that the embedded nul reaches the scanner.
    const auto number = noise_level::ScanLeadingNumber(std::string_view(text.constData(), text.size()));
    QCOMPARE(number.length, static_cast<std::size_t>(length));
    QCOMPARE(!number.value.has_value(), tooLarge);
    if (!tooLarge) {
        // QCOMPARE on doubles allows a small relative difference, but where zero is expected it
        // accepts only zero.
        QCOMPARE(*number.value, value);
    }
}

// The sign has a column of its own because 0.0f and -0.0f compare equal.
void TestNumberText::roundsToSinglePrecision_data()
{
    // clang-format off
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("tooLarge");
    QTest::addColumn<float>("value");
    QTest::addColumn<bool>("negativeSign");

    QTest::newRow("just above 120 rounds to 120") << QByteArray("120.000001") << false << 120.0f << false;
    // This value is one float step above 120; the row before lies less than half a step above and
    // falls back.
    QTest::newRow("further above 120 stays above")
        << QByteArray("120.00001") << false << 120.0000076293945f << false;
    QTest::newRow("tiny negative stays negative") << QByteArray("-0.0000001") << false << -1.0e-7f << true;
    QTest::newRow("minus zero") << QByteArray("-0") << false << 0.0f << true;
    // -1e-60 fits a double and vanishes only when narrowed to float. It becomes minus zero, not a
    // missing value.
    QTest::newRow("tiny negative underflows to minus zero") << QByteArray("-1e-60") << false << 0.0f << true;
    QTest::newRow("largest float range") << QByteArray("3.4e38") << false << 3.4e38f << false;
    // 3.5e38 fits a double but exceeds the largest float, about 3.4028e38, so the result depends
    // on a check when narrowing. 1e999 is already too large for a double.
    QTest::newRow("beyond the float range") << QByteArray("3.5e38") << true << 0.0f << false;
    QTest::newRow("negative beyond the float range") << QByteArray("-1e300") << true << 0.0f << false;
    QTest::newRow("beyond the double range") << QByteArray("1e999") << true << 0.0f << false;
    QTest::newRow("letters") << QByteArray("abc") << false << 0.0f << false;
    // clang-format on
}

void TestNumberText::roundsToSinglePrecision()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, tooLarge);
    QFETCH(float, value);
    QFETCH(bool, negativeSign);

    const std::optional<float> reading = noise_level::TextToSingle(text.toStdString());
    QCOMPARE(!reading.has_value(), tooLarge);
    if (!tooLarge) {
        // Exactly equal: QCOMPARE on floats would allow a tolerance.
        QVERIFY2(*reading == value, QByteArray::number(*reading, 'g', 12).constData());
        // A lost minus sign on zero would pass the comparison above, so the sign bit is checked
        // separately.
        QCOMPARE(std::signbit(*reading), negativeSign);
    }
}

// Each text is a little over or exactly 1048576 characters. The results must be those of the same
// rules for short texts, with no cut at some fixed length.
void TestNumberText::survivesLongPastes_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("tooLarge");
    QTest::addColumn<float>("value");

    const int megabyte = 1 << 20;
    QTest::newRow("a megabyte of digits") << QByteArray(megabyte, '7') << true << 0.0f;
    QTest::newRow("a megabyte of letters") << QByteArray(megabyte, 'x') << false << 0.0f;
    // Leading zeros add nothing to the size of the number. Counting digits would call it too
    // large, and cutting the text would lose the 45 at its end.
    QTest::newRow("a megabyte of leading zeros") << QByteArray(megabyte, '0') + "45" << false << 45.0f;
    // The only non-zero digit stands after 1048576 decimal zeros, far below the smallest float, so
    // the result is zero.
    QTest::newRow("a megabyte of decimals") << "0." + QByteArray(megabyte, '0') + "5" << false << 0.0f;
    QTest::newRow("a megabyte of blanks") << QByteArray(megabyte, ' ') + "12" << false << 12.0f;
}

void TestNumberText::survivesLongPastes()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, tooLarge);
    QFETCH(float, value);

    const std::optional<float> reading = noise_level::TextToSingle(std::string_view(text.constData(), text.size()));
    QCOMPARE(!reading.has_value(), tooLarge);
    if (!tooLarge) {
        QVERIFY2(*reading == value, QByteArray::number(*reading, 'g', 12).constData());
    }
}

// With false, at most two decimals are shown and trailing zeros are dropped along with a bare
// point. With true, there are at least two decimals and at most four.
void TestNumberText::formatsDigitPattern_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<bool>("fourDecimals");
    QTest::addColumn<QString>("text");

    QTest::newRow("whole value has no point") << 55.0f << false << "55";
    QTest::newRow("whole value keeps two decimals") << 55.0f << true << "55.00";
    QTest::newRow("zero") << 0.0f << false << "0";
    QTest::newRow("zero with two decimals") << 0.0f << true << "0.00";
    QTest::newRow("minus zero shows no sign") << -0.0f << false << "0";
    QTest::newRow("minus zero with two decimals shows no sign") << -0.0f << true << "0.00";
    // The sign depends on the rounded digits, not on the value: -0.001 rounds to 0 and loses its
    // minus.
    QTest::newRow("value rounding to zero shows no sign") << -0.001f << false << "0";
    QTest::newRow("one decimal") << 50.5f << false << "50.5";
    QTest::newRow("one decimal padded") << 50.5f << true << "50.50";
    QTest::newRow("below one keeps its zero") << 0.5f << false << "0.5";
    // 0.125 and 0.375 are exact in binary, so these are true halves. Rounding halves to an even
    // digit would give 0.12 for the first and still 0.38 for the second.
    QTest::newRow("exact half rounds away from zero") << 0.125f << false << "0.13";
    QTest::newRow("another exact half") << 0.375f << false << "0.38";
    QTest::newRow("negative exact half away from zero") << -0.125f << false << "-0.13";
    QTest::newRow("exact half at the fifth decimal") << 0.03125f << true << "0.0313";
    // Rounding uses the stored float, not the written decimal. 2.675f is stored just below 2.675
    // and goes down, while 60.005f further on is stored just above and goes up.
    QTest::newRow("float just below a written half rounds down") << 2.675f << false << "2.67";
    QTest::newRow("0.015 is below its half as a float") << 0.015f << false << "0.01";
    QTest::newRow("0.005 is below its half as a float") << 0.005f << false << "0";
    QTest::newRow("1.005 is below its half as a float") << 1.005f << false << "1";
    QTest::newRow("60.005 is above its half as a float") << 60.005f << false << "60.01";
    // Rounding up runs through all the nines and adds a digit to the whole part; the decimals are
    // then zero and disappear.
    QTest::newRow("carry into the whole part") << 99.995f << false << "100";
    QTest::newRow("carry into a new digit") << 999.999f << false << "1000";
    QTest::newRow("three decimals with four allowed") << 99.995f << true << "99.995";
    QTest::newRow("four decimals rounded") << 1.23456f << true << "1.2346";
    // 1.1f is slightly more than 1.1 and rounds to 1.1000. Zeros are then trimmed, but only down
    // to two decimals.
    QTest::newRow("trailing zero of the float dropped") << 1.1f << true << "1.10";
    QTest::newRow("two decimals rounded") << 45.123f << false << "45.12";
    QTest::newRow("negative value") << -3.25f << true << "-3.25";
    QTest::newRow("largest reading") << 120.0f << false << "120";
    QTest::newRow("large whole value") << 1.0e10f << false << "10000000000";
    // The expected text is the exact integer value, 39 digits long, not a rounded or exponent
    // form.
    QTest::newRow("largest float") << std::numeric_limits<float>::max() << false
                                   << "340282346638528859811704183484516925440";
    QTest::newRow("smallest float") << std::numeric_limits<float>::denorm_min() << true << "0.00";
    // Values that are not finite get fixed words, with no decimals added even under the padded
    // pattern.
    QTest::newRow("not a number") << std::numeric_limits<float>::quiet_NaN() << false << "NaN";
    QTest::newRow("infinity") << std::numeric_limits<float>::infinity() << false << "Inf";
    QTest::newRow("minus infinity") << -std::numeric_limits<float>::infinity() << true << "-Inf";
}

void TestNumberText::formatsDigitPattern()
{
    QFETCH(float, value);
    QFETCH(bool, fourDecimals);
    QFETCH(QString, text);

    // The table carries a bool, so the enumeration needs no metatype declaration.
    const auto pattern = fourDecimals ? DigitPattern::TwoToFourDecimals : DigitPattern::UpToTwoDecimals;
    QCOMPARE(QString::fromStdString(noise_level::FormatDigitPattern(value, pattern)), text);
}

QTEST_APPLESS_MAIN(TestNumberText)
#include "tst_number_text.moc"
