// The flowchart is drawn by hand as an SVG: it must hold every box and branch of the bill's path, in the
// order of the path, stored as UTF-8. The program shows the GIF rendered from it, so the GIF must be the
// rendering of this very drawing.
#include <QCryptographicHash>
#include <QFile>
#include <QStringList>
#include <QTest>
#include <QXmlStreamReader>

namespace {

QByteArray readAsset(const QString &name)
{
    QFile file(QStringLiteral(TOLVEK_SHELL_ASSETS "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QByteArray readSource() { return readAsset(QStringLiteral("flowchart.svg")); }

// The texts of a GIF's comment extensions, in file order; nothing when the file is no complete GIF.
QStringList gifComments(const QByteArray &gif)
{
    if (gif.size() < 13 || !(gif.startsWith("GIF87a") || gif.startsWith("GIF89a")))
        return {};
    qsizetype at = 0;
    const auto next = [&]() -> int { return at < gif.size() ? static_cast<unsigned char>(gif[at++]) : -1; };
    const auto colorTableBytes = [](int flags) { return (flags & 0x80) ? 3 * (2 << (flags & 0x07)) : 0; };
    // Data sub-blocks: a length byte and that many bytes, until a zero length.
    const auto subBlocks = [&](QByteArray *data) {
        for (int length = next(); length > 0; length = next()) {
            if (data)
                data->append(gif.mid(at, length));
            at += length;
        }
        return at <= gif.size();
    };
    at = 10; // the logical screen descriptor's flags
    const int screenFlags = next();
    at = 13 + colorTableBytes(screenFlags); // past the header, the screen descriptor and its colour table
    QStringList comments;
    for (;;) {
        switch (next()) {
        case 0x3B: // trailer
            return comments;
        case 0x21: { // extension
            const int label = next();
            QByteArray data;
            if (!subBlocks(label == 0xFE ? &data : nullptr))
                return {};
            if (label == 0xFE)
                comments.append(QString::fromLatin1(data));
            break;
        }
        case 0x2C: { // image: descriptor, local colour table, LZW code size, data
            at += 8;
            at += colorTableBytes(next()) + 1;
            if (!subBlocks(nullptr))
                return {};
            break;
        }
        default: return {};
        }
    }
}

// Each <text> element as one string: its lines (tspans) joined by a single blank.
QStringList textsOf(const QByteArray &svg, QString *error)
{
    QStringList texts;
    QXmlStreamReader xml(svg);
    // For a <text> holding two tspans the depth goes 1, 2, 1, 2, 1, 0, and the string is stored
    // only on reaching 0. Without the nesting count, the first closing tspan would end the element
    // early.
    int depth = 0; // inside a <text>: 1 + nesting
    QStringList lines;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (depth > 0)
                ++depth;
            else if (xml.name() == QLatin1String("text")) {
                depth = 1;
                lines.clear();
            }
        } else if (xml.isCharacters() && depth > 0 && !xml.isWhitespace()) {
            lines.append(xml.text().toString().trimmed());
        } else if (xml.isEndElement() && depth > 0) {
            if (--depth == 0)
                texts.append(lines.join(QLatin1Char(' ')));
        }
    }
    // Malformed XML also ends the loop, with the texts read so far still returned. The caller
    // therefore has to check the error before trusting the list; it is written only on failure and
    // must start out empty.
    if (xml.hasError())
        *error = xml.errorString();
    return texts;
}

} // namespace

class TestFlowchartSource : public QObject {
    Q_OBJECT
private slots:
    void holdsEveryTextInThePathsOrder()
    {
        const QByteArray svg = readSource();
        QVERIFY2(!svg.isEmpty(), "flowchart.svg cannot be read");
        QString error;
        const QStringList texts = textsOf(svg, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // Order and repeats count: SI and NO recur at each branch and the omega appears twice in a
        // row. Moving a <text> element within the SVG breaks the comparison even if the drawing
        // looks the same.
        const QStringList expected = {
            QString::fromUtf8("Inicio"),
            QString::fromUtf8("LA CONTAMINACIÓN ACÚSTICA ES DELITO?"),
            QString::fromUtf8("SI"),
            QString::fromUtf8("Código Penal Español: Artículos: 325,326, 327, 329 y 331"),
            QString::fromUtf8("NO"),
            QString::fromUtf8("Código Penal Peruano"),
            QString::fromUtf8("Proyecto de Investigación"),
            QString::fromUtf8("INICIATIVA LEGISLATIVA?"),
            QString::fromUtf8("NO"),
            QString::fromUtf8("VIVIR CON EL PROBLEMA EN FORMA INDETERMINADA"),
            QString::fromUtf8("SI"),
            QString::fromUtf8("Ciudadanos"),
            QString::fromUtf8("Poder judicial"),
            QString::fromUtf8("Ministerio público"),
            QString::fromUtf8("Gobiernos provinciales"),
            QString::fromUtf8("Colegios profesionales"),
            QString::fromUtf8("PROYECTO DE LEY"),
            QString::fromUtf8("La contaminación Acústica es Delito"),
            QString::fromUtf8("ES VIABLE? ONPE"),
            QString::fromUtf8("NO"),
            QString::fromUtf8("SI"),
            QString::fromUtf8("Kit Electoral Recolección de firmas"),
            QString::fromUtf8("Ω"),
            QString::fromUtf8("Ω"),
            QString::fromUtf8("CONGRESO DE LA REPÚBLICA"),
            QString::fromUtf8("Estudio en comisiones"),
            QString::fromUtf8("Debate en pleno"),
            QString::fromUtf8("Aprobación"),
            QString::fromUtf8("Comisión del medio ambiente"),
            QString::fromUtf8("OBSERVA EL PRESIDENTE?"),
            QString::fromUtf8("SI"),
            QString::fromUtf8("NO"),
            QString::fromUtf8("Promulgación y publicación"),
            QString::fromUtf8("Cumplimiento obligatorio"),
            QString::fromUtf8("Efecto: Tranquilidad pública"),
            QString::fromUtf8("FIN"),
        };
        QCOMPARE(texts, expected);
    }

    void storesAccentsAsUtf8()
    {
        const QByteArray svg = readSource();
        QVERIFY(svg.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
        // Written as bytes, so that the check does not depend on how this file is decoded.
        QVERIFY(svg.contains("CONTAMINACI\xC3\x93N"));
        QVERIFY(svg.contains("AC\xC3\x9ASTICA ES"));
        QVERIFY(svg.contains("REP\xC3\x9A"
                             "BLICA"));
        QVERIFY(svg.contains("Investigaci\xC3\xB3n"));
        QVERIFY(svg.contains("\xCE\xA9")); // the omega sign
        QVERIFY(!svg.contains("&#"));      // no character references standing in for accents
    }

    // A drawing changed without its picture rendered again fails here: assets/shell/regenerate.sh writes the
    // drawing's SHA-256 into the GIF's comment.
    void pictureIsRenderedFromThisDrawing()
    {
        const QByteArray svg = readSource();
        QVERIFY2(!svg.isEmpty(), "flowchart.svg cannot be read");
        const QByteArray gif = readAsset(QStringLiteral("flowchart.gif"));
        QVERIFY2(!gif.isEmpty(), "flowchart.gif cannot be read");
        const QString rendered = QStringLiteral("Rendered from flowchart.svg, SHA-256 ") +
                                 QString::fromLatin1(QCryptographicHash::hash(svg, QCryptographicHash::Sha256).toHex());
        QCOMPARE(gifComments(gif), QStringList{rendered});
    }

    void isDrawnAtThePicturesOwnSize()
    {
        QXmlStreamReader xml(readSource());
        // Skips the declaration and any comments to reach the root element, and returns false if
        // there is none, as with an unreadable file.
        QVERIFY(xml.readNextStartElement());
        QCOMPARE(xml.name().toString(), QStringLiteral("svg"));
        // Compared as text, so a unit suffix such as 3527px would fail, and so would a missing
        // attribute, which reads as empty.
        QCOMPARE(xml.attributes().value(QLatin1String("width")).toString(), QStringLiteral("3527"));
        QCOMPARE(xml.attributes().value(QLatin1String("height")).toString(), QStringLiteral("1805"));
    }
};

QTEST_GUILESS_MAIN(TestFlowchartSource)
#include "tst_flowchart_source.moc"
