// The metafile painter on hostile files: it goes through every record and draws what follows them, with no
// overflow the sanitizers would report and no record that costs more than the picture it draws into.
#include "test_main.h"
#include "wmf_bytes.h"
#include "wmf_painter.h"

#include <QImage>
#include <QPainter>
#include <QTest>

class TestWmfPainter : public QObject {
    Q_OBJECT
private slots:
    void drawsPastHostileRecords_data();
    void drawsPastHostileRecords();
};

void TestWmfPainter::drawsPastHostileRecords_data()
{
    // Each file is 100 x 50 units; two points of the picture and the colour each must have.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QPoint>("first");
    QTest::addColumn<QColor>("firstColor");
    QTest::addColumn<QPoint>("second");
    QTest::addColumn<QColor>("secondColor");
    const auto bytes = [](const testing::WmfBytes &file) {
        const std::vector<std::uint8_t> data = file.bytes();
        return QByteArray(reinterpret_cast<const char *>(data.data()), static_cast<qsizetype>(data.size()));
    };
    // The last of 65 535 brushes fills the right half red; the left half keeps the image's grey.
    QTest::newRow("65535 objects made") << bytes(testing::manyObjects(false)) << QPoint(150, 50) << QColor(Qt::red)
                                        << QPoint(50, 50) << QColor(Qt::gray);
    QTest::newRow("65535 objects made and selected") << bytes(testing::manyObjects(true)) << QPoint(150, 50)
                                                     << QColor(Qt::red) << QPoint(50, 50) << QColor(Qt::gray);
    // The first text's opaque box covers the picture white; the rectangle after the texts fills the left half.
    QTest::newRow("texts in a font of 32767 units moving the position")
        << bytes(testing::hugeFontTexts()) << QPoint(50, 50) << QColor(Qt::blue) << QPoint(150, 50)
        << QColor(Qt::white);
}

void TestWmfPainter::drawsPastHostileRecords()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QPoint, first);
    QFETCH(QColor, firstColor);
    QFETCH(QPoint, second);
    QFETCH(QColor, secondColor);
    const forms::wmf::ParseResult parsed = forms::wmf::parseMetafile(
        reinterpret_cast<const std::uint8_t *>(bytes.constData()), static_cast<std::size_t>(bytes.size()));
    QVERIFY2(parsed.ok, parsed.error.c_str());

    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::gray);
    {
        QPainter painter(&image);
        forms::wmf::paintMetafile(painter, QRectF(0, 0, 200, 100), parsed.metafile);
    }
    QCOMPARE(image.pixelColor(first), firstColor);
    QCOMPARE(image.pixelColor(second), secondColor);
}

TOLVEK_GUI_TEST_MAIN(TestWmfPainter)
#include "tst_wmf_painter.moc"
