// The zone-limit table picture that the build draws: its frame, its texts, its colours, and its numbers
// against the limits the rules apply.
#include "wmf_player.h"
#include "zone_limits.h"

#include <QFile>
#include <QStringList>
#include <QTest>

using namespace forms::wmf;

namespace {

// One text-out record together with the alignment and font in force when it was reached; those are
// player state set by earlier records, not part of the text record itself.
struct DrawnText {
    QString text;
    int align;
    int fontWeight;
    QString fontFace;
};

} // namespace

// QtTest runs initTestCase() first and skips the other slots if it fails, so they can rely on a
// parsed file. They only read the shared members and do not depend on each other's order.
class TestZoneTable : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void hasThePictureFrame();
    void showsExactlyTheTableTexts();
    void storesTextsInWindows1252();
    void numbersAreTheRulesLimits();
    void headerCellsLightYellowDataCellsWhite();

private:
    // Kept after parsing because storesTextsInWindows1252() searches the raw bytes, before any
    // conversion to UTF-8.
    QByteArray bytes_;
    Metafile file_;
    // In record order; two tests rely on that order to tell a heading, a zone name and a limit
    // apart.
    QList<DrawnText> texts_;
};

void TestZoneTable::initTestCase()
{
    QFile file(QStringLiteral(TOLVEK_ZONE_TABLE));
    QVERIFY2(file.open(QIODevice::ReadOnly), TOLVEK_ZONE_TABLE);
    bytes_ = file.readAll();
    ParseResult result = parseMetafile(reinterpret_cast<const std::uint8_t *>(bytes_.constData()),
                                       static_cast<std::size_t>(bytes_.size()));
    QVERIFY2(result.ok, result.error.c_str());
    file_ = std::move(result.metafile);

    // Follow the chosen font and the alignment, as the player does.
    std::vector<Font> fonts(static_cast<std::size_t>(file_.objectCount));
    // Stays in force until another font is selected, so several texts can share one selection.
    Font current;
    int align = 0;
    for (const Record &record : file_.records) {
        if (const auto *create = std::get_if<CreateObject>(&record)) {
            if (const auto *font = std::get_if<Font>(&create->object))
                fonts[static_cast<std::size_t>(create->index)] = *font;
        } else if (const auto *select = std::get_if<SelectObject>(&record)) {
            // Selections of every object kind arrive here with an index into the same table. A
            // slot where no font was stored has an empty face, and selecting it must leave the
            // current font alone.
            if (!fonts[static_cast<std::size_t>(select->index)].face.empty())
                current = fonts[static_cast<std::size_t>(select->index)];
        } else if (const auto *a = std::get_if<SetTextAlign>(&record)) {
            align = a->align;
        } else if (const auto *text = std::get_if<TextOut>(&record)) {
            // Checks the anchor point only, not how far the text extends from it.
            QVERIFY(text->at.x >= 0 && text->at.x < 5486 && text->at.y >= 0 && text->at.y < 2971);
            texts_.append({QString::fromStdString(cp1252ToUtf8(text->text)), align, current.weight,
                           QString::fromStdString(current.face)});
        }
    }
}

void TestZoneTable::hasThePictureFrame()
{
    QCOMPARE(file_.width(), 5486);
    QCOMPARE(file_.height(), 2971);
    QCOMPARE(file_.unitsPerInch, 1440);
}

void TestZoneTable::showsExactlyTheTableTexts()
{
    const QStringList expected = {
        "ZONAS DE APLICACIÓN",
        "VALORES EXPRESADOS",
        "EN dB",
        "HORARIO",
        "DIURNO",
        "HORARIO",
        "NOCTURNO",
        "Zona de Protección Especial",
        "50",
        "40",
        "Zona Residencial",
        "60",
        "50",
        "Zona Comercial",
        "70",
        "60",
        "Zona Industrial",
        "80",
        "70",
    };
    QStringList drawn;
    for (const DrawnText &text : texts_)
        drawn << text.text;
    // Compares the whole list, so a missing, extra, repeated or reordered text fails.
    QCOMPARE(drawn, expected);

    // Black Arial bold on a transparent background; zone names to the left, all else centred.
    for (const DrawnText &text : texts_) {
        QCOMPARE(text.fontFace, QString("Arial"));
        QCOMPARE(text.fontWeight, 700);
        // Case and the trailing space matter: the heading "ZONAS DE APLICACIÓN" does not match and
        // is expected to be centred.
        const bool zoneName = text.text.startsWith("Zona ");
        // Mask 6 keeps the horizontal bits of the GDI alignment (0 left, 2 right, 6 centre) and
        // ignores the vertical ones.
        QCOMPARE(text.align & 6, zoneName ? 0 : 6);
    }
    // Both start false, so a text drawn before its mode or colour is set fails; a later change of
    // either is also caught at the next text.
    bool transparent = false, black = false;
    for (const Record &record : file_.records) {
        if (const auto *mode = std::get_if<SetBkMode>(&record))
            transparent = mode->mode == 1;
        if (const auto *color = std::get_if<SetTextColor>(&record))
            black = color->color == ColorRef{0, 0, 0};
        if (std::holds_alternative<TextOut>(record)) {
            QVERIFY(transparent);
            QVERIFY(black);
        }
    }
}

void TestZoneTable::storesTextsInWindows1252()
{
    QVERIFY(bytes_.contains("ZONAS DE APLICACI\xD3N"));
    QVERIFY(bytes_.contains("Zona de Protecci\xF3n Especial"));
    QVERIFY(!bytes_.contains("\xC3\x93")); // no UTF-8 Ó
}

void TestZoneTable::numbersAreTheRulesLimits()
{
    // Seven heading texts, then name, day and night for each zone: four zones give 19. Checking
    // the size first keeps the indexing below in range.
    QCOMPARE(texts_.size(), 7 + 3 * qsizetype(noise_level::kZoneLimits.size()));
    for (std::size_t zone = 0; zone < noise_level::kZoneLimits.size(); ++zone) {
        // Zone 1 starts at 7 + 3 = 10, with its day limit at 11 and its night limit at 12.
        const auto row = 7 + 3 * qsizetype(zone);
        QCOMPARE(texts_[row].text, QString::fromUtf8(noise_level::kZoneLimits[zone].name));
        bool ok = false;
        QCOMPARE(texts_[row + 1].text.toInt(&ok), noise_level::kZoneLimits[zone].day);
        // toInt() returns 0 for text that is not a number; ok tells that apart from a real 0.
        QVERIFY(ok);
        QCOMPARE(texts_[row + 2].text.toInt(&ok), noise_level::kZoneLimits[zone].night);
        QVERIFY(ok);
    }
}

void TestZoneTable::headerCellsLightYellowDataCellsWhite()
{
    // Each filled cell: the brush chosen when its rectangle is drawn, and the rectangle's top.
    std::vector<Brush> brushes(static_cast<std::size_t>(file_.objectCount));
    Brush current;
    // The two extremes start at opposite ends of the picture height, so the first cell of each
    // colour replaces them.
    int yellowCells = 0, whiteCells = 0, lowestYellowBottom = 0, highestWhiteTop = 2971;
    for (const Record &record : file_.records) {
        if (const auto *create = std::get_if<CreateObject>(&record)) {
            if (const auto *brush = std::get_if<Brush>(&create->object))
                brushes[static_cast<std::size_t>(create->index)] = *brush;
        } else if (const auto *select = std::get_if<SelectObject>(&record)) {
            const auto &object = brushes[static_cast<std::size_t>(select->index)];
            // Black marks a slot without a brush, such as one holding a font, so selecting it
            // keeps the current brush. A brush that really is black would be passed over too.
            if (!(object.color == ColorRef{0, 0, 0}))
                current = object;
        } else if (const auto *rect = std::get_if<Rectangle>(&record)) {
            if (current.color == ColorRef{255, 255, 204}) {
                ++yellowCells;
                lowestYellowBottom = std::max(lowestYellowBottom, rect->bottom);
            } else {
                // The extra parentheses keep the commas inside the braces from splitting the
                // macro's argument.
                QVERIFY((current.color == ColorRef{255, 255, 255}));
                ++whiteCells;
                highestWhiteTop = std::min(highestWhiteTop, rect->top);
            }
        }
    }
    QCOMPARE(yellowCells, 4); // the zone heading over two rows, the value heading, the two bands
    QCOMPARE(whiteCells, 12); // four zones, three columns
    // Equality is allowed because a heading cell and the data cell under it may share an edge.
    QVERIFY(lowestYellowBottom <= highestWhiteTop);
}

QTEST_APPLESS_MAIN(TestZoneTable)
#include "tst_zone_table.moc"
