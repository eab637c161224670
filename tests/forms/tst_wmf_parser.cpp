// The metafile parser: what it accepts, what it reads from each record, and what it refuses.
#include "wmf_bytes.h"
#include "wmf_player.h"

#include <QByteArray>
#include <QTest>

using forms::wmf::parseMetafile;
using testing::WmfBytes;

namespace {

QByteArray toBytes(const std::vector<std::uint8_t> &bytes)
{
    // The bytes are copied into the array, so a temporary vector such as the one
    // `WmfBytes::bytes()` returns can be passed straight in.
    return QByteArray(reinterpret_cast<const char *>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

forms::wmf::ParseResult parse(const QByteArray &bytes)
{
    return parseMetafile(reinterpret_cast<const std::uint8_t *>(bytes.constData()),
                         static_cast<std::size_t>(bytes.size()));
}

// A small file that the parser takes: a pen made, chosen, a rectangle, the pen deleted.
QByteArray smallFile()
{
    // Parameters are stored last argument first, so the rectangle's {40, 90, 10, 5} is bottom,
    // right, top, left. The two headers take 22 + 18 bytes and the five records 16 + 8 + 14 + 8 +
    // 6, which makes 92 bytes. The malformed rows patch fixed offsets in this result, so the
    // header layout must stay as it is.
    return toBytes(WmfBytes()
                       .objects(1)
                       .record(0x02FA, {0, 1, 0, 0x00FF, 0x0000}) // a red pen
                       .record(0x012D, {0})
                       .record(0x041B, {40, 90, 10, 5})
                       .record(0x01F0, {0})
                       .eof()
                       .bytes());
}

} // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in `_data` first fills a table,
// and the slot without that ending then runs once per row, fetching the columns by name. A column
// name or type changed in one must be changed in the other.
class TestWmfParser : public QObject {
    Q_OBJECT
private slots:
    void readsEveryRecordKind();
    void refusesMalformedFiles_data();
    void refusesMalformedFiles();
    void refusesEveryTruncation();
    void decodesWindows1252_data();
    void decodesWindows1252();
    void takesTheLowestFreeSlot_data();
    void takesTheLowestFreeSlot();
    void readsHostileFilesWhole_data();
    void readsHostileFilesWhole();
};

void TestWmfParser::readsEveryRecordKind()
{
    using namespace forms::wmf;
    // Words are little-endian and text is packed two bytes to a word: 0x7241, 0x6169, 0x006C are
    // the bytes 41 72, 69 61, 6C 00, "Arial" with its terminating zero. The colour words 0x0201,
    // 0x0003 give the bytes 1, 2, 3, 0 in the same way.
    const QByteArray bytes = toBytes(WmfBytes()
                                         .box(5486, 2971)
                                         .objects(3)
                                         .record(0x020B, {7, 3})                 // window origin y 7, x 3
                                         .record(0x020C, {2971, 5486})           // window extent
                                         .record(0x02FC, {0, 0xFFFF, 0x00CC, 0}) // brush 255,255,204
                                         .record(0x02FB, {static_cast<std::uint16_t>(-180), 0, 0, 0, 700, 0, 0, 0, 0,
                                                          0x7241, 0x6169, 0x006C})           // Arial bold
                                         .record(0x0102, {1, 0})                             // transparent
                                         .record(0x012E, {30, 0})                            // centre, baseline
                                         .record(0x0209, {0x0201, 0x0003})                   // text colour 1,2,3
                                         .record(0x0214, {20, 10})                           // move to 10,20
                                         .record(0x0213, {40, 30})                           // line to 30,40
                                         .record(0x0325, {2, 1, 2, 3, 4})                    // polyline
                                         .record(0x0521, {3, 0xD35A, 0x0041, 60, 50})        // "ZÓA" at 50,60
                                         .record(0x0A32, {80, 70, 2, 4, 0, 0, 9, 9, 0x3035}) // clipped "50"
                                         .record(0x1234, {1, 2, 3})                          // unknown: skipped
                                         .eof()
                                         .bytes());
    const ParseResult result = parse(bytes);
    // A failed check returns from the test, so the indexing below never runs on a result that was
    // refused.
    QVERIFY2(result.ok, result.error.c_str());
    const Metafile &file = result.metafile;
    QCOMPARE(file.width(), 5486);
    QCOMPARE(file.height(), 2971);
    QCOMPARE(file.unitsPerInch, 1440);
    // Thirteen records precede the end-of-file record. The unknown 0x1234 leaves no entry and
    // neither does the end of file, so twelve remain and their indices follow the order in the
    // file.
    QCOMPARE(file.records.size(), std::size_t(12));

    // `std::get` throws if the variant holds another type, so each of these lines also checks that
    // the record was read as the right kind. The file gave y before x, {7, 3}, and the parsed
    // point must have them in their own places.
    QCOMPARE(std::get<SetWindowOrg>(file.records[0]).origin.x, 3);
    QCOMPARE(std::get<SetWindowOrg>(file.records[0]).origin.y, 7);
    QCOMPARE(std::get<SetWindowExt>(file.records[1]).extent.x, 5486);
    const auto &brush = std::get<Brush>(std::get<CreateObject>(file.records[2]).object);
    // The extra parentheses keep the commas inside the braces from being taken as separators of
    // macro arguments.
    QVERIFY((brush.color == ColorRef{255, 255, 204}));
    const auto &fontRecord = std::get<CreateObject>(file.records[3]);
    // The brush before it took slot 0. Pens, brushes and fonts share one table, so the font gets 1
    // and not a 0 of its own.
    QCOMPARE(fontRecord.index, 1); // the next free slot
    const auto &font = std::get<Font>(fontRecord.object);
    QCOMPARE(font.height, -180);
    QCOMPARE(font.weight, 700);
    QCOMPARE(font.face, std::string("Arial"));
    QCOMPARE(std::get<SetBkMode>(file.records[4]).mode, 1);
    QCOMPARE(std::get<SetTextAlign>(file.records[5]).align, 30);
    QVERIFY((std::get<SetTextColor>(file.records[6]).color == ColorRef{1, 2, 3}));
    QCOMPARE(std::get<MoveTo>(file.records[7]).to.x, 10);
    QCOMPARE(std::get<LineTo>(file.records[8]).to.y, 40);
    const auto &line = std::get<Polyline>(file.records[9]);
    QCOMPARE(line.points.size(), std::size_t(2));
    QCOMPARE(line.points[1].x, 3);
    QCOMPARE(line.points[1].y, 4);
    const auto &text = std::get<TextOut>(file.records[10]);
    // The literal is split because a hex escape takes every hex digit after it: "\xD3A" would be
    // read as one character. The text stays in its stored single-byte form here; `cp1252ToUtf8` is
    // what converts it.
    QCOMPARE(text.text, std::string("Z\xD3"
                                    "A"));
    QCOMPARE(text.at.x, 50);
    QCOMPARE(text.at.y, 60);
    QVERIFY(!text.extended);
    // Both text functions give a `TextOut`, told apart by `extended`. In this one the position
    // comes first and the count third. Option 4 means four words of clipping rectangle (0, 0, 9,
    // 9) lie between the options and the text, and they must be stepped over to reach "50".
    const auto &ext = std::get<TextOut>(file.records[11]);
    QCOMPARE(ext.text, std::string("50"));
    QCOMPARE(ext.at.x, 70);
    QCOMPARE(ext.at.y, 80);
    QVERIFY(ext.extended);
}

void TestWmfParser::refusesMalformedFiles_data()
{
    // clang-format off
    QTest::addColumn<QByteArray>("bytes");
    // A fragment of the message, enough to show that the file was refused for the reason the row
    // names and not by some other check.
    QTest::addColumn<QString>("error");

    QByteArray wrongKey = smallFile();
    // This byte is also part of what the checksum covers, so the row expects the key to be tested
    // before the checksum.
    wrongKey[0] = char(0xD6);
    QByteArray wrongChecksum = smallFile();
    // Bytes 20 and 21 hold the checksum, an exclusive-or of the ten words before them. Edits from
    // byte 22 on, as in the next two files, leave it valid and so reach the later checks.
    wrongChecksum[20] = char(wrongChecksum[20] ^ 1);
    QByteArray hugeFileSize = smallFile();
    // Bytes 28 to 31 are the file size in words. At 0xFFFFFFFF, doubling it to bytes in 32 bits
    // would wrap, so the comparison with the real length has to hold for such values too.
    hugeFileSize[28] = hugeFileSize[29] = hugeFileSize[30] = hugeFileSize[31] = char(0xFF);
    QByteArray notAHeader = smallFile();
    notAHeader[24] = 5; // header size 5 words

    QTest::newRow("empty input") << QByteArray() << "shorter than the metafile headers";
    QTest::newRow("wrong key") << wrongKey << "wrong key";
    QTest::newRow("checksum off by one bit") << wrongChecksum << "checksum does not match";
    QTest::newRow("standard header of another size") << notAHeader << "not a metafile header";
    QTest::newRow("file size field past the end") << hugeFileSize << "header's size runs past the end";
    // The end-of-file record is three words, so 86 of 92 bytes remain while the header still
    // declares 92. The size check answers before the missing record is noticed, unlike in the row
    // without an end-of-file record, whose declared size fits.
    QTest::newRow("file cut before its last record") << smallFile().chopped(6) << "header's size runs past the end";
    QTest::newRow("empty bounding box") << toBytes(WmfBytes().box(0, 50).eof().bytes()) << "empty bounding box";
    QTest::newRow("no end-of-file record")
        << toBytes(WmfBytes().record(0x0214, {1, 2}).bytes()) << "ends before its end-of-file record";
    QTest::newRow("record size field past the end")
        << toBytes(WmfBytes().record(0x041B, {1, 2, 3, 4}, 5000).eof().bytes()) << "0x041B whose size runs past the end";
    // 0x7FFFFFFF words are 0xFFFFFFFE bytes, which still fits in 32 bits, but added to the
    // record's offset of 40 it would wrap to 38 and look like a place inside the file.
    QTest::newRow("record size field of 0x7FFFFFFF words")
        << toBytes(WmfBytes().record(0x041B, {1, 2, 3, 4}, 0x7FFFFFFF).eof().bytes()) << "runs past the end";
    // The size field takes two words and the function one, so three is the least a record can
    // declare.
    QTest::newRow("record smaller than its own head")
        << toBytes(WmfBytes().record(0x0214, {}, 2).eof().bytes()) << "smaller than its own size and function";
    QTest::newRow("rectangle with one parameter")
        << toBytes(WmfBytes().record(0x041B, {1}).eof().bytes()) << "a record 0x041B shorter than its parameters";
    // A hundred points need 200 words after the count, and two are there.
    QTest::newRow("polyline with more points than its record")
        << toBytes(WmfBytes().record(0x0325, {100, 1, 2}).eof().bytes()) << "more points than its record holds";
    QTest::newRow("text longer than its record")
        << toBytes(WmfBytes().record(0x0521, {50, 0x4241, 0, 0}).eof().bytes()) << "a text longer than its record";
    // Options are 0, so no rectangle is expected and the text starts right after them: nine bytes
    // need five words, and one is there.
    QTest::newRow("extended text longer than its record")
        << toBytes(WmfBytes().record(0x0A32, {0, 0, 9, 0, 0x4241}).eof().bytes()) << "a text longer than its record";
    // The extent is y 0, x 100: one zero side is enough for a refusal.
    QTest::newRow("window extent of zero")
        << toBytes(WmfBytes().record(0x020C, {0, 100}).eof().bytes()) << "a window extent of zero";
    QTest::newRow("select an object index past the table")
        << toBytes(WmfBytes().objects(1).record(0x02FA, {0, 1, 0, 0, 0}).record(0x012D, {3}).eof().bytes())
        << "object index 3 is not in the object table";
    QTest::newRow("select an index of an empty table")
        << toBytes(WmfBytes().record(0x012D, {0}).eof().bytes()) << "object index 0 is not in the object table";
    // The index is inside the table, but deleting has emptied its slot, and an empty slot is
    // refused with the same message as an index past the end.
    QTest::newRow("select a deleted object")
        << toBytes(WmfBytes()
                       .objects(1)
                       .record(0x02FA, {0, 1, 0, 0, 0})
                       .record(0x01F0, {0})
                       .record(0x012D, {0})
                       .eof()
                       .bytes())
        << "object index 0 is not in the object table";
    QTest::newRow("delete an index past the table")
        << toBytes(WmfBytes().objects(2).record(0x01F0, {65535}).eof().bytes())
        << "object index 65535 is not in the object table";
    // The pen holds the only slot, so the brush finds none free. The table does not grow beyond
    // the header's count.
    QTest::newRow("more objects than the header declares")
        << toBytes(WmfBytes().objects(1).record(0x02FA, {0, 1, 0, 0, 0}).record(0x02FC, {0, 0, 0, 0}).eof().bytes())
        << "more objects than the header declares";
    // clang-format on
}

void TestWmfParser::refusesMalformedFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    const forms::wmf::ParseResult result = parse(bytes);
    QVERIFY(!result.ok);
    QVERIFY2(QString::fromStdString(result.error).contains(error), result.error.c_str());
    // A refused file hands back no records, not even those read before the faulty one.
    QVERIFY(result.metafile.records.empty());
}

void TestWmfParser::refusesEveryTruncation()
{
    const QByteArray whole = smallFile();
    QVERIFY(parse(whole).ok);
    // Every length from 0 to one byte short of the whole is tried, so cuts fall inside both
    // headers, inside each record and between records.
    for (qsizetype length = 0; length < whole.size(); ++length) {
        // A copy of exactly `length` bytes, so that the sanitizers see any read past it.
        const QByteArray cut(whole.constData(), length);
        const forms::wmf::ParseResult result = parse(cut);
        QVERIFY2(!result.ok, qPrintable(QString("accepted %1 of %2 bytes").arg(length).arg(whole.size())));
        QVERIFY(!result.error.empty());
    }
}

void TestWmfParser::decodesWindows1252_data()
{
    // `stored` holds raw single-byte text. Windows-1252 agrees with Latin-1 for 0xD3 and 0xF3 but
    // not for most of 0x80 to 0x9F, where 0x80 is U+20AC and 0x93 is U+201C. An unassigned byte
    // such as 0x81 must come out as the code point of the same value, not be dropped or replaced.
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain letters") << QByteArray("EN dB") << QString("EN dB");
    QTest::newRow("capital O acute") << QByteArray("APLICACI\xD3N") << QString("APLICACIÓN");
    QTest::newRow("small o acute") << QByteArray("Protecci\xF3n") << QString("Protección");
    QTest::newRow("euro sign") << QByteArray("\x80") << QString("€");
    QTest::newRow("left double quote") << QByteArray("\x93") << QString("“");
    QTest::newRow("undefined 0x81") << QByteArray("\x81") << QString(QChar(0x81));
}

void TestWmfParser::decodesWindows1252()
{
    QFETCH(QByteArray, stored);
    QFETCH(QString, shown);
    QCOMPARE(QString::fromStdString(forms::wmf::cp1252ToUtf8(stored.toStdString())), shown);
}

void TestWmfParser::takesTheLowestFreeSlot_data()
{
    // Steps: "c" makes a pen, "dN" deletes object N. The slots each "c" is given, in order.
    QTest::addColumn<int>("tableSize");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QList<int>>("expected");
    QTest::newRow("one after another") << 3 << QStringList{"c", "c", "c"} << QList<int>{0, 1, 2};
    QTest::newRow("a freed slot is taken again")
        << 3 << QStringList{"c", "c", "d0", "c", "c"} << QList<int>{0, 1, 0, 2};
    // The slots are freed in the order 2, 0, 3 and must be taken again as 0, 2, 3 before the
    // untouched 4. Reusing them in the order of deletion, or the latest first, would fail here.
    QTest::newRow("the lowest of several freed slots first")
        << 5 << QStringList{"c", "c", "c", "c", "d2", "d0", "d3", "c", "c", "c", "c"}
        << QList<int>{0, 1, 2, 3, 0, 2, 3, 4};
    // Slot 1 is freed and taken again, then 2 is taken; once 0 is freed it goes ahead of 3, which
    // has never been used.
    QTest::newRow("a freed slot below the untaken ones")
        << 4 << QStringList{"c", "c", "d1", "c", "c", "d0", "c"} << QList<int>{0, 1, 1, 2, 0};
    QTest::newRow("a full table freed and filled again")
        << 2 << QStringList{"c", "c", "d1", "d0", "c", "c"} << QList<int>{0, 1, 0, 1};
}

void TestWmfParser::takesTheLowestFreeSlot()
{
    QFETCH(int, tableSize);
    QFETCH(QStringList, steps);
    QFETCH(QList<int>, expected);
    WmfBytes builder;
    builder.objects(static_cast<std::uint16_t>(tableSize));
    for (const QString &step : steps) {
        // The file carries no slot number when an object is made: the parser has to work it out
        // from the creations and deletions so far. Only a deletion names its slot, as in "d2",
        // whose digits after the first letter become the parameter.
        if (step == "c")
            builder.record(forms::wmf::kCreatePenIndirect, {0, 1, 0, 0, 0});
        else
            builder.record(forms::wmf::kDeleteObject, {static_cast<std::uint16_t>(step.mid(1).toInt())});
    }
    const forms::wmf::ParseResult result = parse(toBytes(builder.eof().bytes()));
    QVERIFY2(result.ok, result.error.c_str());
    QList<int> taken;
    // Deletions are records as well, so they are passed over and only the slots given to new
    // objects are collected, in file order.
    for (const forms::wmf::Record &record : result.metafile.records) {
        if (const auto *create = std::get_if<forms::wmf::CreateObject>(&record))
            taken << create->index;
    }
    QCOMPARE(taken, expected);
}

void TestWmfParser::readsHostileFilesWhole_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("objects");
    // The two extra records are one selection and the rectangle. When each object is selected
    // there are 65535 creations, 65535 selections and the rectangle, 131071 in all.
    QTest::newRow("65535 objects made") << toBytes(testing::manyObjects(false).bytes()) << 65535 + 2 << 65535;
    QTest::newRow("65535 objects made and selected")
        << toBytes(testing::manyObjects(true).bytes()) << 2 * 65535 + 1 << 65535;
    // Four records set up the font, alignment and background, 101 draw texts, and four reset the
    // alignment and make, select and use the brush. The font and the brush are the two objects.
    QTest::newRow("texts in a font of 32767 units moving the position")
        << toBytes(testing::hugeFontTexts().bytes()) << 4 + 101 + 4 << 2;
}

void TestWmfParser::readsHostileFilesWhole()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, records);
    QFETCH(int, objects);
    const forms::wmf::ParseResult result = parse(bytes);
    QVERIFY2(result.ok, result.error.c_str());
    QCOMPARE(result.metafile.records.size(), std::size_t(records));
    // Every object in the next slot, up to the last one the table holds.
    int next = 0;
    // Nothing is deleted in these files, so the slots must run 0, 1, 2 and on without a gap.
    // `next` ends as the number of objects made, which the last check compares with the row.
    for (const forms::wmf::Record &record : result.metafile.records) {
        if (const auto *create = std::get_if<forms::wmf::CreateObject>(&record))
            QCOMPARE(create->index, next++);
    }
    QCOMPARE(next, objects);
}

// No application object is created, as the parser and the Qt value types used here work without
// one.
QTEST_APPLESS_MAIN(TestWmfParser)
#include "tst_wmf_parser.moc"
