// The painting half of the metafile player, and its tie to the pictures of the forms layer.
#include "wmf_painter.h"

#include "controls.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace forms::wmf {

namespace {

// The file's coordinates are 16-bit; what the painter works out from them (a text's advance, the current
// position after it) is held within this bound, far past any point a picture shows, and far inside what an
// int and Qt's fixed-point text layout (26.6 bits in an int) hold.
constexpr qreal kCoordinateLimit = 1 << 20;
// Qt lays a text out and measures it as one run in that fixed point; a long run of large glyphs would wrap.
// A text is therefore measured and drawn in pieces whose advance stays under this bound, and of at most
// kPieceLength characters, so that only the pieces that fall inside the picture are drawn.
constexpr qreal kPieceAdvanceLimit = 1 << 22;
constexpr qsizetype kPieceLength = 256;

qreal bounded(qreal value) { return std::clamp(value, -kCoordinateLimit, kCoordinateLimit); }

QColor toQColor(ColorRef c) { return QColor(c.r, c.g, c.b); }

QPen toQPen(const Pen &pen)
{
    if (pen.style == 5)
        return QPen(Qt::NoPen);
    QPen qpen(toQColor(pen.color));
    qpen.setWidthF(std::max(0, pen.width)); // 0: one device pixel
    switch (pen.style) {
    case 1: qpen.setStyle(Qt::DashLine); break;
    case 2: qpen.setStyle(Qt::DotLine); break;
    case 3: qpen.setStyle(Qt::DashDotLine); break;
    case 4: qpen.setStyle(Qt::DashDotDotLine); break;
    default: qpen.setStyle(Qt::SolidLine); break;
    }
    qpen.setCapStyle(Qt::SquareCap);
    qpen.setJoinStyle(Qt::MiterJoin);
    return qpen;
}

// Brush carries no hatch, so every style other than 1 becomes a plain fill.
QBrush toQBrush(const Brush &brush)
{
    if (brush.style == 1)
        return QBrush(Qt::NoBrush);
    return QBrush(toQColor(brush.color));
}

// Qt's font metrics hold for glyphs of some thousands of pixels and wrap past them, so a taller font is
// laid out at this size and drawn scaled up.
constexpr int kLargestFontPixels = 4096;

struct TextFont {
    QFont font;
    qreal scale = 1; // logical units a pixel of `font`
};

TextFont toTextFont(const Font &font)
{
    QFont qfont(QString::fromStdString(cp1252ToUtf8(font.face)));
    qfont.setWeight(static_cast<QFont::Weight>(std::clamp(font.weight == 0 ? 400 : font.weight, 1, 1000)));
    qfont.setItalic(font.italic);
    qfont.setUnderline(font.underline);
    qfont.setStrikeOut(font.strikeOut);
    qfont.setHintingPreference(QFont::PreferNoHinting);
    const int logical = std::max(1, std::abs(font.height == 0 ? 12 : font.height));
    const int height = std::min(logical, kLargestFontPixels);
    qfont.setPixelSize(height);
    if (font.height > 0) { // a cell height: the character height is what is left after the internal leading
        const QFontMetricsF metrics(qfont);
        const qreal cell = metrics.ascent() + metrics.descent();
        if (cell > 0)
            qfont.setPixelSize(std::max(1, static_cast<int>(height * height / cell)));
    }
    return {qfont, static_cast<qreal>(logical) / height};
}

class Player {
public:
    Player(QPainter &painter, const Metafile &file)
        : painter_(painter), objects_(static_cast<std::size_t>(file.objectCount))
    {
        origin_ = {file.left, file.top};
        extent_ = {file.width(), file.height()};
    }

    void run(const QRectF &target, const std::vector<Record> &records)
    {
        target_ = target;
        painter_.setPen(QPen(Qt::black, 0));
        painter_.setBrush(Qt::white);
        painter_.setBackgroundMode(Qt::TransparentMode); // an opaque text background is filled by hand
        painter_.setRenderHint(QPainter::Antialiasing, false);
        painter_.setRenderHint(QPainter::TextAntialiasing, true);
        font_ = toTextFont(Font{});
        applyMapping();
        for (const Record &record : records)
            std::visit([this](const auto &r) { play(r); }, record);
    }

private:
    void applyMapping()
    {
        QTransform t;
        t.translate(target_.left(), target_.top());
        t.scale(target_.width() / extent_.x, target_.height() / extent_.y);
        t.translate(-origin_.x, -origin_.y);
        painter_.setTransform(t);
        visible_ = t.inverted().mapRect(target_);
    }

    void play(const SetWindowOrg &r)
    {
        origin_ = r.origin;
        applyMapping();
    }
    void play(const SetWindowExt &r)
    {
        extent_ = r.extent;
        applyMapping();
    }
    void play(const CreateObject &r) { objects_[static_cast<std::size_t>(r.index)] = r.object; }
    void play(const SelectObject &r)
    {
        const auto &object = objects_[static_cast<std::size_t>(r.index)];
        if (!object)
            return;
        if (const auto *pen = std::get_if<Pen>(&*object))
            painter_.setPen(toQPen(*pen));
        else if (const auto *brush = std::get_if<Brush>(&*object))
            painter_.setBrush(toQBrush(*brush));
        else if (const auto *font = std::get_if<Font>(&*object))
            font_ = toTextFont(*font);
    }
    void play(const DeleteObject &r) { objects_[static_cast<std::size_t>(r.index)].reset(); }
    void play(const Rectangle &r)
    {
        painter_.drawRect(QRectF(QPointF(r.left, r.top), QPointF(r.right, r.bottom)).normalized());
    }
    void play(const MoveTo &r) { position_ = QPointF(r.to.x, r.to.y); }
    void play(const LineTo &r)
    {
        const QPointF to(r.to.x, r.to.y);
        painter_.drawLine(position_, to);
        position_ = to;
    }
    void play(const Polyline &r)
    {
        QPolygonF polygon;
        for (const Point &p : r.points)
            polygon << QPointF(p.x, p.y);
        painter_.drawPolyline(polygon);
    }
    void play(const TextOut &r)
    {
        const QString text = QString::fromStdString(cp1252ToUtf8(r.text));
        const QFontMetricsF metrics(font_.font);
        const qreal scale = font_.scale;
        const qreal ascent = metrics.ascent() * scale, descent = metrics.descent() * scale;
        const bool updateCp = (align_ & kTaUpdateCp) != 0;
        QPointF at = updateCp ? position_ : QPointF(r.at.x, r.at.y);
        const std::vector<Piece> pieces = piecesOf(text, metrics, scale);
        const qreal width = pieces.empty() ? 0 : bounded(pieces.back().offset + pieces.back().width);
        switch (align_ & kTaCenter) {
        case kTaCenter: at.rx() -= width / 2; break;
        case kTaRight: at.rx() -= width; break;
        default: break;
        }
        switch (align_ & kTaBaseline) {
        case kTaBaseline: break;
        case kTaBottom: at.ry() -= descent; break;
        default: at.ry() += ascent; break; // top
        }
        at = QPointF(bounded(at.x()), bounded(at.y()));
        const QPen pen = painter_.pen();
        painter_.setPen(textColor_);
        painter_.setFont(font_.font);
        for (const Piece &piece : pieces) {
            const QRectF box(at.x() + piece.offset, at.y() - ascent, piece.width, metrics.height() * scale);
            if (!box.intersects(visible_))
                continue; // what falls outside the picture costs nothing
            if (bkMode_ == 2)
                painter_.fillRect(box, Qt::white);
            const QString part = text.mid(piece.from, piece.length);
            if (scale == 1) {
                painter_.drawText(QPointF(box.left(), at.y()), part);
            } else {
                painter_.save();
                painter_.translate(box.left(), at.y());
                painter_.scale(scale, scale);
                painter_.drawText(QPointF(0, 0), part);
                painter_.restore();
            }
        }
        painter_.setPen(pen);
        if (updateCp)
            position_.rx() = bounded(position_.x() + width);
    }

    struct Piece {
        qsizetype from = 0, length = 0;
        qreal offset = 0, width = 0; // logical units from the text's start
    };
    // The text cut where Qt's layout of one run would leave the bounds it holds; one piece for any text of
    // ordinary length, so that its kerning is whole.
    static std::vector<Piece> piecesOf(const QString &text, const QFontMetricsF &metrics, qreal scale)
    {
        const qreal widest = std::max<qreal>(1, metrics.maxWidth());
        const auto length = std::clamp<qsizetype>(static_cast<qsizetype>(kPieceAdvanceLimit / widest), 1, kPieceLength);
        std::vector<Piece> pieces;
        qreal offset = 0;
        for (qsizetype from = 0; from < text.size(); from += length) {
            Piece piece{from, std::min(length, text.size() - from), offset, 0};
            const qreal advance = metrics.horizontalAdvance(text.mid(piece.from, piece.length));
            piece.width = std::clamp<qreal>(advance * scale, 0, kCoordinateLimit);
            offset = bounded(offset + piece.width);
            pieces.push_back(piece);
        }
        return pieces;
    }

    void play(const SetTextColor &r) { textColor_ = toQColor(r.color); }
    void play(const SetBkMode &r) { bkMode_ = r.mode; }
    void play(const SetTextAlign &r) { align_ = r.align; }

    QPainter &painter_;
    std::vector<std::optional<std::variant<Pen, Brush, Font>>> objects_;
    QRectF target_;
    Point origin_, extent_;
    QPointF position_;
    QRectF visible_; // the target, in logical units
    TextFont font_;
    QColor textColor_ = Qt::black;
    int bkMode_ = 2;
    int align_ = 0;
};

} // namespace

// Nothing is drawn for a box or target without area. The save and restore pair keeps the player's
// transform, pen, brush, font and render hints from leaking to the caller.
void paintMetafile(QPainter &painter, const QRectF &target, const Metafile &metafile)
{
    if (metafile.width() <= 0 || metafile.height() <= 0 || target.isEmpty())
        return;
    painter.save();
    Player(painter, metafile).run(target, metafile.records);
    painter.restore();
}

void registerImageRenderer()
{
    // Parsing happens once, here, and not at each paint. A refused file is logged and yields a
    // null renderer, with ownSize left untouched.
    ImageBox::registerRenderer("wmf", [](const QByteArray &data, QSize *ownSize) -> PictureRenderer {
        ParseResult parsed = parseMetafile(reinterpret_cast<const std::uint8_t *>(data.constData()),
                                           static_cast<std::size_t>(data.size()));
        if (!parsed.ok) {
            qWarning("Refused metafile: %s", parsed.error.c_str());
            return nullptr;
        }
        // Its own size: the bounding box at the screen's resolution.
        const auto file = std::make_shared<const Metafile>(std::move(parsed.metafile));
        // Multiplying before dividing keeps precision: 700 units at 1440 per inch give 67200 /
        // 1440, cut to 46. The box sides fit 16 bits, so the product fits an int.
        if (ownSize)
            *ownSize = QSize(file->width() * 96 / file->unitsPerInch, file->height() * 96 / file->unitsPerInch);
        // The closure shares ownership of the parsed file, whose records hold copies of their
        // texts, so it does not depend on the original bytes.
        return [file](QPainter &painter, const QRectF &target) { paintMetafile(painter, target, *file); };
    });
}

} // namespace forms::wmf
