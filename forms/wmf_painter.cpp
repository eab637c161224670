// The painting half of the metafile player, and its tie to the pictures of the forms layer.
#include "controls.h"
#include "wmf_player.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>

#include <memory>
#include <optional>

namespace forms::wmf {

namespace {

QColor toQColor(ColorRef c) { return QColor(c.r, c.g, c.b); }

// A style outside 1 to 5 falls back to a solid line. The width stays in logical units, since the
// window mapping scales it along with the drawing.
QPen toQPen(const Pen &pen)
{
    if (pen.style == 5)
        return QPen(Qt::NoPen);
    QPen qpen(toQColor(pen.color));
    qpen.setWidthF(pen.width); // 0: one device pixel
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

QFont toQFont(const Font &font)
{
    QFont qfont(QString::fromStdString(cp1252ToUtf8(font.face)));
    qfont.setWeight(static_cast<QFont::Weight>(std::clamp(font.weight == 0 ? 400 : font.weight, 1, 1000)));
    qfont.setItalic(font.italic);
    qfont.setUnderline(font.underline);
    qfont.setStrikeOut(font.strikeOut);
    qfont.setHintingPreference(QFont::PreferNoHinting);
    // The height is used as a pixel size in logical units, because the painter's transform scales
    // text too. Zero stands for a default of 12.
    const int height = std::max(1, std::abs(font.height == 0 ? 12 : font.height));
    qfont.setPixelSize(height);
    // The metrics are taken at the full height first: a height of 20 whose cell measures 24 gives
    // 400 / 24, cut to 16.
    if (font.height > 0) { // a cell height: the character height is what is left after the internal leading
        const QFontMetricsF metrics(qfont);
        const qreal cell = metrics.ascent() + metrics.descent();
        if (cell > 0)
            qfont.setPixelSize(std::max(1, static_cast<int>(height * height / cell)));
    }
    return qfont;
}

// Replays the records against one painter. The current pen and brush live in the painter, while
// font, text colour, alignment and current position live here until a record needs them. Slot
// indexes are used unchecked, because the parser has already run the same creations and deletions
// through its ObjectTable.
class Player {
public:
    Player(QPainter &painter, const Metafile &file) : painter_(painter), objects_(static_cast<std::size_t>(file.objectCount))
    {
        // The bounding box serves as the window until the records set an origin or extent of their
        // own.
        origin_ = {file.left, file.top};
        extent_ = {file.width(), file.height()};
    }

    void run(const QRectF &target, const std::vector<Record> &records)
    {
        target_ = target;
        // The pen and brush in force for records that draw before selecting any object.
        painter_.setPen(QPen(Qt::black, 0));
        painter_.setBrush(Qt::white);
        painter_.setBackgroundMode(Qt::TransparentMode); // an opaque text background is filled by hand
        painter_.setRenderHint(QPainter::Antialiasing, false);
        painter_.setRenderHint(QPainter::TextAntialiasing, true);
        font_ = toQFont(Font{});
        applyMapping();
        // File order matters, as a record may rely on the mapping, objects or position left by
        // earlier ones. A type added to Record needs its own play overload, or this does not
        // compile.
        for (const Record &record : records)
            std::visit([this](const auto &r) { play(r); }, record);
    }

private:
    void applyMapping()
    {
        // The calls apply to a point in reverse: subtract the origin, scale, then move to the
        // target. With origin 100, extent 1000 and a target at 10 that is 500 wide, x = 600 lands
        // at 500 * 0.5 + 10 = 260. A negative extent mirrors the axis.
        QTransform t;
        t.translate(target_.left(), target_.top());
        t.scale(target_.width() / extent_.x, target_.height() / extent_.y);
        t.translate(-origin_.x, -origin_.y);
        painter_.setTransform(t);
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
    // The slot's type decides which of pen, brush or font is replaced. The choice is converted to
    // a Qt object here, so deleting the slot later leaves it in force.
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
            font_ = toQFont(*font);
    }
    void play(const DeleteObject &r) { objects_[static_cast<std::size_t>(r.index)].reset(); }
    void play(const Rectangle &r)
    {
        // The corners may come in either order, so the rectangle is normalized before drawing.
        painter_.drawRect(QRectF(QPointF(r.left, r.top), QPointF(r.right, r.bottom)).normalized());
    }
    void play(const MoveTo &r) { position_ = r.to; }
    void play(const LineTo &r)
    {
        painter_.drawLine(QPointF(position_.x, position_.y), QPointF(r.to.x, r.to.y));
        position_ = r.to;
    }
    // Unlike LineTo, this neither starts from the current position nor moves it.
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
        const QFontMetricsF metrics(font_);
        // With bit 1 set the text starts at the current position, shared with MoveTo and LineTo,
        // and the record's own point is ignored.
        const bool updateCp = (align_ & 1) != 0;
        QPointF at = updateCp ? QPointF(position_.x, position_.y) : QPointF(r.at.x, r.at.y);
        const qreal width = metrics.horizontalAdvance(text);
        // Centre (6) contains the bit of right (2), so both bits are compared together; the
        // vertical switch does the same with 24 and 8.
        switch (align_ & 6) {
        case 6: at.rx() -= width / 2; break; // centre
        case 2: at.rx() -= width; break;     // right
        default: break;
        }
        // drawText takes a baseline, so y is moved to it: at y = 100, an ascent of 12 gives 112
        // for top, and a descent of 3 gives 97 for bottom.
        switch (align_ & 24) {
        case 24: break;                                               // baseline
        case 8: at.ry() -= metrics.descent(); break;                  // bottom
        default: at.ry() += metrics.ascent(); break;                  // top
        }
        if (bkMode_ == 2)
            painter_.fillRect(QRectF(at.x(), at.y() - metrics.ascent(), width, metrics.height()), Qt::white);
        // Qt draws text with the pen, so the selected pen is put aside and restored for the lines
        // that follow.
        const QPen pen = painter_.pen();
        painter_.setPen(textColor_);
        painter_.setFont(font_);
        painter_.drawText(at, text);
        painter_.setPen(pen);
        if (updateCp)
            position_.x += static_cast<int>(width);
    }
    void play(const SetTextColor &r) { textColor_ = toQColor(r.color); }
    void play(const SetBkMode &r) { bkMode_ = r.mode; }
    void play(const SetTextAlign &r) { align_ = r.align; }

    QPainter &painter_;
    std::vector<std::optional<std::variant<Pen, Brush, Font>>> objects_;
    QRectF target_;
    Point origin_, extent_, position_;
    QFont font_;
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
