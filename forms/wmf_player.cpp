// The parsing half of the metafile player: plain C++, no Qt, so that it can be fuzzed on its own.
#include "wmf_player.h"

#include <algorithm>
#include <array>
#include <functional>
#include <queue>

namespace forms::wmf {

namespace {

// A bounded little-endian reader: every read checks what is left, and a failed read leaves `ok` false.
class Reader {
public:
    // The reader keeps only a pointer into the caller's bytes, so those bytes must outlive it.
    Reader(const std::uint8_t *data, std::size_t size) : data_(data), size_(size) {}
    bool ok() const { return ok_; }
    std::size_t left() const { return size_ - pos_; }
    std::uint8_t u8()
    {
        if (!need(1))
            return 0;
        return data_[pos_++];
    }
    std::uint16_t u16()
    {
        if (!need(2))
            return 0;
        const auto value = static_cast<std::uint16_t>(data_[pos_] | (data_[pos_ + 1] << 8));
        pos_ += 2;
        return value;
    }
    // The 16 bits are taken as two's complement, so a stored 0xFFFF reads as -1.
    std::int16_t s16() { return static_cast<std::int16_t>(u16()); }
    std::uint32_t u32()
    {
        // The halves are read in two statements because the operands of | have no fixed order of
        // evaluation, and the low word comes first in the file.
        const std::uint32_t low = u16();
        const std::uint32_t high = u16();
        return low | (high << 16);
    }
    // An empty string comes back both for a count of zero and for a failed read; only ok() tells
    // them apart.
    std::string bytes(std::size_t count)
    {
        if (!need(count))
            return {};
        std::string text(reinterpret_cast<const char *>(data_ + pos_), count);
        pos_ += count;
        return text;
    }
    void skip(std::size_t count)
    {
        if (need(count))
            pos_ += count;
    }
    ColorRef color()
    {
        ColorRef c;
        c.r = u8();
        c.g = u8();
        c.b = u8();
        u8(); // reserved
        return c;
    }
    // Most records store y before x. Polyline points are stored x first and so are not read
    // through here.
    Point pointYX()
    {
        Point p;
        p.y = s16();
        p.x = s16();
        return p;
    }

private:
    bool need(std::size_t count)
    {
        // A failure sticks: after it every read gives zero, even where a smaller one would still
        // fit, so a caller can read a whole record and test ok() once. Comparing with left()
        // instead of adding count to pos_ avoids overflow and keeps pos_ at or below size_.
        if (!ok_ || count > left()) {
            ok_ = false;
            return false;
        }
        return true;
    }
    const std::uint8_t *data_;
    std::size_t size_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

ParseResult fail(std::string message)
{
    ParseResult result;
    result.error = std::move(message);
    return result;
}

std::string hex(unsigned value)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text = "0x0000";
    // Fills the four digits from the right, lowest first: 0x41B writes B, 1, 4, 0 and gives
    // "0x041B". Bits above the low 16 are dropped.
    for (int i = 5; i >= 2; --i) {
        text[static_cast<std::size_t>(i)] = kDigits[value & 0xF];
        value >>= 4;
    }
    return text;
}

// The object table: a created object takes the lowest free slot, the rule by which the records' object
// indexes were numbered when the file was written. The slots above the highest ever taken are all free, so
// the lowest free one is the least of the freed slots below it, or else that mark: a heap of freed slots
// finds it in logarithmic time, whatever the number of objects.
class ObjectTable {
public:
    explicit ObjectTable(int size) : used_(static_cast<std::size_t>(size), false) {}
    // With three slots, all taken, then 1 and 0 removed, the next calls give 0, 1 and then -1.
    // Freed slots go first because each lies below next_. A table of size zero gives -1 at once.
    int create()
    {
        std::size_t slot = next_;
        if (!freed_.empty()) {
            slot = freed_.top();
            freed_.pop();
        } else if (next_ < used_.size()) {
            ++next_;
        } else {
            return -1;
        }
        used_[slot] = true;
        return static_cast<int>(slot);
    }
    bool holds(int index) const
    {
        return index >= 0 && static_cast<std::size_t>(index) < used_.size() && used_[static_cast<std::size_t>(index)];
    }
    // Removing a slot twice would put it on the heap twice, and two later objects would then share
    // one index.
    void remove(int index) // only an index it holds
    {
        used_[static_cast<std::size_t>(index)] = false;
        freed_.push(static_cast<std::size_t>(index));
    }

private:
    std::vector<bool> used_;
    std::size_t next_ = 0; // the lowest slot never taken
    // std::greater turns the queue round, so that top() is the smallest freed slot and not the
    // largest.
    std::priority_queue<std::size_t, std::vector<std::size_t>, std::greater<>> freed_;
};

// Reads one record's parameters; returns an error text, or empty when the record was taken.
std::string readRecord(std::uint16_t function, Reader &in, ObjectTable &objects, std::vector<Record> &records)
{
    // Shared by the three object records, and called only once their parameters have been read
    // whole. The slot is taken before the record is added, and its index is stored with the
    // object, so the painter need not repeat the lowest-free-slot rule.
    auto created = [&](const auto &object) -> std::string {
        const int index = objects.create();
        if (index < 0)
            return "more objects than the header declares";
        CreateObject &record = std::get<CreateObject>(records.emplace_back(std::in_place_type<CreateObject>));
        record.object = object;
        record.index = index;
        return {};
    };
    switch (function) {
    case kSetWindowOrg: records.push_back(SetWindowOrg{in.pointYX()}); break;
    case kSetWindowExt: {
        const Point extent = in.pointYX();
        // The painter divides by the extent, so zero cannot pass; a negative extent does, and
        // mirrors that axis. The ok() test comes first because a truncated record also reads as
        // zero and should be reported as too short.
        if (in.ok() && (extent.x == 0 || extent.y == 0))
            return "a window extent of zero";
        records.push_back(SetWindowExt{extent});
        break;
    }
    case kSetBkMode: records.push_back(SetBkMode{in.u16()}); break;
    case kSetTextAlign: records.push_back(SetTextAlign{in.u16()}); break;
    case kSetTextColor: records.push_back(SetTextColor{in.color()}); break;
    case kMoveTo: records.push_back(MoveTo{in.pointYX()}); break;
    case kLineTo: records.push_back(LineTo{in.pointYX()}); break;
    case kRectangle: {
        Rectangle r;
        r.bottom = in.s16();
        r.right = in.s16();
        r.top = in.s16();
        r.left = in.s16();
        records.push_back(r);
        break;
    }
    case kPolyline: {
        const std::size_t count = in.u16();
        // Each point takes 4 bytes, so 3 points need 12. The check stands before the reserve so
        // that memory is set aside only for points the record really holds; a count of at most
        // 65535 cannot overflow the product.
        if (in.ok() && count * 4 > in.left())
            return "a polyline with more points than its record holds";
        Polyline line;
        line.points.reserve(count);
        for (std::size_t i = 0; i < count && in.ok(); ++i) {
            Point p;
            p.x = in.s16();
            p.y = in.s16();
            line.points.push_back(p);
        }
        records.push_back(std::move(line));
        break;
    }
    case kTextOut: {
        const std::size_t length = in.u16();
        if (in.ok() && length > in.left())
            return "a text longer than its record";
        TextOut text;
        text.text = in.bytes(length);
        // The text is padded to a whole 16-bit word, and the position follows the padding: a text
        // of 5 bytes skips 1, one of 6 skips none.
        in.skip(length % 2);
        text.at = in.pointYX();
        records.push_back(std::move(text));
        break;
    }
    case kExtTextOut: {
        TextOut text;
        text.extended = true;
        // Unlike the plain text record, the position comes before the length and the characters.
        text.at = in.pointYX();
        const std::size_t length = in.u16();
        const std::uint16_t options = in.u16();
        if (options & 0x0006) // ETO_OPAQUE, ETO_CLIPPED: a rectangle follows; it is not used here
            in.skip(8);
        if (in.ok() && length > in.left())
            return "a text longer than its record";
        text.text = in.bytes(length);
        records.push_back(std::move(text));
        break; // the character spacing that may follow is not used
    }
    case kCreatePenIndirect: {
        Pen pen;
        pen.style = in.u16();
        pen.width = in.s16();
        in.s16(); // the width's unused y
        pen.color = in.color();
        // Leaving the switch here leads to the "shorter than its parameters" error below, before a
        // half-read pen can take a slot.
        if (!in.ok())
            break;
        return created(pen);
    }
    case kCreateBrushIndirect: {
        Brush brush;
        brush.style = in.u16();
        brush.color = in.color();
        in.u16(); // hatch
        if (!in.ok())
            break;
        return created(brush);
    }
    case kCreateFontIndirect: {
        Font font;
        font.height = in.s16();
        in.s16(); // width
        in.s16(); // escapement
        in.s16(); // orientation
        font.weight = in.s16();
        font.italic = in.u8() != 0;
        font.underline = in.u8() != 0;
        font.strikeOut = in.u8() != 0;
        font.charSet = in.u8();
        in.skip(4); // precisions, quality, pitch and family
        // The name may be stored with fewer than 32 bytes, so what is left is taken. It ends at
        // the first NUL; with none, find gives npos and substr keeps it all.
        const std::string face = in.bytes(std::min<std::size_t>(in.left(), 32));
        font.face = face.substr(0, face.find('\0'));
        if (!in.ok())
            break;
        return created(font);
    }
    case kSelectObject:
    case kDeleteObject: {
        const int index = in.u16();
        if (!in.ok())
            break;
        // Refuses a slot that was never filled as well as one already deleted, which is what
        // remove() relies on.
        if (!objects.holds(index))
            return "object index " + std::to_string(index) + " is not in the object table";
        if (function == kSelectObject) {
            records.push_back(SelectObject{index});
        } else {
            objects.remove(index);
            records.push_back(DeleteObject{index});
        }
        break;
    }
    default: break; // a record the player does not draw
    }
    // Some cases have already added a record built from zeros by now. It does no harm, since the
    // error makes parseMetafile drop the whole list.
    if (!in.ok())
        return "a record " + hex(function) + " shorter than its parameters";
    return {};
}

} // namespace

ParseResult parseMetafile(const std::uint8_t *data, std::size_t size)
{
    // Past this check both headers lie inside the data, and the subtractions of kPlaceableSize
    // below cannot wrap.
    if (!data || size < kPlaceableSize + kHeaderSize)
        return fail("the file is shorter than the metafile headers");
    Reader placeable(data, kPlaceableSize);
    std::array<std::uint16_t, 10> words{};
    for (std::uint16_t &word : words)
        word = placeable.u16();
    if ((words[0] | (std::uint32_t{words[1]} << 16)) != kPlaceableKey)
        return fail("not a placeable metafile (wrong key)");
    // The checksum is the word right after the ten it covers, so this read must follow the loop.
    if (placeable.u16() != placeableChecksum(words))
        return fail("the placeable header's checksum does not match");
    Metafile file;
    file.left = static_cast<std::int16_t>(words[3]);
    file.top = static_cast<std::int16_t>(words[4]);
    file.right = static_cast<std::int16_t>(words[5]);
    file.bottom = static_cast<std::int16_t>(words[6]);
    const std::uint16_t inch = words[7];
    // Keeps width() and height() positive, as the painter's scaling needs.
    if (file.right <= file.left || file.bottom <= file.top)
        return fail("an empty bounding box");
    // The picture's own size is worked out by dividing by this value.
    if (inch == 0)
        return fail("zero units per inch");
    file.unitsPerInch = inch;

    Reader header(data + kPlaceableSize, size - kPlaceableSize);
    const std::uint16_t type = header.u16();
    const std::uint16_t headerWords = header.u16();
    const std::uint16_t version = header.u16();
    // Held in 64 bits so that doubling it to bytes cannot wrap, even for 0xFFFFFFFF words.
    const std::uint64_t fileWords = header.u32();
    file.objectCount = header.u16();
    header.u32(); // the largest record
    header.u16(); // unused
    if ((type != kMemoryMetafile && type != kDiskMetafile) || headerWords != kHeaderWords ||
        (version != kVersion100 && version != kVersion300))
        return fail("not a metafile header");
    if (fileWords * 2 > size - kPlaceableSize)
        return fail("the header's size runs past the end of the file");
    if (fileWords * 2 < kHeaderSize)
        return fail("the header's size is smaller than the header");

    const std::uint8_t *records = data + kPlaceableSize + kHeaderSize;
    // The walk is bounded by the size the header declares, not by the buffer, so bytes after that
    // are ignored.
    std::size_t left = static_cast<std::size_t>(fileWords * 2) - kHeaderSize;
    ObjectTable objects(file.objectCount);
    while (true) {
        // Every record opens with a 4-byte size in words and a 2-byte function.
        if (left < 6)
            return fail("the file ends before its end-of-file record");
        Reader head(records, left);
        const std::uint64_t recordWords = head.u32();
        const std::uint16_t function = head.u16();
        // The size counts these 3 words too. A smaller one would make the parameter length below
        // wrap, and a size of zero would keep the loop on the same record for ever.
        if (recordWords < 3)
            return fail("a record smaller than its own size and function");
        if (recordWords * 2 > left)
            return fail("a record " + hex(function) + " whose size runs past the end of the file");
        if (function == kEof)
            break;
        const auto recordBytes = static_cast<std::size_t>(recordWords * 2);
        // The reader covers this record's parameters alone, so a short record fails instead of
        // reading into the next one. The step below uses the declared size, which passes over
        // parameters left unread and unknown records.
        Reader params(records + 6, recordBytes - 6);
        if (std::string error = readRecord(function, params, objects, file.records); !error.empty())
            return fail(error);
        records += recordBytes;
        left -= recordBytes;
    }
    ParseResult result;
    result.ok = true;
    result.metafile = std::move(file);
    return result;
}

std::string cp1252ToUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // The cast matters where char is signed: a byte such as 0xE9 would otherwise arrive as a
        // negative number.
        const char32_t code = cp1252CodePoint(static_cast<unsigned char>(c));
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            // U+00E9 gives 0xC3 0xA9: the top bits, 3, go into the lead byte and the low six,
            // 0x29, into the second.
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            // The euro sign, U+20AC, gives 0xE2 0x82 0xAC. No four-byte form is needed, as
            // Windows-1252 has no character above U+FFFF.
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return out;
}

} // namespace forms::wmf
