// Build-time tool: writes copies of a picture already scaled to the sizes a picture control will need,
// so that the control can load a small PNG at its first paint instead of decoding and scaling the
// original. Usage: tolvek_prescale <picture> <output-dir> <name> <W>x<H>...
// Each copy is written as <output-dir>/<name>@<W>x<H>.png, scaled as the control scales the picture.

#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QSize>
#include <QString>

#include <cstdio>

namespace {

bool parseSize(const QString &text, QSize *size)
{
    static const QRegularExpression pattern(QStringLiteral("^([1-9][0-9]{0,4})x([1-9][0-9]{0,4})$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return false;
    *size = QSize(match.captured(1).toInt(), match.captured(2).toInt());
    return true;
}

int fail(const QString &message)
{
    std::fprintf(stderr, "tolvek_prescale: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    // The image format plugins (GIF among them) are found through the application object.
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 5)
        return fail(QStringLiteral("usage: tolvek_prescale <picture> <output-dir> <name> <W>x<H>..."));

    QImageReader reader(args.at(1));
    const QImage image = reader.read();
    if (image.isNull())
        return fail(QStringLiteral("cannot read %1: %2").arg(args.at(1), reader.errorString()));

    for (qsizetype i = 4; i < args.size(); ++i) {
        QSize size;
        if (!parseSize(args.at(i), &size))
            return fail(QStringLiteral("not a size: %1").arg(args.at(i)));
        // The same scaling as forms::ImageBox's own, so that the copy is what the control would draw.
        const QImage scaled = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const QString out =
            QStringLiteral("%1/%2@%3x%4.png").arg(args.at(2), args.at(3)).arg(size.width()).arg(size.height());
        if (!scaled.save(out, "PNG"))
            return fail(QStringLiteral("cannot write %1").arg(out));
    }
    return 0;
}
